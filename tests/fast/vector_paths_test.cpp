// Each path of the fast file, compiled and run: the portable C, the 2-wide
// SSE2 path, the 4-wide AVX2+FMA path chosen at compile time, the 8-wide
// AVX-512 path (where this CPU has it), and the AVX2+FMA path chosen at run
// time, by the CPU and by the test's stand-in for it, and with 32-bit long;
// and the same paths written with the intrinsics of SSE2, AVX2 and FMA (what
// MSVC builds). Each program holds a
// small table of counts of distinct shapes beside their classic files and
// runs transform_check.c's checks on them: forward against the long-double
// DFT, the inverse of a spectrum that is not Hermitian, the round trip, the
// classic file's results; and float files of a few counts, whose paths
// have twice the lanes (4, 8 and 16 floats), through float_check.c's. It
// prints which path each kind of file's macros chose, and the test holds
// it to the one asked for. The same program, with fewer counts, is built
// for AArch64 (NEON and the portable C) and run under qemu.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "check_driver.h"
#include "generated/run_process.h"
#include "plan/transform_plan.h"
#include "support/plan_for.h"
#include "support/scratch_dir.h"
#include "writer/fast/fast_source_file.h"
#include "writer/source_file.h"

namespace {

namespace fs = std::filesystem;

struct Count {
  int32_t n;
  std::vector<int32_t> radices;  // the stages' radices; empty: the tool's own
};

// 60: a first stage of radix 2 over fewer points than a vector of eight;
// 75: odd, real samples straight into an odd radix; 1024: interleaving
// stores of radix 4, the middle pair of the real passes, and on the 8-wide
// path its own plan (8*4*16, its first stage interleaving 8); 1026: half of it
// odd (513), no middle pair; 10206: odd radices throughout, above the
// stack's limit; 65542: a chirp convolution in the vector function; 514 =
// 2*257: Rader's convolution of 256 points in the vector function; 512 and
// 4096 in given orders: first stages of radix 8 and 16, whose interleaving
// stores transpose groups of a vector's width, and composite codelets of 16
// and 32 in the middle and last; 13718 = 2*19^3: a compact file, its middle
// stage in a function shared with the inverse, whose loop over 19
// sub-transforms ends in a vector that covers some lanes again; 206 =
// 2*103: Rader's convolution of 102 points, no multiple of a vector, in
// vectors (interleaving stores over a span of 51, the last stage's 6
// sub-transforms, the kernel's product in place). Stages over 5, 7, 4 and 6
// sub-transforms side by side (75, 10206, 514's convolution, 206's) run in 4
// of the 8-wide build's lanes.
const Count kCounts[] = {{60, {}},    {75, {}},    {1024, {}}, {1026, {}},     {10206, {}},
                         {65542, {}}, {514, {}},   {512, {8, 32}}, {4096, {16, 8, 16}},
                         {13718, {}}, {206, {}}};

// Classic files are run beside these (the others take seconds per call).
const int32_t kClassicCounts[] = {60, 75, 1024, 1026, 10206};

// The float files in the same program (float_check.c's checks), a count of
// each shape: fewer points than a vector of sixteen floats, odd, first,
// middle and last stages of radix 16, 8 and 16 (transposes of groups of
// 4, 8 and 16 floats), odd radices above the stack's limit, a chirp.
const Count kFloatCounts[] = {{60, {}}, {75, {}}, {4096, {16, 8, 16}}, {10206, {}}, {65542, {}}};

// And complex files (complex_check.c's and float_check.c's checks): of 1024
// in doubles, and 1048576, whose stages after the first store past the
// caches on the 8-wide path (arrays of 16 MiB; plain stores on the others);
// of 75 (odd, no stage in vectors of 8 or 16 floats but its last) and 4096
// (radix 16 first) in floats.
const int32_t kComplexCounts[] = {1024, 1048576};
const int32_t kComplexFloatCounts[] = {75, 4096};

// The counts of one program, by kind of file.
struct Tables {
  std::vector<Count> counts;
  std::vector<int32_t> classicCounts;
  std::vector<Count> floatCounts;
  std::vector<int32_t> complexCounts, complexFloatCounts;
};

const Tables kTables = {{std::begin(kCounts), std::end(kCounts)},
                        {std::begin(kClassicCounts), std::end(kClassicCounts)},
                        {std::begin(kFloatCounts), std::end(kFloatCounts)},
                        {std::begin(kComplexCounts), std::end(kComplexCounts)},
                        {std::begin(kComplexFloatCounts), std::end(kComplexFloatCounts)}};

// The calls of CFFT<N><suffix>.cpp over interleaved values of real.
std::string complexCalls(int32_t n, const std::string& suffix, const std::string& real) {
  const std::string N = std::to_string(n) + suffix, complex = suffix.empty() ? "COMPLEX" : "COMPLEXF";
  const std::string name = "complex_" + N;
  return "static void " + name + "_forward(" + real + " *d, " + real + " *s) { CFFT" + N + "((" +
         complex + " *)d, (" + complex + " *)s); }\n" + "static void " + name + "_inverse(" + real +
         " *d, " + real + " *s) { ICFFT" + N + "((" + complex + " *)d, (" + complex + " *)s); }\n" +
         "static void " + name + "_forwardWork(" + real + " *d, " + real + " *s, void *w) { CFFT" + N +
         "Work((" + complex + " *)d, (" + complex + " *)s, w); }\n" + "static void " + name +
         "_inverseWork(" + real + " *d, " + real + " *s, void *w) { ICFFT" + N + "Work((" + complex +
         " *)d, (" + complex + " *)s, w); }\n";
}

// Its row of a table of CheckedComplexTransform or CheckedComplexFloatTransform.
std::string complexRow(int32_t n, const std::string& suffix) {
  const std::string N = std::to_string(n) + suffix, name = "complex_" + N;
  return "{" + std::to_string(n) + ", " + name + "_forward, " + name + "_inverse, " + name +
         "_forwardWork, " + name + "_inverseWork, CFFT" + N + "_WORK_BYTES}";
}

struct Path {
  std::string name;
  std::vector<std::string> flags;
  int path, width;           // FFTV_PATH and FFTV_W the file must choose
  const char* cpuFlag;       // /proc/cpuinfo flag the run needs, or null
  bool standIn;              // FFTGEN_CPU_HAS_AVX2_FMA answers 0, then 1
  int floatPath, floatWidth;  // the float file's FFTVF_PATH and FFTVF_W
};

const Path kPaths[] = {
    {"portable", {"-DFFTGEN_PORTABLE"}, 0, 0, nullptr, false, 0, 0},
    {"sse2", {"-DFFTGEN_NO_CPU_CHECK"}, 1, 2, nullptr, false, 1, 4},
    {"avx2_fma", {"-mavx2", "-mfma"}, 1, 4, "avx2", false, 1, 8},
    {"avx512", {"-mavx512f", "-mavx2", "-mfma"}, 1, 8, "avx512f", false, 1, 16},
    {"run_time_cpu", {}, 2, 4, "avx2", false, 2, 8},
    {"run_time_stand_in", {"-DFFTGEN_CPU_HAS_AVX2_FMA=(++cpuAsked, cpuAnswer)"}, 2, 4, "avx2", true,
     2, 8},
    // long of 32 bits on the vector path (x87 arithmetic keeps to the
    // portable C, so SSE2's).
    {"m32_run_time", {"-m32", "-msse2", "-mfpmath=sse"}, 2, 4, "avx2", false, 2, 8},
    // The intrinsics that MSVC builds, here from GCC: SSE2, AVX2 and FMA from
    // the target, and chosen at run time by the CPU and by the stand-in.
    {"intrinsics_sse2", {"-DFFTGEN_INTRINSICS", "-DFFTGEN_NO_CPU_CHECK"}, 1, 2, nullptr, false, 1, 4},
    {"intrinsics_avx2_fma", {"-DFFTGEN_INTRINSICS", "-mavx2", "-mfma"}, 1, 4, "avx2", false, 1, 8},
    {"intrinsics_run_time_cpu", {"-DFFTGEN_INTRINSICS"}, 2, 4, "avx2", false, 2, 8},
    {"intrinsics_run_time_stand_in",
     {"-DFFTGEN_INTRINSICS", "-DFFTGEN_CPU_HAS_AVX2_FMA=(++cpuAsked, cpuAnswer)"}, 2, 4, "avx2",
     true, 2, 8},
};

bool cpuHas(const std::string& flag) {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("flags", 0) != 0) continue;
    std::istringstream words(line);
    std::string word;
    while (words >> word)
      if (word == flag) return true;
    return false;
  }
  return false;
}

