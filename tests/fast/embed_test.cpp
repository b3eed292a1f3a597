// The fast style's files as parts of programs the tool never sees, compiled
// and run: the files of several counts in one C program (each its own
// translation unit, beside a classic file too) and side by side in one C++
// file; a malloc that fails on demand; threads of a small stack; threads
// that call twiddler while others transform, under ThreadSanitizer; no
// warning under -Wshadow; and every call's stack within 16 KiB, from the
// compilers' -fstack-usage; and the README's two programs. The programs are
// embed_*.c and embed_*.cpp beside this file.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "generated/run_process.h"
#include "plan/fast/fast_plan.h"
#include "support/plan_for.h"
#include "support/scratch_dir.h"
#include "writer/source_file.h"

namespace {

namespace fs = std::filesystem;

using Command = std::vector<std::string>;

// What the generated files are compiled with: the warnings of a careful
// build, shadowing included, as errors.
const Command kStrict = {"-Wall", "-Wextra", "-pedantic", "-Wshadow", "-Werror"};

// Writes the file of n in style into dir (the classic one into
// dir/classic) and returns its path.
fs::path writeSource(const fs::path& dir, int32_t n, OutputStyle style = OutputStyle::kFast) {
  const TransformPlan plan = planFor(n);
  const fs::path styleDir = style == OutputStyle::kClassic ? dir / "classic" : dir;
  fs::create_directories(styleDir);
  const fs::path path = styleDir / sourceFileName(plan, style);
  writeFileBytes(path, sourceFileText(plan, style));
  return path;
}

Command operator+(Command a, const Command& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Runs a compiler; it must succeed and say nothing.
void compile(const Command& command, const fs::path& log) {
  const ProcessResult built = runProcess(command, log.string());
  ASSERT_TRUE(built.started) << "cannot start " << command.front()
                             << " (scripts/packages.txt lists the compilers)";
  ASSERT_EQ(built.exitCode, 0) << readFileBytes(log);
  EXPECT_EQ(readFileBytes(log), "") << "the compiler said something";
}

// Runs a program and returns what it printed; it must exit 0 and report no
// failed check.
std::string run(const Command& command, const fs::path& log) {
  const ProcessResult ran = runProcess(command, log.string());
  const std::string output = readFileBytes(log);
  std::cout << output;
  EXPECT_TRUE(ran.started) << "cannot start " << command.front();
  EXPECT_EQ(ran.exitCode, 0) << output;
  EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
  return output;
}

// -D'EMBED_COUNTS(X)=X(60) X(106)'
std::string countList(const std::vector<int32_t>& counts) {
  std::string list = "-DEMBED_COUNTS(X)=";
  for (int32_t n : counts) list += "X(" + std::to_string(n) + ") ";
  return list;
}

// -include <dir>/FFT<N>.cpp for each count, written there.
Command includes(const fs::path& dir, const std::vector<int32_t>& counts,
                 OutputStyle style = OutputStyle::kFast) {
  Command command;
  for (int32_t n : counts)
    command = command + Command{"-include", writeSource(dir, n, style).string()};
  return command;
}

const Command kCheck = {"-I", FFTGEN_FAST_CHECK_DIR};
std::string checkSource(const std::string& name) {
  return std::string(FFTGEN_FAST_CHECK_DIR) + "/" + name;
}

class EmbedTest : public ScratchDirTest {
 protected:
  fs::path at(const std::string& name) const { return scratch_.path() / name; }
};

// ---------------------------------------------------------------------------
// Several counts in one program.

// Each file compiled on its own as C, with the warnings as errors; the
// program linked from them with nothing but -lm. The counts: a smooth one
// and one with a prime factor of 53 (the chirp).
const std::vector<int32_t> kProgramCounts = {60, 106};

Command objectsOf(const fs::path& dir, const std::vector<fs::path>& sources, bool strict) {
  Command objects;
  for (const fs::path& source : sources) {
    const fs::path object = dir / (source.stem().string() + "_" +
                                   source.parent_path().filename().string() + ".o");
    compile(Command{"gcc", "-std=c99", "-O1", "-x", "c"} + (strict ? kStrict : Command{}) +
                Command{"-c", source.string(), "-o", object.string()},
            dir / "compile.log");
    objects.push_back(object.string());
  }
  return objects;
}

TEST_F(EmbedTest, CountsInTranslationUnitsOfTheirOwnLinkIntoOneCProgram) {
  std::vector<fs::path> sources;
  for (int32_t n : kProgramCounts) sources.push_back(writeSource(scratch_.path(), n));
  const Command objects = objectsOf(scratch_.path(), sources, true);
  if (HasFatalFailure()) return;
  compile(Command{"gcc", "-std=c99", "-O1"} + kCheck + Command{countList(kProgramCounts),
                                                              checkSource("embed_counts.c")} +
              objects + Command{"-lm", "-o", at("counts").string()},
          at("link.log"));
  if (HasFatalFailure()) return;
  const std::string output = run({at("counts").string()}, at("run.log"));
  for (int32_t n : kProgramCounts)
    EXPECT_NE(output.find("N=" + std::to_string(n) + " cache="), std::string::npos) << output;
}

// The same files compiled as C++ (as CMake compiles a .cpp): a C program
// links them by C's names, a C++ program that declares the seed's
// signatures by C++'s, and one C program links a file compiled as C beside
// one compiled as C++ (each defines twiddler under C's name).
struct Languages {
  std::string name;
  std::vector<bool> filesAsCxx;  // per count of kProgramCounts
  bool programAsCxx;
};

TEST_F(EmbedTest, FilesCompiledAsCxxLinkIntoCAndCxxPrograms) {
  const Languages cases[] = {
      {"c_program_cxx_files", {true, true}, false},
      {"cxx_program_cxx_files", {true, true}, true},
      {"c_program_c_and_cxx_files", {false, true}, false},
  };
  std::vector<fs::path> sources;
  for (int32_t n : kProgramCounts) sources.push_back(writeSource(scratch_.path(), n));
  for (const Languages& c : cases) {
    SCOPED_TRACE(c.name);
    Command objects;
    for (size_t i = 0; i < sources.size(); ++i) {
      const fs::path object = at(c.name + "_" + std::to_string(i) + ".o");
      compile((c.filesAsCxx[i] ? Command{"g++", "-std=c++11", "-x", "c++"}
                               : Command{"gcc", "-std=c99", "-x", "c"}) +
                  Command{"-O1"} + kStrict +
                  Command{"-c", sources[i].string(), "-o", object.string()},
              at("compile.log"));
      objects.push_back(object.string());
    }
    const fs::path program = at(c.name);
    compile((c.programAsCxx ? Command{"g++", "-std=c++11", "-x", "c++"}
                            : Command{"gcc", "-std=c99", "-x", "c"}) +
                Command{"-O1"} + kCheck +
                Command{countList(kProgramCounts), checkSource("embed_counts.c"), "-x", "none"} +
                objects + Command{"-lm", "-o", program.string()},
            at("link.log"));
    if (HasFatalFailure()) return;
    const std::string output = run({program.string()}, at("run.log"));
    for (int32_t n : kProgramCounts)
      EXPECT_NE(output.find("N=" + std::to_string(n) + " cache="), std::string::npos) << output;
  }
}

// The double and the float file of one count, each its own translation
// unit of a C program: each has its names, macros and vector path, and both
// compute (transform_check.c's and float_check.c's checks).
TEST_F(EmbedTest, DoubleAndFloatFilesOfOneCountInOneCProgram) {
  const int32_t n = 1024;
  const Command objects =
      objectsOf(scratch_.path(),
                {writeSource(scratch_.path(), n), writeSource(scratch_.path(), n, OutputStyle::kFastFloat)},
                true);
  if (HasFatalFailure()) return;
  const std::string N = std::to_string(n);
  const fs::path driver = at("pair.c");
  writeFileBytes(
      driver,
      "#include \"transform_check.c\"\n#include \"complex_check.c\"\n#include \"float_check.c\"\n"
      "typedef struct { double re, im; } COMPLEX;\ntypedef struct { float re, im; } COMPLEXF;\n"
      "void twiddler(long, COMPLEX *);\nvoid twiddlerf(long, COMPLEXF *);\n"
      "void FFT" + N + "(COMPLEX *, double *, COMPLEX *);\nvoid IFFT" + N + "(double *, COMPLEX *, COMPLEX *);\n"
      "void FFT" + N + "f(COMPLEXF *, float *, COMPLEXF *);\nvoid IFFT" + N + "f(float *, COMPLEXF *, COMPLEXF *);\n"
      "void FFT" + N + "fWork(COMPLEXF *, float *, COMPLEXF *, void *);\n"
      "void IFFT" + N + "fWork(float *, COMPLEXF *, COMPLEXF *, void *);\n"
      "static void dt(long n, double *c) { twiddler(n, (COMPLEX *)c); }\n"
      "static void df(double *d, double *s, double *c) { FFT" + N + "((COMPLEX *)d, s, (COMPLEX *)c); }\n"
      "static void di(double *d, double *s, double *c) { IFFT" + N + "(d, (COMPLEX *)s, (COMPLEX *)c); }\n"
      "static void ft(long n, float *c) { twiddlerf(n, (COMPLEXF *)c); }\n"
      "static void ff(float *d, float *s, float *c) { FFT" + N + "f((COMPLEXF *)d, s, (COMPLEXF *)c); }\n"
      "static void fi(float *d, float *s, float *c) { IFFT" + N + "f(d, (COMPLEXF *)s, (COMPLEXF *)c); }\n"
      "static void ffw(float *d, float *s, float *c, void *w) { FFT" + N +
      "fWork((COMPLEXF *)d, s, (COMPLEXF *)c, w); }\n"
      "static void fiw(float *d, float *s, float *c, void *w) { IFFT" + N +
      "fWork(d, (COMPLEXF *)s, (COMPLEXF *)c, w); }\n"
      "int main(int argc, char **argv) {\n"
      "  const CheckSettings settings = checkSettings(argc, argv);\n"
      "  CheckedTransform d;\n"
      "  CheckedFloatTransform f;\n"
      "  d.n = " + N + ", d.twiddler = dt, d.forward = df, d.inverse = di;\n"
      "  f.n = " + N + ", f.forward = ff, f.inverse = fi, f.forwardWork = ffw, f.inverseWork = fiw;\n"
      "  f.twiddler = ft, f.workBytes = " + std::to_string(buildFloatFastPlan(planFor(n)).workBytes) + ";\n"
      "  return checkTransform(&d, NULL, &settings).failed | checkFloatTransform(&f, &settings);\n"
      "}\n");
  compile(Command{"gcc", "-std=c99", "-O1"} + kCheck + Command{driver.string()} + objects +
              Command{"-lm", "-o", at("pair").string()},
          at("link.log"));
  if (HasFatalFailure()) return;
  const std::string output = run({at("pair").string()}, at("run.log"));
  EXPECT_NE(output.find("N=" + N + " long="), std::string::npos) << output;
  EXPECT_NE(output.find("N=" + N + " float compared="), std::string::npos) << output;
}

// Beside the classic file of another count, whose twiddler (a strong
// definition) then fills every cache with its own 15-digit pi: the fast
// transforms keep their accuracy, the classic ones compute.
TEST_F(EmbedTest, FastFilesBesideAClassicFileInOneCProgram) {
  std::vector<fs::path> sources;
  for (int32_t n : kProgramCounts) sources.push_back(writeSource(scratch_.path(), n));
  Command objects = objectsOf(scratch_.path(), sources, true);
  objects = objects +
            objectsOf(scratch_.path(), {writeSource(scratch_.path(), 64, OutputStyle::kClassic)},
                      false);
  if (HasFatalFailure()) return;
  compile(Command{"gcc", "-std=c99", "-O1"} + kCheck +
              Command{countList(kProgramCounts), "-DEMBED_CLASSIC=64",
                      checkSource("embed_counts.c")} +
              objects + Command{"-lm", "-o", at("counts").string()},
          at("link.log"));
  if (HasFatalFailure()) return;
  const std::string output = run({at("counts").string()}, at("run.log"));
  for (int32_t n : {60, 106, 64})
    EXPECT_NE(output.find("N=" + std::to_string(n) + " long="), std::string::npos) << output;
}

struct Compiler {
  std::string name;
  Command command;  // program and its language options
};

void PrintTo(const Compiler& compiler, std::ostream* os) { *os << compiler.name; }

class EmbedCxxTest : public ::testing::TestWithParam<Compiler> {
 protected:
  ScratchDir scratch_;
};

// FFT60.cpp and FFT106.cpp included one after the other with nothing before
// them (embed_side_by_side.cpp), the whole file under the warnings as errors.
TEST_P(EmbedCxxTest, TwoCountsSideBySideInOneFile) {
  const fs::path dir = scratch_.path();
  for (int32_t n : {60, 106}) writeSource(dir, n);
  const fs::path program = dir / "side_by_side";
  compile(GetParam().command + Command{"-O1"} + kStrict + kCheck +
              Command{"-I", dir.string(), checkSource("embed_side_by_side.cpp"), "-o",
                      program.string()},
          dir / "compile.log");
  if (HasFatalFailure()) return;
  const std::string output = run({program.string()}, dir / "run.log");
  EXPECT_NE(output.find("N=106 work="), std::string::npos) << output;
}

// The same two counts each in a namespace of its own (embed_namespaces.cpp),
// as a program that keeps its classic files so holds them, their float
// files beside them and the complex file of 106 beside its real file: with
// no guard undone for COMPLEX or COMPLEXF, each namespace gets its own types
// (the complex file the real file's of its namespace) and compiles whole.
TEST_P(EmbedCxxTest, TwoCountsInNamespacesOfTheirOwn) {
  const fs::path dir = scratch_.path();
  for (int32_t n : {60, 106}) {
    writeSource(dir, n);
    writeSource(dir, n, OutputStyle::kFastFloat);
  }
  writeSource(dir, 106, OutputStyle::kFastComplex);
  const fs::path program = dir / "namespaces";
  compile(GetParam().command + Command{"-O1"} + kStrict +
              Command{"-I", dir.string(), checkSource("embed_namespaces.cpp"), "-o",
                      program.string()},
          dir / "compile.log");
  if (HasFatalFailure()) return;
  const std::string output = run({program.string()}, dir / "run.log");
  EXPECT_NE(output.find("N=106"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Embed, EmbedCxxTest,
                         ::testing::Values(Compiler{"gxx_cxx11", {"g++", "-std=c++11"}},
                                           Compiler{"clangxx_cxx20", {"clang++", "-std=c++20"}}),
                         [](const auto& info) { return info.param.name; });

// The README's two programs of two counts, as its comments build them.
std::string readmeBlock(const std::string& fence, const std::string& marker) {
  const std::string readme = readFileBytes(FFTGEN_README);
  for (size_t at = readme.find(fence); at != std::string::npos; at = readme.find(fence, at)) {
    at += fence.size();
    const std::string block = readme.substr(at, readme.find("```", at) - at);
    if (block.find(marker) != std::string::npos) return block;
  }
  ADD_FAILURE() << "no block with " << marker << " in " << FFTGEN_README;
  return "";
}

TEST_F(EmbedTest, ReadmeProgramsOfTwoCounts) {
  for (int32_t n : {60, 4096}) writeSource(scratch_.path(), n);
  writeFileBytes(at("spectra.c"), readmeBlock("```c\n", "spectra.c:"));
  writeFileBytes(at("both.cpp"), readmeBlock("```cpp\n", "both.cpp:"));
  for (const char* n : {"60", "4096"})
    compile({"gcc", "-O2", "-x", "c", "-c", at("FFT" + std::string(n) + ".cpp").string(), "-o",
             at("FFT" + std::string(n) + ".o").string()},
            at("compile.log"));
  compile({"gcc", "-O2", at("spectra.c").string(), at("FFT60.o").string(),
           at("FFT4096.o").string(), "-lm", "-o", at("spectra").string()},
          at("link.log"));
  compile({"g++", "-O2", "-I", scratch_.path().string(), at("both.cpp").string(), "-o",
           at("both").string()},
          at("both.log"));
  if (HasFatalFailure()) return;
  EXPECT_EQ(run({at("spectra").string()}, at("spectra.log")),
            "|X[5]| = 30.0 (N = 60), 2048.0 (N = 4096)\n");
  EXPECT_EQ(run({at("both").string()}, at("both_run.log")),
            "|X[5]| = 2048.0 (N = 4096)\n|X[5]| = 30.0 (N = 60)\n");
}

// ---------------------------------------------------------------------------
// Failures: a count that needs memory only for its chirp's tables (58 =
// 2*29, work on the stack), one that needs it only for its work arrays
// (65536), one that needs both (65542 = 2*32771).

// With the work memory a count keeps, and with none kept
// (FFTGEN_WORK_SLOTS=0), where every call above the stack's share allocates.
TEST_F(EmbedTest, FailedAllocationsGiveNaN) {
  const std::vector<int32_t> counts = {58, 65536, 65542};
  const Command includedFiles = includes(scratch_.path(), counts);
  for (const std::string slots : {"", "-DFFTGEN_WORK_SLOTS=0"}) {
    SCOPED_TRACE(slots);
    const Command options = slots.empty() ? Command{} : Command{slots};
    compile(Command{"gcc", "-std=c99", "-O1"} + options + kCheck + includedFiles +
                Command{countList(counts), checkSource("embed_failing_malloc.c"), "-lm", "-o",
                        at("failing").string()},
            at("compile.log"));
    if (HasFatalFailure()) return;
    const std::string output = run({at("failing").string()}, at("run.log"));
    for (int32_t n : counts)
      EXPECT_NE(output.find("N=" + std::to_string(n) + " work="), std::string::npos) << output;
  }
}

// ---------------------------------------------------------------------------
// Threads.

const Command kThreads = {"gcc", "-std=c99", "-D_POSIX_C_SOURCE=200809L", "-O1", "-pthread"};

// The counts that needed 67 KB, 462 KB and 133 KB of stack when their work
// arrays lived there: their first calls (tables made) and later ones in a
// thread of 32 KiB.
TEST_F(EmbedTest, SmallThreadStacksSuffice) {
  const std::vector<int32_t> counts = {4096, 8187, 8192};
  compile(kThreads + kCheck + includes(scratch_.path(), counts) +
              Command{countList(counts), checkSource("embed_threads.c"), "-lm", "-o",
                      at("threads").string()},
          at("compile.log"));
  if (HasFatalFailure()) return;
  const std::string output = run({at("threads").string(), "small", "2"}, at("run.log"));
  for (int32_t n : counts)
    EXPECT_NE(output.find("N=" + std::to_string(n) + " small-stack"), std::string::npos) << output;
}

// Four threads first-calling a count whose work memory is kept (8187 odd,
// 65542 with a chirp; each count's tables with a chirp's kernel made in a
// buffer of their own): none holds a block of work memory while one makes
// the tables, and their results are those of a later call. Once the tables
// are made, four threads at once: their calls allocate no more than a block
// each, not one per call, with the default blocks; with two blocks for four
// threads the others allocate their own and compute the same, as they do
// where a budget of 1 MB keeps two blocks of 8187 (449088 bytes each) and
// one of 65542 (3263296 bytes): no more stay after the rounds.
TEST_F(EmbedTest, ThreadsAllocateNoWorkMemoryPerCall) {
  const std::vector<int32_t> counts = {8187, 65542};
  const Command includedFiles = includes(scratch_.path(), counts);
  for (const std::string slots :
       {"", "-DFFTGEN_WORK_SLOTS=2", "-DFFTGEN_WORK_KEEP_BYTES=1000000"}) {
    SCOPED_TRACE(slots);
    const Command options = slots.empty() ? Command{} : Command{slots};
    compile(kThreads + options + kCheck + includedFiles +
                Command{countList(counts), checkSource("embed_kept_work.c"), "-lm", "-o",
                        at("kept").string()},
            at("compile.log"));
    if (HasFatalFailure()) return;
    const std::string output = run({at("kept").string()}, at("run.log"));
    for (int32_t n : counts) {
      EXPECT_NE(output.find("N=" + std::to_string(n) +
                            " first calls=4 tables' allocations=1 work held meanwhile=0"),
                std::string::npos)
          << output;
      EXPECT_NE(output.find("N=" + std::to_string(n) + " threads=4"), std::string::npos) << output;
      EXPECT_NE(output.find("N=" + std::to_string(n) + " blocks kept="), std::string::npos)
          << output;
    }
    if (slots == "-DFFTGEN_WORK_KEEP_BYTES=1000000") {
      EXPECT_TRUE(output.find("N=8187 blocks kept=1 of at most 2\n") != std::string::npos ||
                  output.find("N=8187 blocks kept=2 of at most 2\n") != std::string::npos)
          << output;
      EXPECT_NE(output.find("N=65542 blocks kept=1 of at most 1\n"), std::string::npos) << output;
    }
  }
}

// Four threads from the start, each on a cache of its own, one of them only
// calling twiddler: the tables are made while the others wait, and nothing
// races. A smooth count and one through the chirp; the atomics of GCC and
// Clang, and C11's (clang without __GNUC__ takes that branch of the file).
class EmbedThreadSanitizerTest : public ::testing::TestWithParam<Compiler> {
 protected:
  ScratchDir scratch_;
};

TEST_P(EmbedThreadSanitizerTest, ThreadsWithCachesOfTheirOwn) {
  const fs::path dir = scratch_.path();
  const std::vector<int32_t> counts = {1000, 8187};
  compile(GetParam().command + Command{"-D_POSIX_C_SOURCE=200809L", "-O1", "-pthread", "-g",
                                       "-fsanitize=thread"} +
              kCheck + includes(dir, counts) +
              Command{countList(counts), checkSource("embed_threads.c"), "-lm", "-o",
                      (dir / "threads").string()},
          dir / "compile.log");
  if (HasFatalFailure()) return;
  const Command command = {(dir / "threads").string(), "shared", "3", "20"};
  const ProcessResult ran = runProcess(command, (dir / "run.log").string());
  const std::string output = readFileBytes(dir / "run.log");
  if (output.find("FATAL: ThreadSanitizer") != std::string::npos)
    GTEST_SKIP() << "ThreadSanitizer cannot run on this kernel's memory layout";
  std::cout << output;
  EXPECT_EQ(ran.exitCode, 0) << output;
  EXPECT_EQ(output.find("ThreadSanitizer"), std::string::npos) << output;
  for (int32_t n : counts)
    EXPECT_NE(output.find("N=" + std::to_string(n) + " shared threads=4"), std::string::npos)
        << output;
}

INSTANTIATE_TEST_SUITE_P(
    Embed, EmbedThreadSanitizerTest,
    ::testing::Values(Compiler{"gcc_builtins", {"gcc", "-std=c99"}},
                      Compiler{"clang_c11_atomics", {"clang", "-std=c11", "-U__GNUC__"}}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Warnings and stack frames, for counts of every shape across the range:
// chirps on the stack (58) and not (65542, 199982), two chirps (10403), odd
// counts (75, 8187), the largest work that stays on the stack (432), the
// largest codelets (646 = 2*17*19, 13718 = 2*19^3), powers of two and the
// largest count.
const std::vector<int32_t> kShapes = {58,   60,   75,    432,   646,   1024,  8187,
                                      8192, 10403, 13718, 65542, 131072, 199982, 200000};

const Compiler kCompilers[] = {
    {"gcc_c99", {"gcc", "-x", "c", "-std=c99"}},
    {"clang_c99", {"clang", "-x", "c", "-std=c99"}},
    {"gxx_cxx17", {"g++", "-x", "c++", "-std=c++17"}},
    {"clangxx_cxx17", {"clang++", "-x", "c++", "-std=c++17"}},
    // The file's branches for compilers that are neither GCC, Clang nor
    // MSVC: C11's atomics, and plain variables before C11.
    {"clang_c11_atomics", {"clang", "-x", "c", "-std=c11", "-U__GNUC__"}},
    {"clang_c99_plain", {"clang", "-x", "c", "-std=c99", "-U__GNUC__"}},
};

class EmbedWarningTest : public ::testing::TestWithParam<Compiler> {
 protected:
  ScratchDir scratch_;
};

TEST_P(EmbedWarningTest, NoWarningUnderShadowAndPedantic) {
  for (int32_t n : kShapes) {
    SCOPED_TRACE(n);
    const fs::path source = writeSource(scratch_.path(), n);
    compile(GetParam().command + kStrict + Command{"-fsyntax-only", source.string()},
            scratch_.path() / ("warnings_" + std::to_string(n) + ".log"));
  }
  // The float files' vector macros and types, of a few of the shapes.
  for (int32_t n : {60, 1024, 65542}) {
    SCOPED_TRACE("float " + std::to_string(n));
    const fs::path source = writeSource(scratch_.path(), n, OutputStyle::kFastFloat);
    compile(GetParam().command + kStrict + Command{"-fsyntax-only", source.string()},
            scratch_.path() / ("warnings_" + std::to_string(n) + "f.log"));
  }
}

INSTANTIATE_TEST_SUITE_P(Embed, EmbedWarningTest, ::testing::ValuesIn(kCompilers),
                         [](const auto& info) { return info.param.name; });

// After two files of a unit and the float files of their counts, only the
// size macros, the paths and widths and the guards of what stays declared
// are defined; every other macro of the files ended with them.
TEST_P(EmbedWarningTest, OnlyTheListedMacrosOutliveTheFile) {
  const fs::path dir = scratch_.path();
  const fs::path unit = dir / "unit.c";
  writeFileBytes(unit, "int fftgenUnit;\n");
  const fs::path log = dir / "macros.txt";
  const ProcessResult ran =
      runProcess(GetParam().command + includes(dir, {60, 106}) +
                     includes(dir, {60, 106}, OutputStyle::kFastFloat) +
                     Command{"-dM", "-E", unit.string()},
                 log.string());
  ASSERT_EQ(ran.exitCode, 0) << readFileBytes(log);
  const std::vector<std::string> allowed = {
      "FFT60_WORK_BYTES",        "FFT106_WORK_BYTES",         "FFTGEN_COMPLEX_DEFINED",
      "FFTGEN_TWIDDLER_DEFINED", "FFTGEN_C_TWIDDLER_DEFINED", "FFTGEN_VECTOR_TYPES_DEFINED",
      "FFTV_PATH",               "FFTV_W",                    "FFT60f_WORK_BYTES",
      "FFT106f_WORK_BYTES",      "FFTGEN_COMPLEXF_DEFINED",   "FFTGEN_TWIDDLERF_DEFINED",
      "FFTGEN_C_TWIDDLERF_DEFINED", "FFTGEN_VECTORF_TYPES_DEFINED", "FFTVF_PATH", "FFTVF_W"};
  std::istringstream lines(readFileBytes(log));
  std::string line;
  std::vector<std::string> outliving;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string define, name;
    fields >> define >> name;
    name = name.substr(0, name.find('('));
    if (name.rfind("FFT", 0) == 0) outliving.push_back(name);
  }
  for (const std::string& name : outliving)
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), name), allowed.end()) << name;
  for (const char* size : {"FFT60_WORK_BYTES", "FFT106_WORK_BYTES", "FFT60f_WORK_BYTES",
                           "FFT106f_WORK_BYTES"})
    EXPECT_NE(std::find(outliving.begin(), outliving.end(), size), outliving.end()) << size;
}

// A compiler older than C99 or C++11 meets one error, which says so.
TEST_F(EmbedTest, OlderStandardsMeetOneError) {
  const Command old[] = {{"gcc", "-x", "c", "-std=c89", "-pedantic"},
                         {"g++", "-x", "c++", "-std=c++98"},
                         {"clang", "-x", "c", "-std=c89"},
                         {"clang++", "-x", "c++", "-std=c++03"}};
  const fs::path source = writeSource(scratch_.path(), 1024);
  for (const Command& compiler : old) {
    const std::string name = compiler[0] + compiler.back();
    SCOPED_TRACE(name);
    const fs::path log = at(name + ".log");
    const ProcessResult ran =
        runProcess(compiler + Command{"-c", source.string(), "-o", at("old.o").string()},
                   log.string());
    const std::string output = readFileBytes(log);
    EXPECT_NE(ran.exitCode, 0) << output;
    long errors = 0;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
      if (line.find("error:") != std::string::npos) {
        ++errors;
        EXPECT_NE(line.find("needs a C99 or C++11 compiler"), std::string::npos) << line;
      }
    EXPECT_EQ(errors, 1) << output;
  }
}

// The frames a compiler reports with -fstack-usage (function name to bytes),
// failing on a frame it cannot bound.
std::map<std::string, long> frames(const fs::path& su) {
  std::map<std::string, long> sizes;
  std::istringstream lines(readFileBytes(su));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string where, bytes, kind;
    std::getline(fields, where, '\t');
    std::getline(fields, bytes, '\t');
    std::getline(fields, kind, '\t');
    const std::string name = where.substr(where.find_last_of(':') + 1);
    EXPECT_TRUE(kind == "static" || kind == "dynamic,bounded") << line;
    sizes[name] = std::stol(bytes);
  }
  return sizes;
}

// The deepest a call of FFT<N>, IFFT<N> or twiddler can go in the file's own
// code: each entry point with the functions it may reach, every one counted
// whole (a function the compiler inlined has no frame of its own).
long deepestCall(const std::map<std::string, long>& sizes, int32_t n) {
  const auto size = [&](const std::string& name) {
    const auto at = sizes.find(name);
    return at == sizes.end() ? 0L : at->second;
  };
  const std::string prefix = "fft" + std::to_string(n);
  const long making = size(prefix + "Ready") + size(prefix + "Make") + size(prefix + "UnitRoot") +
                      size(prefix + "PreciseTransform");
  long deepest = size("twiddler") + size(prefix + "UnitRoot");
  for (const char* direction : {"FFT", "IFFT"}) {
    const std::string entry = direction + std::to_string(n);
    deepest = std::max(deepest, size(entry) + size(entry + "Work") +
                                    size(prefix + (entry[0] == 'F' ? "Forward" : "Inverse")) +
                                    making);
  }
  return deepest;
}

// 16 KiB for a call, less what the C library may take below it (malloc and
// sincosl: a few hundred bytes in glibc).
const long kLargestOwnStack = 16384 - 2048;

class EmbedStackTest : public ::testing::TestWithParam<Compiler> {
 protected:
  ScratchDir scratch_;
};

// At -O2, with the warnings as errors too (some need the optimiser).
TEST_P(EmbedStackTest, EveryCallWithin16KiB) {
  long largest = 0;
  int32_t largestAt = 0;
  for (int32_t n : kShapes) {
    SCOPED_TRACE(n);
    const fs::path source = writeSource(scratch_.path(), n);
    const fs::path object = scratch_.path() / ("FFT" + std::to_string(n) + ".o");
    compile(GetParam().command + Command{"-O2"} + kStrict +
                Command{"-fstack-usage", "-c", source.string(), "-o", object.string()},
            scratch_.path() / ("stack_" + std::to_string(n) + ".log"));
    if (HasFatalFailure()) return;
    fs::path su = object;
    su.replace_extension(".su");
    ASSERT_TRUE(fs::exists(su)) << su;
    const std::map<std::string, long> sizes = frames(su);
    EXPECT_GT(sizes.count("twiddler"), 0u);
    const long deepest = deepestCall(sizes, n);
    EXPECT_LE(deepest, kLargestOwnStack);
    if (deepest > largest) largest = deepest, largestAt = n;
  }
  std::cout << "deepest call: " << largest << " bytes of stack (N=" << largestAt << ")\n";
}

INSTANTIATE_TEST_SUITE_P(Embed, EmbedStackTest, ::testing::Values(kCompilers[0], kCompilers[1]),
                         [](const auto& info) { return info.param.name; });

}  // namespace
