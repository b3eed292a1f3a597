// The files of the fast style, compiled and run: FFT<N> and IFFT<N> against
// sums in long double for every composite count up to 1000, counts of every
// shape of plan (beside the classic file of the same N), counts with large
// prime factors and a fresh random sample; as C99 and as C++11/17/20 under gcc
// and clang without a warning; with 32-bit long; under valgrind; and from two
// threads at once on one cache.
//
// The checks themselves are in transform_check.c, which the driver programs
// built here include. FFTGEN_FAST_SEED=<seed> repeats a run's random sample.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "check_driver.h"
#include "generated/run_process.h"
#include "plan/transform_plan.h"
#include "support/plan_for.h"
#include "support/scratch_dir.h"
#include "writer/source_file.h"

namespace {

namespace fs = std::filesystem;

// Against the long-double sums. The fast files reach 2-7e-16 relative RMS;
// an inexact constant (pi to 15 digits, as in the classic file) gives 1e-14,
// a wrong twiddle factor or index O(1).
const char* const kLimit = "2e-15";
// Beside the classic file, which is itself about 1e-14 from the exact
// result: a different inverse (another sign, a missing Hermitian fold, no
// division by N) is O(1) away.
const char* const kClassicLimit = "1e-12";
// Bins compared above 4096 points (and 0, 1, N/2, N-1).
const char* const kSampledBins = "300";
// The classic file of a count is run beside the fast one when it costs at
// most this many of its terms (N times the sum of the radices): a large
// prime factor makes it take seconds to minutes per call.
const int64_t kClassicTermBudget = 200'000'000;

// A folder of its own for each program a test builds, inside the test's
// scratch folder (removed with it when the test ends).
fs::path workDir(const ScratchDir& scratch, const std::string& name) {
  const fs::path dir = scratch.path() / name;
  fs::create_directories(dir);
  return dir;
}

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

int64_t classicTerms(const TransformPlan& plan) {
  int64_t sum = 0;
  for (int s = 1; s <= plan.factorCount; ++s) sum += plan.radix[s];
  return sum * plan.pointCount;
}

// Writes the file of n in style into dir/fast or dir/classic and returns its
// path.
fs::path writeSource(const fs::path& dir, int32_t n, OutputStyle style = OutputStyle::kFast) {
  const TransformPlan plan = style == OutputStyle::kFast ? fastPlanFor(n) : planFor(n);
  const fs::path styleDir = dir / (style == OutputStyle::kFast ? "fast" : "classic");
  fs::create_directories(styleDir);
  const fs::path path = styleDir / sourceFileName(plan);
  writeText(path, sourceFileText(plan, style));
  return path;
}

// Runs a compiler; it must succeed and say nothing.
void compile(const std::vector<std::string>& command, const fs::path& log) {
  const ProcessResult built = runProcess(command, log.string());
  ASSERT_TRUE(built.started) << "cannot start " << command.front()
                             << " (scripts/packages.txt lists the compilers)";
  ASSERT_EQ(built.exitCode, 0) << readText(log);
  EXPECT_EQ(readText(log), "") << "the compiler said something";
}

// Runs a driver and returns its output; it must exit 0.
std::string run(const std::vector<std::string>& command, const fs::path& log) {
  const ProcessResult ran = runProcess(command, log.string());
  const std::string output = readText(log);
  EXPECT_TRUE(ran.started) << "cannot start " << command.front();
  EXPECT_EQ(ran.exitCode, 0) << output;
  return output;
}

std::vector<std::string> checkArguments(const char* bins, const char* limit, uint64_t seed) {
  return {bins, limit, kClassicLimit, std::to_string(seed)};
}

// The largest of each error the drivers printed, with its count.
void printLargestErrors(const std::string& output) {
  std::istringstream lines(output);
  std::string line;
  for (const char* key : {"forward=", "offset=", "roundtrip=", "inverse="}) {
    double largest = -1;
    long at = 0;
    lines.clear();
    lines.seekg(0);
    while (std::getline(lines, line)) {
      const size_t n = line.find("N="), k = line.find(std::string(" ") + key);
      if (n != 0 || k == std::string::npos) continue;
      const double value = std::atof(line.c_str() + k + 1 + std::string(key).size());
      if (value > largest) largest = value, at = std::atol(line.c_str() + 2);
    }
    if (largest >= 0) std::cout << "largest " << key << largest << " (N=" << at << ")\n";
  }
}

// ---------------------------------------------------------------------------
// Batches: many counts in one program, the fast files side by side (and,
// for the shapes, each beside the classic file of the same count in a
// namespace of its own).

struct Batch {
  std::string name;
  std::vector<int32_t> counts;
  // Every batch runs each file's portable path and then, where the CPU has
  // AVX2 and FMA, its vector path, from one build (the file's run-time
  // choice is the driver's). -O2 as users build, with the project's
  // compiler, for the counts of every shape. The other batches are built by
  // clang++, the composite counts up to 1000 at -O0 (a tenth of the time of
  // g++ -O1: compiling is nearly all of a batch's time), the large primes
  // and the random sample at -O1 (whose runs -O0 would slow): what differs from
  // count to count there is the code the writer lays out, while what -O2
  // does to that code is built and run for every shape of plan in the
  // shapes' batches and FastBuildTest, under both compilers.
  const char* optimization = "-O2";
  // Also the classic file of each count within kClassicTermBudget, compared
  // with the fast one: done for the batch of shapes only, as the two styles'
  // agreement does not depend on the count.
  bool besideClassic = false;
  std::string compiler = FFTGEN_CXX_COMPILER;
  std::vector<std::string> defines = {};  // -D options
};

std::string batchDriver(const fs::path& dir, const Batch& batch,
                        std::vector<bool>& withClassic) {
  const std::vector<int32_t>& counts = batch.counts;
  std::ostringstream s;
  s << "// Written by fast_style_test.\n#include \"transform_check.c\"\n\n"
       "// FFTGEN_CPU_HAS_AVX2_FMA: the path a file that chooses at run time takes.\n"
       "int fftgenUseVector = 0;\n\n";
  withClassic.clear();
  for (int32_t n : counts) {
    withClassic.push_back(batch.besideClassic && classicTerms(planFor(n)) <= kClassicTermBudget);
    for (const char* style : {"fast", "classic"}) {
      if (style == std::string("classic") && !withClassic.back()) continue;
      const fs::path file = writeSource(
          dir, n, style == std::string("fast") ? OutputStyle::kFast : OutputStyle::kClassic);
      // The fast files side by side as a user may put them, one twiddler
      // serving them all; each classic file in a namespace of its own.
      const std::string name = std::string(style) + "_" + std::to_string(n);
      s << checkedFileText(name, n, file, style == std::string("fast")) << "\n";
    }
  }
  s << "int main(int argc, char **argv) {\n"
       "  const CheckSettings settings = checkSettings(argc, argv);\n"
       "  const CheckedTransform fast[] = {\n";
  for (int32_t n : counts)
    s << "    {" << n << ", fast_" << n << "_twiddler, fast_" << n << "_forward, fast_" << n
      << "_inverse},\n";
  s << "  };\n  const CheckedTransform classic[] = {\n";
  for (size_t i = 0; i < counts.size(); ++i) {
    const std::string c = "classic_" + std::to_string(counts[i]);
    if (withClassic[i])
      s << "    {" << counts[i] << ", " << c << "_twiddler, " << c << "_forward, " << c
        << "_inverse},\n";
    else
      s << "    {0, 0, 0, 0},\n";
  }
  s << "  };\n  int failed = 0;\n"
       "  // The portable path, then the AVX2 one where the CPU has it.\n"
       "  int paths = 1;\n"
       "#if defined(__x86_64__) || defined(__i386__)\n"
       "  if (__builtin_cpu_supports(\"avx2\") && __builtin_cpu_supports(\"fma\")) paths = 2;\n"
       "#endif\n"
       "  for (fftgenUseVector = 0; fftgenUseVector < paths; ++fftgenUseVector) {\n"
       "    printf(\"path=%s\\n\", fftgenUseVector ? \"avx2\" : \"portable\");\n"
       "    for (unsigned i = 0; i < sizeof fast / sizeof fast[0]; ++i)\n"
       "      failed |= checkTransform(&fast[i], classic[i].n ? &classic[i] : 0, &settings).failed;\n"
       "  }\n"
       "  return failed;\n}\n";
  return s.str();
}

void checkBatch(const Batch& batch, uint64_t seed) {
  const ScratchDir scratch;
  const fs::path dir = workDir(scratch, batch.name);
  std::vector<bool> withClassic;
  const fs::path driver = dir / "driver.cpp";
  writeText(driver, batchDriver(dir, batch, withClassic));
  const fs::path program = dir / "driver";
  std::vector<std::string> build = {batch.compiler, "-std=c++20", batch.optimization, "-Wall",
                                    "-Wextra", "-pedantic", "-Werror", "-I", FFTGEN_FAST_CHECK_DIR};
  build.insert(build.end(), batch.defines.begin(), batch.defines.end());
  build.push_back("-DFFTGEN_CPU_HAS_AVX2_FMA=fftgenUseVector");
  build.insert(build.end(), {driver.string(), "-o", program.string()});
  compile(build, dir / "compile.log");
  if (::testing::Test::HasFatalFailure()) return;
  std::vector<std::string> command = {program.string()};
  for (const std::string& a : checkArguments(kSampledBins, kLimit, seed)) command.push_back(a);
  const std::string output = run(command, dir / "run.log");
  std::cout << output;
  printLargestErrors(output);
  EXPECT_EQ(output.find("FAILED"), std::string::npos);
  const size_t vectorRun = output.find("path=avx2\n");
  for (int32_t n : batch.counts) {
    const std::string result = "N=" + std::to_string(n) + " long=";
    EXPECT_NE(output.find(result), std::string::npos) << "no result for " << n;
    if (vectorRun != std::string::npos) {
      EXPECT_NE(output.find(result, vectorRun), std::string::npos)
          << "no result for " << n << " on the vector path";
    }
  }
  if (::testing::Test::HasFailure())
    std::cout << "the files and the driver are kept in " << dir << "\n";
  else
    fs::remove_all(dir);
}

std::vector<int32_t> compositesUpTo1000() {
  std::vector<int32_t> counts;
  TransformPlan plan;
  for (int32_t n = kMinPointCount; n <= 1000; ++n)
    if (buildTransformPlan(plan, n)) counts.push_back(n);
  return counts;
}

// Counts of each shape of plan: small counts, an odd count, powers of two
// with and without a four, the largest count on the stack and the smallest
// above it, the largest codelet primes, prime factors through the chirp
// convolution (alone, beside other stages, two of them), the composite
// radices 14, 10 and 15 first (3332 = 2*14*7*17, 6500 = 2*10*5*5*13, 68250 =
// 2*15*5*5*7*13: lanes over p stored r apart; 54675 = 15*5*9*9*9 on real
// samples) and 15 last (1875 = 5*5*5*15), and the counts of the benchmarks
// up to the largest.
const std::vector<int32_t> kShapeCounts = {
    60,    64,    75,    202,   646,   1000,  1024,  1875,   2048,   3332,   4096, 6500,
    8192,  8196,  10206, 20806, 30030, 54675, 65536, 68250, 131072, 196608, 200000};

// The composite counts 50..1000, dealt round-robin into batches of about
// equal cost; the counts of each shape; counts with large prime factors.
const int kSmallBatches = 8;

std::vector<Batch> fixedBatches() {
  std::vector<Batch> batches;
  const std::vector<int32_t> small = compositesUpTo1000();
  for (int b = 0; b < kSmallBatches; ++b) {
    Batch batch{"composites_50_1000_" + std::to_string(b), {}, "-O0", false, "clang++"};
    for (size_t i = b; i < small.size(); i += kSmallBatches) batch.counts.push_back(small[i]);
    batches.push_back(batch);
  }
  // The shapes in two halves of about equal cost, each beside the classic file.
  for (int half = 0; half < 2; ++half) {
    Batch batch{"shapes_" + std::to_string(half), {}, "-O2", true};
    for (size_t i = half; i < kShapeCounts.size(); i += 2) batch.counts.push_back(kShapeCounts[i]);
    batches.push_back(batch);
  }
  // One large prime: 65542 = 2*32771, 199982 = 2*99991, 199986 = 2*3*33331,
  // 196611 = 3*65537 (odd), 199460 = 2*2*5*9973, and 8198 = 2*4099 just above
  // the 8192 points that may live on the stack. Two: 198907 = 443*449 and
  // 10403 = 101*103 (both odd). Before codelet stages of 16 and 14: 65696 =
  // 2*16*2053 and 3668 = 4*7*131. By Rader's algorithm with a prime factor
  // of p-1 from 7 to 19: 46 = 2*23 (22 = 2*11), 206 = 2*103 (102 = 2*3*17),
  // 60482 = 2*30241 (30240 = 2^5*3^3*5*7), and 449 of 198907 (448 = 2^6*7).
  batches.push_back({"large_primes_1", {65542, 199986, 198907, 10403, 65696, 46}, "-O1", false, "clang++"});
  batches.push_back({"large_primes_2", {199982, 196611, 199460, 8198, 3668, 206, 60482}, "-O1", false, "clang++"});
  // The counts only the fast style takes: the smallest (2 runs its two real
  // samples through one stage of 2; 3 and 7 are one codelet), 49 below the
  // classic limit, primes through the chirp (53, 65537) and a count above
  // the classic limit; compact files, whose stages of 19 after the first
  // share one function (13718 = 2*19^3 in pairs, 34295 = 5*19^3 on real
  // samples) and whose convolutions are functions of their own (the prime
  // 19267 by Rader's algorithm, 322373 = 19^3*47 by the chirp of 47). At
  // -O2 with the project's compiler, once.
  batches.push_back(
      {"any_count", {2, 3, 7, 49, 53, 65537, 262144, 13718, 34295, 19267, 322373}, "-O2"});
  return batches;
}

void PrintTo(const Batch& batch, std::ostream* os) { *os << batch.name; }

class FastBatchTest : public ::testing::TestWithParam<Batch> {};

TEST_P(FastBatchTest, AgainstLongDoubleAndClassic) {
  checkBatch(GetParam(), 1);
}

INSTANTIATE_TEST_SUITE_P(Fast, FastBatchTest, ::testing::ValuesIn(fixedBatches()),
                         [](const auto& info) { return info.param.name; });

uint64_t runSeed() {
  if (const char* fixed = std::getenv("FFTGEN_FAST_SEED")) return std::strtoull(fixed, nullptr, 10);
  return std::random_device{}() ^
         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// A fresh sample of composite counts above 1000 on every run.
const int kRandomCounts = 6;

TEST(FastRandomTest, FreshSampleOfComposites) {
  const uint64_t seed = runSeed();
  std::cout << "random counts from seed " << seed << " (FFTGEN_FAST_SEED=" << seed
            << " repeats them)\n";
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int32_t> any(1001, kMaxPointCount);
  Batch batch{"random", {}, "-O1", false, "clang++"};
  TransformPlan plan;
  while (static_cast<int>(batch.counts.size()) < kRandomCounts) {
    const int32_t n = any(random);
    if (buildTransformPlan(plan, n)) batch.counts.push_back(n);
  }
  std::cout << "counts:";
  for (int32_t n : batch.counts) std::cout << " " << n;
  std::cout << "\n";
  checkBatch(batch, seed);
}

// ---------------------------------------------------------------------------
// One file per program, as C or C++ under each compiler and standard, with
// the file first in its translation unit and every warning an error: built
// at -O2 and run once per compiler (C99 under gcc and clang, C++20 under g++
// and clang++), checked with -fsyntax-only in the other standards and, as
// C99, for every count of kShapeCounts, since a standard changes what the
// front end accepts and warns about, not what the optimiser does.

struct Build {
  std::string name;
  std::vector<std::string> compiler;  // program and its language options
  std::vector<int32_t> counts;
  bool syntaxOnly = false;
};

// A smooth count, a power of two, a count with a large prime factor above
// and below the stack limit.
const std::vector<int32_t> kBuildCounts = {60, 4096, 8198, 65542};

std::vector<Build> builds() {
  std::vector<Build> all;
  for (const char* cc : {"gcc", "clang"}) {
    all.push_back({std::string(cc) + "_c99", {cc, "-x", "c", "-std=c99"}, kBuildCounts});
    all.push_back({std::string(cc) + "_c99_shapes", {cc, "-x", "c", "-std=c99"}, kShapeCounts,
                   true});
  }
  for (const char* cxx : {"g++", "clang++"})
    for (const char* standard : {"11", "17", "20"})
      all.push_back({std::string(cxx == std::string("g++") ? "gxx" : "clangxx") + "_cxx" +
                         standard,
                     {cxx, "-x", "c++", std::string("-std=c++") + standard},
                     kBuildCounts, standard != std::string("20")});
  // long of 32 bits: two counts of the form 2*p, one with a C compiler.
  all.push_back({"gxx_cxx20_m32", {"g++", "-m32", "-x", "c++", "-std=c++20"}, {65542}});
  all.push_back({"gcc_c99_m32", {"gcc", "-m32", "-x", "c", "-std=c99"}, {199982}});
  // The counts of a single stage and a small prime, under each compiler as
  // C (with -m32 too) and as C++11 with clang.
  for (const char* cc : {"gcc", "clang"})
    all.push_back({std::string(cc) + "_c99_any_count", {cc, "-x", "c", "-std=c99"}, {2, 3, 7, 53}});
  all.push_back({"clangxx_cxx11_any_count", {"clang++", "-x", "c++", "-std=c++11"}, {2, 3, 7, 53}});
  all.push_back({"gcc_c99_m32_any_count", {"gcc", "-m32", "-x", "c", "-std=c99"}, {2, 3, 7, 53}});
  return all;
}

void PrintTo(const Build& build, std::ostream* os) { *os << build.name; }

class FastBuildTest : public ::testing::TestWithParam<Build> {};

TEST_P(FastBuildTest, CompilesWithoutWarningAndComputes) {
  const Build& build = GetParam();
  const ScratchDir scratch;
  const bool m32 = std::find(build.compiler.begin(), build.compiler.end(), "-m32") !=
                   build.compiler.end();
  for (int32_t n : build.counts) {
    SCOPED_TRACE(n);
    const fs::path dir = workDir(scratch, build.name + "_" + std::to_string(n));
    const fs::path file = writeSource(dir, n);
    const fs::path program = dir / "check";
    std::vector<std::string> command = build.compiler;
    command.insert(command.end(),
                   {build.syntaxOnly ? "-fsyntax-only" : "-O2", "-Wall", "-Wextra", "-pedantic",
                    "-Werror", "-I", FFTGEN_FAST_CHECK_DIR, "-DFFTGEN_N=" + std::to_string(n),
                    "-DFFTGEN_GENERATED_FILE=\"" + file.string() + "\"",
                    FFTGEN_FAST_CHECK_DIR "/single_check.c"});
    if (!build.syntaxOnly) command.insert(command.end(), {"-x", "none", "-lm", "-o", program.string()});
    compile(command, dir / "compile.log");
    if (HasFatalFailure()) {
      if (m32) std::cout << "the -m32 builds need gcc-multilib and g++-multilib\n";
      return;
    }
    if (build.syntaxOnly) {
      if (!HasFailure()) fs::remove_all(dir);
      continue;
    }
    std::vector<std::string> args = {program.string()};
    for (const std::string& a : checkArguments(kSampledBins, kLimit, 1)) args.push_back(a);
    const std::string output = run(args, dir / "run.log");
    std::cout << output;
    EXPECT_EQ(output.find("FAILED"), std::string::npos);
    if (m32) {
      EXPECT_NE(output.find("long=32 bits"), std::string::npos) << output;
    }
    if (!HasFailure()) fs::remove_all(dir);
  }
}

INSTANTIATE_TEST_SUITE_P(Fast, FastBuildTest, ::testing::ValuesIn(builds()),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// The transform of complex data, CFFT<N>.cpp: counts of every shape (one
// stage, a power of two, a smooth count, primes through the chirp) against
// the long-double sums, in place and through the Work forms (complex_check.c),
// several counts and the real file of 1024 beside its complex one in one
// program; under g++ at -O2 with every count, as C under gcc and clang, with
// -m32, the portable C and the intrinsics' path on a few.

struct ComplexBuild {
  std::string name;
  std::vector<std::string> compiler;  // program and its language options
  std::vector<int32_t> counts;
};

// 5491 = 17^2*19 and 6859 = 19^3 are compact files (see FastPlan::compact).
const std::vector<int32_t> kComplexCounts = {2, 3, 7, 49, 53, 1000, 1024, 65537, 262144, 6859};
const std::vector<int32_t> kComplexFewCounts = {2, 7, 53, 1024, 5491};

std::vector<ComplexBuild> complexBuilds() {
  return {
      {"gxx_cxx20", {FFTGEN_CXX_COMPILER, "-x", "c++", "-std=c++20"}, kComplexCounts},
      {"gcc_c99", {"gcc", "-x", "c", "-std=c99"}, kComplexFewCounts},
      {"clang_c99", {"clang", "-x", "c", "-std=c99"}, kComplexFewCounts},
      {"gcc_c99_m32", {"gcc", "-m32", "-x", "c", "-std=c99"}, kComplexFewCounts},
      {"gcc_c99_portable", {"gcc", "-DFFTGEN_PORTABLE", "-x", "c", "-std=c99"}, kComplexFewCounts},
      {"gxx_intrinsics", {"g++", "-DFFTGEN_INTRINSICS", "-x", "c++", "-std=c++17"},
       kComplexFewCounts},
  };
}

void PrintTo(const ComplexBuild& build, std::ostream* os) { *os << build.name; }

// A driver's calls of the double file of 1024 and its main up to the table
// of the other files' transforms, of tableType.
std::string driverMainHead(const std::string& tableType) {
  return "static void realForward(double *d, double *s, double *c) { FFT1024((COMPLEX *)d, s, "
         "(COMPLEX *)c); }\n"
         "static void realInverse(double *d, double *s, double *c) { IFFT1024(d, (COMPLEX *)s, "
         "(COMPLEX *)c); }\n"
         "static void realTwiddler(long n, double *c) { twiddler(n, (COMPLEX *)c); }\n"
         "int main(int argc, char **argv) {\n"
         "  const CheckSettings settings = checkSettings(argc, argv);\n"
         "  CheckedTransform real;\n"
         "  int failed = 0;\n"
         "  unsigned i;\n"
         "  const " + tableType + " transforms[] = {\n";
}

// The rest of main: the double file of 1024 checked, then each transform of
// the table by check, then the statements of more.
std::string driverMainTail(const std::string& check, const std::string& more = "") {
  return "  };\n"
         "  real.n = 1024;\n"
         "  real.twiddler = realTwiddler;\n"
         "  real.forward = realForward;\n"
         "  real.inverse = realInverse;\n"
         "  failed |= checkTransform(&real, NULL, &settings).failed;\n"
         "  for (i = 0; i < sizeof transforms / sizeof transforms[0]; ++i)\n"
         "    failed |= " + check + "(&transforms[i], &settings);\n" + more +
         "  return failed;\n"
         "}\n";
}

// Compiles driver in dir with build's compiler, runs it with the accuracy
// limit and expects no failure and each count's result lines (N=<n> + each
// marker).
void compileAndRunDriver(const ComplexBuild& build, const fs::path& dir, const std::string& driver,
                         const char* limit, const std::vector<std::string>& markers) {
  const fs::path source = dir / "driver.c";
  writeText(source, driver);
  const fs::path program = dir / "driver";
  std::vector<std::string> command = build.compiler;
  command.insert(command.end(), {"-O2", "-Wall", "-Wextra", "-pedantic", "-Werror", "-I",
                                 FFTGEN_FAST_CHECK_DIR, source.string(), "-x", "none", "-lm", "-o",
                                 program.string()});
  compile(command, dir / "compile.log");
  if (::testing::Test::HasFatalFailure()) return;
  const std::string output =
      run({program.string(), kSampledBins, limit, kClassicLimit, "1"}, dir / "run.log");
  std::cout << output;
  EXPECT_EQ(output.find("FAILED"), std::string::npos);
  for (int32_t n : build.counts)
    for (const std::string& marker : markers)
      EXPECT_NE(output.find("N=" + std::to_string(n) + marker), std::string::npos)
          << "no result for " << n << marker;
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

class FastComplexTest : public ::testing::TestWithParam<ComplexBuild> {};

TEST_P(FastComplexTest, AgainstLongDoubleInPlaceAndBesideTheRealFile) {
  const ComplexBuild& build = GetParam();
  const ScratchDir scratch;
  const fs::path dir = workDir(scratch, "complex_" + build.name);
  std::ostringstream driver;
  driver << "/* Written by fast_style_test. */\n#include \"transform_check.c\"\n"
            "#include \"complex_check.c\"\n";
  // The real file of 1024 first, its complex one after it.
  const fs::path real = writeSource(dir, 1024);
  driver << "#include \"" << real.string() << "\"\n";
  for (int32_t n : build.counts) {
    const TransformPlan plan = fastPlanFor(n);
    const fs::path file = dir / sourceFileName(plan, OutputStyle::kFastComplex);
    writeText(file, sourceFileText(plan, OutputStyle::kFastComplex));
    const std::string N = std::to_string(n);
    driver << "#include \"" << file.string() << "\"\n"
           << "static void forward" << N << "(double *d, double *s) { CFFT" << N
           << "((COMPLEX *)d, (COMPLEX *)s); }\n"
           << "static void inverse" << N << "(double *d, double *s) { ICFFT" << N
           << "((COMPLEX *)d, (COMPLEX *)s); }\n"
           << "static void forwardWork" << N << "(double *d, double *s, void *w) { CFFT" << N
           << "Work((COMPLEX *)d, (COMPLEX *)s, w); }\n"
           << "static void inverseWork" << N << "(double *d, double *s, void *w) { ICFFT" << N
           << "Work((COMPLEX *)d, (COMPLEX *)s, w); }\n";
  }
  driver << driverMainHead("CheckedComplexTransform");
  for (int32_t n : build.counts) {
    const std::string N = std::to_string(n);
    driver << "    {" << N << ", forward" << N << ", inverse" << N << ", forwardWork" << N
           << ", inverseWork" << N << ", CFFT" << N << "_WORK_BYTES},\n";
  }
  driver << driverMainTail("checkComplexTransform");
  compileAndRunDriver(build, dir, driver.str(), "1e-15", {" complex long="});
}

INSTANTIATE_TEST_SUITE_P(Fast, FastComplexTest, ::testing::ValuesIn(complexBuilds()),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// The float files, FFT<N>f.cpp and CFFT<N>f.cpp: counts of every shape
// against the long-double sums at 2e-6, the round trip, twiddlerf, in place
// for the complex one, and the Work forms (float_check.c), several counts
// and the double files of 1024, real and complex, beside its float ones in
// one program (the four kinds of one count); under g++ at -O2 with every
// count, as C and C++ under gcc and clang and with -m32 on a few.

// 13718 = 2*19^3 is a compact file (see FastPlan::compact): its shared
// stage over 19 sub-transforms in whole vectors and a last one that ends at 19.
const std::vector<int32_t> kFloatCounts = {2, 3, 7, 49, 53, 1000, 1024, 65537, 13718};
const std::vector<int32_t> kFloatFewCounts = {2, 3, 7, 49, 53, 1000, 1024};

std::vector<ComplexBuild> floatBuilds() {
  return {
      {"gxx_cxx20", {FFTGEN_CXX_COMPILER, "-x", "c++", "-std=c++20"}, kFloatCounts},
      {"clangxx_cxx11", {"clang++", "-x", "c++", "-std=c++11"}, kFloatFewCounts},
      {"gcc_c99", {"gcc", "-x", "c", "-std=c99"}, kFloatFewCounts},
      {"clang_c99", {"clang", "-x", "c", "-std=c99"}, kFloatFewCounts},
      {"gcc_c99_m32", {"gcc", "-m32", "-x", "c", "-std=c99"}, kFloatFewCounts},
  };
}

class FastFloatTest : public ::testing::TestWithParam<ComplexBuild> {};

// The calls of a complex file, CFFT<N><kind>, over the element type of
// its kind ("" double, "f" float), under names ending in N<kind>.
std::string complexCalls(int32_t n, const std::string& kind) {
  const std::string N = std::to_string(n) + kind, real = kind.empty() ? "double" : "float";
  const std::string complex = kind.empty() ? "COMPLEX" : "COMPLEXF";
  const std::string pair = "(" + real + " *d, " + real + " *s";
  const std::string arguments = "((" + complex + " *)d, (" + complex + " *)s";
  return "static void complexForward" + N + pair + ") { CFFT" + N + arguments + "); }\n" +
         "static void complexInverse" + N + pair + ") { ICFFT" + N + arguments + "); }\n" +
         "static void complexForwardWork" + N + pair + ", void *w) { CFFT" + N + "Work" +
         arguments + ", w); }\n" + "static void complexInverseWork" + N + pair +
         ", void *w) { ICFFT" + N + "Work" + arguments + ", w); }\n";
}

// Its initializer as a checked transform.
std::string complexRow(int32_t n, const std::string& kind) {
  const std::string N = std::to_string(n) + kind;
  return "{" + std::to_string(n) + ", complexForward" + N + ", complexInverse" + N +
         ", complexForwardWork" + N + ", complexInverseWork" + N + ", CFFT" + N + "_WORK_BYTES}";
}

TEST_P(FastFloatTest, AgainstLongDoubleBesideTheDoubleFile) {
  const ComplexBuild& build = GetParam();
  const ScratchDir scratch;
  const fs::path dir = workDir(scratch, "float_" + build.name);
  std::ostringstream driver;
  driver << "/* Written by fast_style_test. */\n#include \"transform_check.c\"\n"
            "#include \"complex_check.c\"\n#include \"float_check.c\"\n";
  // The double files of 1024 first, the float ones after them.
  const fs::path real = writeSource(dir, 1024);
  const fs::path complex = dir / sourceFileName(fastPlanFor(1024), OutputStyle::kFastComplex);
  writeText(complex, sourceFileText(fastPlanFor(1024), OutputStyle::kFastComplex));
  driver << "#include \"" << real.string() << "\"\n#include \"" << complex.string() << "\"\n"
         << complexCalls(1024, "");
  for (int32_t n : build.counts) {
    const TransformPlan plan = fastPlanFor(n);
    for (OutputStyle style : {OutputStyle::kFastFloat, OutputStyle::kFastComplexFloat}) {
      const fs::path file = dir / sourceFileName(plan, style);
      writeText(file, sourceFileText(plan, style));
      driver << "#include \"" << file.string() << "\"\n";
    }
    const std::string N = std::to_string(n);
    driver << "static void forward" << N << "(float *d, float *s, float *c) { FFT" << N
           << "f((COMPLEXF *)d, s, (COMPLEXF *)c); }\n"
           << "static void inverse" << N << "(float *d, float *s, float *c) { IFFT" << N
           << "f(d, (COMPLEXF *)s, (COMPLEXF *)c); }\n"
           << "static void forwardWork" << N << "(float *d, float *s, float *c, void *w) { FFT"
           << N << "fWork((COMPLEXF *)d, s, (COMPLEXF *)c, w); }\n"
           << "static void inverseWork" << N << "(float *d, float *s, float *c, void *w) { IFFT"
           << N << "fWork(d, (COMPLEXF *)s, (COMPLEXF *)c, w); }\n"
           << complexCalls(n, "f");
  }
  driver << "static void floatTwiddler(long n, float *c) { twiddlerf(n, (COMPLEXF *)c); }\n"
         << driverMainHead("CheckedFloatTransform");
  for (int32_t n : build.counts) {
    const std::string N = std::to_string(n);
    driver << "    {" << N << ", forward" << N << ", inverse" << N << ", forwardWork" << N
           << ", inverseWork" << N << ", floatTwiddler, FFT" << N << "f_WORK_BYTES},\n";
  }
  driver << "  };\n  const CheckedComplexTransform complexDouble = " << complexRow(1024, "")
         << ";\n  const CheckedComplexFloatTransform complexFloats[] = {\n";
  for (int32_t n : build.counts) driver << "    " << complexRow(n, "f") << ",\n";
  driver << driverMainTail(
      "checkFloatTransform",
      "  failed |= checkComplexTransform(&complexDouble, &settings);\n"
      "  for (i = 0; i < sizeof complexFloats / sizeof complexFloats[0]; ++i)\n"
      "    failed |= checkComplexFloatTransform(&complexFloats[i], &settings);\n");
  compileAndRunDriver(build, dir, driver.str(), "2e-15", {" float compared=", " complex float compared="});
}

INSTANTIATE_TEST_SUITE_P(Fast, FastFloatTest, ::testing::ValuesIn(floatBuilds()),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Memory: under valgrind, a count on the stack and one that allocates. Its
// floating point is no wider than double, so the sums "in long double" are
// not: the accuracy limit is loose here, and few bins are compared.

TEST(FastValgrindTest, ReadsAndReleasesOnlyWhatItShould) {
  const ScratchDir scratch;
  for (int32_t n : {1000, 65542}) {
    SCOPED_TRACE(n);
    const fs::path dir = workDir(scratch, "valgrind_" + std::to_string(n));
    const fs::path file = writeSource(dir, n);
    const fs::path program = dir / "check";
    compile({FFTGEN_CXX_COMPILER, "-x", "c++", "-std=c++20", "-O2", "-g", "-Wall", "-Wextra",
             "-Werror", "-I", FFTGEN_FAST_CHECK_DIR, "-DFFTGEN_N=" + std::to_string(n),
             "-DFFTGEN_GENERATED_FILE=\"" + file.string() + "\"",
             FFTGEN_FAST_CHECK_DIR "/single_check.c", "-o", program.string()},
            dir / "compile.log");
    if (HasFatalFailure()) return;
    std::vector<std::string> command = {"valgrind", "--leak-check=full", "--error-exitcode=1",
                                        program.string()};
    for (const std::string& a : checkArguments("20", "1e-12", 1)) command.push_back(a);
    const std::string output = run(command, dir / "run.log");
    std::cout << output;
    // The work memory a count keeps for its calls is freed at exit too.
    EXPECT_NE(output.find("All heap blocks were freed"), std::string::npos) << output;
    EXPECT_NE(output.find("ERROR SUMMARY: 0 errors"), std::string::npos) << output;
    if (!HasFailure()) fs::remove_all(dir);
  }
}

// ---------------------------------------------------------------------------
// Threads: two at once on one cache, plainly and under ThreadSanitizer.

struct Threaded {
  std::string name;
  int32_t n;
  int rounds;
  bool sanitized;
};

std::vector<Threaded> threadedCases() {
  return {{"stack_1000", 1000, 2000, false},
          {"allocating_65536", 65536, 100, false},
          {"large_prime_65542", 65542, 100, false},
          {"tsan_1000", 1000, 200, true},
          {"tsan_65542", 65542, 10, true}};
}

void PrintTo(const Threaded& threaded, std::ostream* os) { *os << threaded.name; }

class FastThreadTest : public ::testing::TestWithParam<Threaded> {};

TEST_P(FastThreadTest, TwoThreadsOnOneCacheGiveTheSingleThreadResults) {
  const Threaded& c = GetParam();
  const ScratchDir scratch;
  const fs::path dir = workDir(scratch, "threads_" + c.name);
  const fs::path file = writeSource(dir, c.n);
  const fs::path program = dir / "threads";
  std::vector<std::string> command = {FFTGEN_CXX_COMPILER, "-std=c++20", "-O2", "-g", "-Wall",
                                      "-Wextra", "-Werror", "-pthread"};
  if (c.sanitized) command.push_back("-fsanitize=thread");
  command.insert(command.end(), {"-I", FFTGEN_FAST_CHECK_DIR, "-DFFTGEN_N=" + std::to_string(c.n),
                                 "-DFFTGEN_GENERATED_FILE=\"" + file.string() + "\"",
                                 FFTGEN_FAST_CHECK_DIR "/thread_check.cpp", "-o",
                                 program.string()});
  compile(command, dir / "compile.log");
  if (HasFatalFailure()) return;
  std::vector<std::string> args = {program.string(), std::to_string(c.rounds)};
  for (const std::string& a : checkArguments(c.sanitized ? "20" : kSampledBins, kLimit, 7))
    args.push_back(a);
  const fs::path log = dir / "run.log";
  const ProcessResult ran = runProcess(args, log.string());
  const std::string output = readText(log);
  std::cout << output;
  if (c.sanitized && output.find("FATAL: ThreadSanitizer") != std::string::npos)
    GTEST_SKIP() << "ThreadSanitizer cannot run on this kernel's memory layout";
  EXPECT_TRUE(ran.started);
  EXPECT_EQ(ran.exitCode, 0) << output;
  EXPECT_NE(output.find("differing from the single-thread result: 0 0"), std::string::npos);
  EXPECT_EQ(output.find("ThreadSanitizer"), std::string::npos);
  if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Fast, FastThreadTest, ::testing::ValuesIn(threadedCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