fs::path writeFile(const fs::path& dir, int32_t n, OutputStyle style,
                   const std::vector<int32_t>& radices = {}) {
  const TransformPlan plan = planFor(n);
  const fs::path subdir = dir / (style == OutputStyle::kClassic ? "classic" : "fast");
  fs::create_directories(subdir);
  const fs::path path = subdir / sourceFileName(plan, style);
  std::ofstream(path, std::ios::binary)
      << (radices.empty()                      ? sourceFileText(plan, style)
          : style == OutputStyle::kFastFloat ? fastFloatSourceFileText(plan, radices)
                                             : fastSourceFileText(plan, radices));
  return path;
}

// One program: the fast files side by side, each classic file in a
// namespace of its own, through function pointers over interleaved doubles.
std::string driver(const fs::path& dir, const Tables& t) {
  std::ostringstream s;
  s << "// Written by vector_paths_test.\n"
       "static int cpuAsked = 0, cpuAnswer = 0;\n"
       "#include \"transform_check.c\"\n\n";
  const auto wrap = [&](const std::string& name, int32_t n, const fs::path& file, bool fast) {
    s << checkedFileText(name, n, file, fast);
  };
  for (const auto& [n, radices] : t.counts)
    wrap("fast_" + std::to_string(n), n, writeFile(dir, n, OutputStyle::kFast, radices), true);
  for (int32_t n : t.classicCounts)
    wrap("classic_" + std::to_string(n), n, writeFile(dir, n, OutputStyle::kClassic), false);
  s << "#include \"complex_check.c\"\n#include \"float_check.c\"\n";
  for (int32_t n : t.complexCounts)
    s << "#include \"" << writeFile(dir, n, OutputStyle::kFastComplex).string() << "\"\n"
      << complexCalls(n, "", "double");
  for (int32_t n : t.complexFloatCounts)
    s << "#include \"" << writeFile(dir, n, OutputStyle::kFastComplexFloat).string() << "\"\n"
      << complexCalls(n, "f", "float");
  for (const auto& [n, radices] : t.floatCounts) {
    const std::string N = std::to_string(n);
    s << "#include \"" << writeFile(dir, n, OutputStyle::kFastFloat, radices).string() << "\"\n"
      << "static void float_" << N << "_forward(float *d, float *s, float *c) { FFT" << N
      << "f((COMPLEXF *)d, s, (COMPLEXF *)c); }\n"
      << "static void float_" << N << "_inverse(float *d, float *s, float *c) { IFFT" << N
      << "f(d, (COMPLEXF *)s, (COMPLEXF *)c); }\n"
      << "static void float_" << N << "_forwardWork(float *d, float *s, float *c, void *w) { FFT"
      << N << "fWork((COMPLEXF *)d, s, (COMPLEXF *)c, w); }\n"
      << "static void float_" << N << "_inverseWork(float *d, float *s, float *c, void *w) { IFFT"
      << N << "fWork(d, (COMPLEXF *)s, (COMPLEXF *)c, w); }\n";
  }
  s << "static void floatTwiddler(long n, float *c) { twiddlerf(n, (COMPLEXF *)c); }\n"
       "\n#ifndef FFTV_W\n#define FFTV_W 0\n#endif\n"
       "#ifndef FFTVF_W\n#define FFTVF_W 0\n#endif\n"
       "int main(int argc, char **argv) {\n"
       "  const CheckSettings settings = checkSettings(argc, argv);\n"
       "  const CheckedTransform fast[] = {\n";
  for (const auto& [n, radices] : t.counts)
    s << "    {" << n << ", fast_" << n << "_twiddler, fast_" << n << "_forward, fast_" << n
      << "_inverse},\n";
  s << "  };\n  const CheckedTransform classic[] = {\n";
  for (const auto& [n, radices] : t.counts) {
    bool with = false;
    for (int32_t c : t.classicCounts) with |= c == n;
    const std::string c = "classic_" + std::to_string(n);
    if (with)
      s << "    {" << n << ", " << c << "_twiddler, " << c << "_forward, " << c << "_inverse},\n";
    else
      s << "    {0, 0, 0, 0},\n";
  }
  s << "  };\n  const CheckedFloatTransform floats[] = {\n";
  for (const auto& [n, radices] : t.floatCounts) {
    const std::string f = "float_" + std::to_string(n);
    s << "    {" << n << ", " << f << "_forward, " << f << "_inverse, " << f << "_forwardWork, " << f
      << "_inverseWork, floatTwiddler, FFT" << n << "f_WORK_BYTES},\n";
  }
  s << "  };\n  const CheckedComplexTransform complexDoubles[] = {\n";
  for (int32_t n : t.complexCounts) s << "    " << complexRow(n, "") << ",\n";
  s << "  };\n  const CheckedComplexFloatTransform complexFloats[] = {\n";
  for (int32_t n : t.complexFloatCounts) s << "    " << complexRow(n, "f") << ",\n";
  s << "  };\n"
       "  const int answers = argc > 5 ? 2 : 1;\n"
       "  int failed = 0;\n"
       "  printf(\"path=%d width=%d float path=%d width=%d\\n\", FFTV_PATH, FFTV_W, FFTVF_PATH,\n"
       "         FFTVF_W);\n"
       "  for (cpuAnswer = 0; cpuAnswer < answers; ++cpuAnswer) {\n"
       "    int asked = cpuAsked;\n"
       "    for (unsigned i = 0; i < sizeof fast / sizeof fast[0]; ++i)\n"
       "      failed |= checkTransform(&fast[i], classic[i].n ? &classic[i] : 0, &settings).failed;\n"
       "    printf(\"answer=%d asked=%d\\n\", cpuAnswer, cpuAsked - asked);\n"
       "    asked = cpuAsked;\n"
       "    for (unsigned i = 0; i < sizeof floats / sizeof floats[0]; ++i)\n"
       "      failed |= checkFloatTransform(&floats[i], &settings);\n"
       "    printf(\"answer=%d float asked=%d\\n\", cpuAnswer, cpuAsked - asked);\n"
       "    for (unsigned i = 0; i < sizeof complexDoubles / sizeof complexDoubles[0]; ++i)\n"
       "      failed |= checkComplexTransform(&complexDoubles[i], &settings);\n"
       "    asked = cpuAsked;\n"
       "    for (unsigned i = 0; i < sizeof complexFloats / sizeof complexFloats[0]; ++i)\n"
       "      failed |= checkComplexFloatTransform(&complexFloats[i], &settings);\n"
       "    printf(\"answer=%d complex float asked=%d\\n\", cpuAnswer, cpuAsked - asked);\n"
       "  }\n"
       "  return failed;\n}\n";
  return s.str();
}

