// The README's example program and CMake project, taken from the README
// itself, built against fftgen's output and run.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "cli/run_fftgen.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// The first fenced block of the language that contains marker.
std::string readmeBlock(const std::string& language, const std::string& marker) {
  const std::string readme = readFileBytes(FFTGEN_README);
  const std::string fence = "```" + language + "\n";
  for (size_t at = readme.find(fence); at != std::string::npos; at = readme.find(fence, at)) {
    at += fence.size();
    const std::string block = readme.substr(at, readme.find("```", at) - at);
    if (block.find(marker) != std::string::npos) return block;
  }
  ADD_FAILURE() << "no " << language << " block with " << marker << " in " << FFTGEN_README;
  return "";
}

// Runs command in the shell with its output in log; true when it succeeded.
bool runShell(const std::string& command, const std::string& log) {
  return std::system((command + " >" + log + " 2>&1").c_str()) == 0;
}

void expectExampleOutput(const std::string& output) {
  const std::string lead = "|X[5]| = 512.0 (n/2 expected), round trip off by ";
  ASSERT_TRUE(output.starts_with(lead)) << output;
  EXPECT_LT(std::stod(output.substr(lead.size())), 1e-9) << output;
}

class ReadmeExample : public ScratchDirTest {
 protected:
  void SetUp() override {
    writeFileBytes("example.cpp", readmeBlock("cpp", "#include \"FFT1024.cpp\""));
  }
};

TEST_F(ReadmeExample, CompilesAgainstTheGeneratedFileAndRuns) {
  const FftgenRun run = runFftgen({"--yes", "1024"});
  ASSERT_EQ(run.status, 0) << run;
  ASSERT_TRUE(runShell(std::string("'") + FFTGEN_CXX_COMPILER + "' -O2 example.cpp -o example",
                       "compile.log"))
      << readFileBytes("compile.log");
  ASSERT_TRUE(runShell("./example", "example.log")) << readFileBytes("example.log");
  expectExampleOutput(readFileBytes("example.log"));
}

TEST_F(ReadmeExample, BuildsWithTheCMakeCustomCommand) {
  writeFileBytes("CMakeLists.txt", readmeBlock("cmake", "add_custom_command"));
  const std::string configure = std::string("cmake -S . -B build -G Ninja -DFFTGEN='") +
                                FFTGEN_EXECUTABLE + "' -DCMAKE_CXX_COMPILER='" +
                                FFTGEN_CXX_COMPILER + "'";
  ASSERT_TRUE(runShell(configure, "configure.log")) << readFileBytes("configure.log");
  ASSERT_TRUE(runShell("cmake --build build", "build.log")) << readFileBytes("build.log");
  EXPECT_TRUE(fs::exists("build/FFT1024.cpp"));
  ASSERT_TRUE(runShell("build/example", "example.log")) << readFileBytes("example.log");
  expectExampleOutput(readFileBytes("example.log"));

  // Building again with the file in place must not stop at the overwrite question.
  fs::remove("build/example");
  ASSERT_TRUE(runShell("touch build/FFT1024.cpp -d 2000-01-01 && cmake --build build",
                       "rebuild.log"))
      << readFileBytes("rebuild.log");
  EXPECT_TRUE(fs::exists("build/example"));
}

}  // namespace
