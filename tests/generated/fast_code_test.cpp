// The fast style's files, compiled and run: each is built into the same
// harness as the classic files with g++ and clang++ and must reach the
// accuracy of a double-precision transform; each also compiles without a
// word as C99 under gcc and clang.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plan/transform_plan.h"
#include "run_process.h"
#include "writer/fast/fast_source_file.h"
#include "writer/source_file.h"

namespace {

struct Case {
  const char* name;
  int32_t n;
  long comparedBins;  // 0: every bin
  const char* limit;  // relative RMS error every check must stay below
};

// Shapes: small counts, an odd count, powers of two with and without a four,
// the largest count on the stack and the smallest above it, the largest
// codelet primes, prime factors through the chirp convolution (alone, beside
// other stages, two of them, and the smallest count whose complex transform
// is one prime of more than 32768).
const Case kCases[] = {
    {"N60", 60, 0, "1e-15"},          {"N64", 64, 0, "1e-15"},
    {"N75", 75, 0, "1e-15"},          {"N1000", 1000, 0, "1e-15"},
    {"N2048", 2048, 0, "1e-15"},      {"N8192", 8192, 0, "1e-15"},
    {"N8196", 8196, 0, "1e-15"},      {"N10206", 10206, 300, "1e-15"},
    {"N646", 646, 0, "1e-15"},        {"N202", 202, 0, "1e-15"},
    {"N20806", 20806, 300, "1e-15"},  {"N65536", 65536, 300, "1e-15"},
    {"N65542", 65542, 300, "1e-15"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const char* const kCompilers[] = {"g++", "clang++"};

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path writeFastFile(const Case& c, const std::filesystem::path& dir) {
  TransformPlan plan;
  EXPECT_TRUE(buildTransformPlan(plan, c.n));
  const std::filesystem::path source = dir / sourceFileName(plan);
  std::ofstream(source, std::ios::binary) << fastSourceFileText(plan);
  return source;
}

// Runs argv with its output in log; returns the output, failing the test on a
// non-zero exit or, where quiet is asked for, on any output.
std::string run(const std::vector<std::string>& argv, const std::filesystem::path& log,
                bool quiet) {
  std::filesystem::remove(log);
  const ProcessResult result = runProcess(argv, log.string());
  const std::string output = readText(log);
  EXPECT_TRUE(result.started) << "cannot start " << argv.front();
  EXPECT_EQ(result.exitCode, 0) << argv.front() << ":\n" << output;
  if (quiet) {
    EXPECT_EQ(output, "") << argv.front() << " said something";
  }
  return output;
}

class FastCodeTest : public testing::TestWithParam<Case> {};

TEST_P(FastCodeTest, ComputesTheTransformWithEveryCompiler) {
  const Case& c = GetParam();
  const std::filesystem::path dir =
      std::filesystem::path(FFTGEN_GENERATED_WORK_DIR) / ("fast_" + std::string(c.name));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path source = writeFastFile(c, dir);

  for (const char* compiler : kCompilers) {
    SCOPED_TRACE(compiler);
    const std::filesystem::path program = dir / (std::string("harness_") + compiler);
    run({compiler, "-std=c++17", "-O2", "-Wall", "-Wextra", "-pedantic", "-Werror",
         "-DFFTGEN_N=" + std::to_string(c.n), "-DFFTGEN_LIMIT=" + std::string(c.limit),
         "-DFFTGEN_GENERATED_FILE=\"" + source.string() + "\"", FFTGEN_HARNESS_SOURCE, "-o",
         program.string()},
        dir / "compile.log", true);
    std::cout << run({program.string(), std::to_string(c.comparedBins), "1"}, dir / "run.log",
                     false);
  }
  for (const char* compiler : {"gcc", "clang"}) {
    SCOPED_TRACE(compiler);
    run({compiler, "-std=c99", "-O2", "-Wall", "-Wextra", "-pedantic", "-Werror", "-x", "c",
         "-c", source.string(), "-o", (dir / "c99.o").string()},
        dir / "c99.log", true);
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, FastCodeTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