// Each count of the tables printed its line of results (the checks print
// FAILED on a line of their own where one fails); long= then the bits of
// long, where given.
void expectEveryCountChecked(const std::string& output, const Tables& t, const std::string& longBits) {
  for (const auto& [n, radices] : t.floatCounts)
    EXPECT_NE(output.find("N=" + std::to_string(n) + " float compared="), std::string::npos) << n;
  for (int32_t n : t.complexCounts)
    EXPECT_NE(output.find("N=" + std::to_string(n) + " complex long="), std::string::npos) << n;
  for (int32_t n : t.complexFloatCounts)
    EXPECT_NE(output.find("N=" + std::to_string(n) + " complex float compared="), std::string::npos)
        << n;
  for (const auto& [n, radices] : t.counts)
    EXPECT_NE(output.find("N=" + std::to_string(n) + " long=" + longBits), std::string::npos) << n;
}

// Runs a check program (its log in dir) and expects it to pass having
// chosen the double and float files' paths and widths given; its output.
void runCheck(const std::vector<std::string>& run, const fs::path& dir, int path, int width,
              int floatPath, int floatWidth, std::string& output) {
  const fs::path runLog = dir / "run.log";
  const ProcessResult ran = runProcess(run, runLog.string());
  output = readText(runLog);
  std::cout << output;
  ASSERT_TRUE(ran.started) << "cannot start " << run.front() << " (scripts/packages.txt lists what the tests run)";
  EXPECT_EQ(ran.exitCode, 0) << output;
  EXPECT_EQ(output.find("FAILED"), std::string::npos);
  EXPECT_NE(output.find("path=" + std::to_string(path) + " width=" + std::to_string(width) +
                        " float path=" + std::to_string(floatPath) +
                        " width=" + std::to_string(floatWidth) + "\n"),
            std::string::npos)
      << output;
}

