// The files the tool writes, compiled with the system compiler and run: the
// transforms must compute the DFT and its inverse, build without a warning,
// stay right where long has 32 bits, and release what they allocate.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "disk/write_source_file.h"
#include "plan/transform_plan.h"
#include "run_process.h"
#include "support/scratch_dir.h"

namespace {

enum class Build { kNative, kThirtyTwoBit, kUnderValgrind };

struct Case {
  const char* directory;  // under the test's scratch folder; names the case
  int32_t n;
  Build build;
  long comparedBins;    // 0: every bin; large counts compare a random sample
  bool generalInverse;  // also invert a spectrum that is not from real samples
};

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes FFT<N>.cpp, builds it into the harness and runs it.
void checkGeneratedCode(const Case& c) {
  const ScratchDir scratch;
  const std::filesystem::path dir = scratch.path() / c.directory;
  std::filesystem::create_directories(dir);

  TransformPlan plan;
  ASSERT_TRUE(buildTransformPlan(plan, c.n));
  const std::filesystem::path source = dir / sourceFileName(plan);
  ASSERT_TRUE(writeSourceFile(source.string(), plan));

  const std::filesystem::path program = dir / "transform_harness";
  std::vector<std::string> compile = {FFTGEN_CXX_COMPILER, "-std=c++20", "-O2", "-g",
                                      "-Wall", "-Wextra", "-Werror"};
  if (c.build == Build::kThirtyTwoBit) compile.push_back("-m32");
  compile.insert(compile.end(),
                 {"-DFFTGEN_N=" + std::to_string(c.n),
                  "-DFFTGEN_GENERATED_FILE=\"" + source.string() + "\"", FFTGEN_HARNESS_SOURCE,
                  "-o", program.string()});
  const std::filesystem::path compileLog = dir / "compile.log";
  const ProcessResult built = runProcess(compile, compileLog.string());
  ASSERT_TRUE(built.started) << "cannot start " << FFTGEN_CXX_COMPILER;
  ASSERT_EQ(built.exitCode, 0)
      << readText(compileLog)
      << (c.build == Build::kThirtyTwoBit
              ? "\nthe -m32 build needs g++-multilib (scripts/packages.txt lists it)"
              : "");
  EXPECT_EQ(readText(compileLog), "") << "the compiler said something";

  std::vector<std::string> run;
  if (c.build == Build::kUnderValgrind)
    run = {"valgrind", "--leak-check=full", "--error-exitcode=1"};
  run.insert(run.end(), {program.string(), std::to_string(c.comparedBins),
                         c.generalInverse ? "1" : "0"});
  const std::filesystem::path runLog = dir / "run.log";
  const ProcessResult ran = runProcess(run, runLog.string());
  const std::string output = readText(runLog);
  std::cout << output;
  ASSERT_TRUE(ran.started) << "cannot start " << run.front()
                           << (c.build == Build::kUnderValgrind
                                   ? " (scripts/packages.txt lists valgrind)"
                                   : "");
  EXPECT_EQ(ran.exitCode, 0) << output;
  if (c.build == Build::kThirtyTwoBit) {
    EXPECT_NE(output.find("long=32 bits"), std::string::npos) << output;
  }
  if (c.build == Build::kUnderValgrind) {
    EXPECT_NE(output.find("All heap blocks were freed"), std::string::npos) << output;
  }
}

// One ctest test per count, so that they run side by side. The harness
// compares every bin up to 4096 points and 300 random bins above. 65542 is the
// smallest count whose twiddle index passes 2^31-1; its stage 0 sums 32771
// terms per point, so it runs one forward and one inverse only.
const Case kCases[] = {
    {"N50", 50, Build::kNative, 0, true},
    {"N51", 51, Build::kNative, 0, true},
    {"N60", 60, Build::kNative, 0, true},
    {"N64", 64, Build::kNative, 0, true},
    {"N75", 75, Build::kNative, 0, true},
    {"N1000", 1000, Build::kNative, 0, true},
    {"N4096", 4096, Build::kNative, 0, true},
    {"N131072", 131072, Build::kNative, 300, true},
    {"N196608", 196608, Build::kNative, 300, true},
    {"N200000", 200000, Build::kNative, 300, true},
    {"N65542", 65542, Build::kNative, 300, false},
    {"N65542With32BitLong", 65542, Build::kThirtyTwoBit, 300, false},
    {"N1000ReleasesWhatItAllocates", 1000, Build::kUnderValgrind, 0, true},
};

// ctest names each case by this: Counts/GeneratedCodeTest.BuildsAndRuns/N50.
void PrintTo(const Case& c, std::ostream* out) { *out << c.directory; }

class GeneratedCodeTest : public testing::TestWithParam<Case> {};

TEST_P(GeneratedCodeTest, BuildsAndRuns) { checkGeneratedCode(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Counts, GeneratedCodeTest, testing::ValuesIn(kCases));

}  // namespace