void PrintTo(const Path& path, std::ostream* os) { *os << path.name; }

class VectorPathTest : public ::testing::TestWithParam<Path> {};

TEST_P(VectorPathTest, ComputesTheTransformsAndTheClassicResults) {
  const Path& p = GetParam();
  if (p.cpuFlag != nullptr && !cpuHas(p.cpuFlag))
    GTEST_SKIP() << "this CPU has no " << p.cpuFlag << ": the " << p.name << " path is not run";
  const ScratchDir scratch;
  const fs::path& dir = scratch.path();
  const fs::path source = dir / "driver.cpp", program = dir / "driver";
  std::ofstream(source, std::ios::binary) << driver(dir, kTables);
  // -O1: what differs between the paths is the code the macros select.
  std::vector<std::string> command = {FFTGEN_CXX_COMPILER, "-std=c++20", "-O1", "-Wall",
                                      "-Wextra", "-pedantic", "-Werror"};
  command.insert(command.end(), p.flags.begin(), p.flags.end());
  command.insert(command.end(),
                 {"-I", FFTGEN_FAST_CHECK_DIR, source.string(), "-o", program.string()});
  const fs::path compileLog = dir / "compile.log";
  const ProcessResult built = runProcess(command, compileLog.string());
  ASSERT_TRUE(built.started);
  ASSERT_EQ(built.exitCode, 0) << readText(compileLog);
  EXPECT_EQ(readText(compileLog), "");

  // Bins, limit, classic limit, seed; a fifth argument asks for both answers.
  std::vector<std::string> run = {program.string(), "300", "1e-15", "1e-12", "1"};
  if (p.standIn) run.push_back("both");
  std::string output;
  runCheck(run, dir, p.path, p.width, p.floatPath, p.floatWidth, output);
  if (HasFatalFailure()) return;
  const bool m32 = std::find(p.flags.begin(), p.flags.end(), "-m32") != p.flags.end();
  expectEveryCountChecked(output, kTables, m32 ? "32" : "");
  if (p.standIn) {
    // Both answers were asked for once per call: 3 calls of each kind per
    // count (the third forward of the samples plus 10, the third inverse of
    // a general spectrum).
    const std::string asked = "asked=" + std::to_string(6 * std::size(kCounts));
    EXPECT_NE(output.find("answer=0 " + asked + "\n"), std::string::npos) << output;
    EXPECT_NE(output.find("answer=1 " + asked + "\n"), std::string::npos) << output;
    // The float files' calls with work memory, where they choose: 6 of
    // each count.
    const std::string floatAsked =
        "float asked=" + std::to_string(p.floatPath == 2 ? 6 * std::size(kFloatCounts) : 0);
    EXPECT_NE(output.find("answer=0 " + floatAsked + "\n"), std::string::npos) << output;
    EXPECT_NE(output.find("answer=1 " + floatAsked + "\n"), std::string::npos) << output;
    // CFFT<N>f.cpp chooses its path as the float file does, in each of its
    // 8 calls with work memory (a file on the portable path alone asks
    // nothing).
    const std::string complexFloatAsked =
        "complex float asked=" +
        std::to_string(p.floatPath == 2 ? 8 * std::size(kComplexFloatCounts) : 0);
    EXPECT_NE(output.find("answer=0 " + complexFloatAsked + "\n"), std::string::npos) << output;
    EXPECT_NE(output.find("answer=1 " + complexFloatAsked + "\n"), std::string::npos) << output;
  }
  if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Fast, VectorPathTest, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return info.param.name; });

// AArch64, built by Clang for that target and run under qemu's user-mode
// emulation with Debian's arm64 C and C++ libraries (scripts/packages.txt;
// Debian's GCC for AArch64 cannot be installed beside g++-multilib): NEON's
// 2 doubles and 4 floats in Clang's vector types, and the portable C. A count of each shape, fewer than on x86 (qemu is slow, and long
// double there is a 128-bit float in software): a first stage of radix 2
// over fewer points than a vector, odd radices (straight from the real
// samples at 75, above the stack's limit at 10206), the interleaving
// stores of radix 4 and 8 (1024) and of 16 (4096 as 16*8*16), the chirp
// of 47 (94), Rader's convolution of 102 points (206) and a compact file
// (13718 = 2*19^3); its classic files beside 60 and 1024; the float,
// complex and complex float files of several of these.
const Tables kArmTables = {
    {{60, {}}, {75, {}}, {1024, {}}, {10206, {}}, {94, {}}, {206, {}}, {13718, {}}},
    {60, 1024},
    {{60, {}}, {75, {}}, {4096, {16, 8, 16}}, {10206, {}}, {94, {}}, {13718, {}}},
    {1024, 94, 206},
    {75, 4096, 206}};

struct ArmBuild {
  std::string name;
  std::vector<std::string> compiler;  // the cross compiler and its options
  int path, width, floatPath, floatWidth;
};

void PrintTo(const ArmBuild& build, std::ostream* os) { *os << build.name; }

const ArmBuild kArmBuilds[] = {
    {"neon", {"clang++", "--target=aarch64-linux-gnu"}, 1, 2, 1, 4},
    {"portable", {"clang++", "--target=aarch64-linux-gnu", "-DFFTGEN_PORTABLE"}, 0, 0, 0, 0},
};

class AArch64Test : public ScratchDirTest, public ::testing::WithParamInterface<ArmBuild> {};

TEST_P(AArch64Test, ComputesTheTransformsUnderQemu) {
  const ArmBuild& b = GetParam();
  const fs::path dir = scratch_.path();
  const fs::path source = dir / "driver.cpp", program = dir / "driver";
  std::ofstream(source, std::ios::binary) << driver(dir, kArmTables);
  std::vector<std::string> command = b.compiler;
  command.insert(command.end(), {"-std=c++20", "-O1", "-Wall", "-Wextra", "-pedantic", "-Werror",
                                 "-DkCheckAllBinsUpTo=256", "-I", FFTGEN_FAST_CHECK_DIR, source.string(), "-o",
                                 program.string()});
  const fs::path compileLog = dir / "compile.log";
  const ProcessResult built = runProcess(command, compileLog.string());
  ASSERT_TRUE(built.started) << "cannot start " << command.front();
  ASSERT_EQ(built.exitCode, 0)
      << readText(compileLog)
      << "(scripts/packages.txt lists AArch64's C and C++ libraries and linker)";
  EXPECT_EQ(readText(compileLog), "");

  // Fewer bins than on x86: every bin up to 256 points, 40 above.
  const std::vector<std::string> run = {"qemu-aarch64", "-L", "/usr/aarch64-linux-gnu",
                                        program.string(), "40", "1e-15", "1e-12", "1"};
  std::string output;
  runCheck(run, dir, b.path, b.width, b.floatPath, b.floatWidth, output);
  if (HasFatalFailure()) return;
  expectEveryCountChecked(output, kArmTables, "64");
}

INSTANTIATE_TEST_SUITE_P(Fast, AArch64Test, ::testing::ValuesIn(kArmBuilds),
                         [](const auto& info) { return info.param.name; });

}  // namespace
