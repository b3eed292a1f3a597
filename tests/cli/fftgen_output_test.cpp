// What fftgen writes is what the library writes, and a file that cannot be
// written is reported, never announced as created.

#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "cli/run_fftgen.h"
#include "cli/terminal_texts.h"
#include "disk/write_source_file.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Compares files written by the fftgen program with what the library produces for the same count,
// in the default and the fast style, then checks the report when the target cannot be written. A
// plan from buildTransformPlan is the input for both writeSourceFile and sourceFileText.
class FftgenOutput : public ScratchDirTest {};

TEST_F(FftgenOutput, BytesEqualTheLibrarysForTheSameCount) {
  // Both writers use the same file name, so the library's copy needs a separate directory.
  fs::create_directory("library");
  for (int32_t n : {50, 60, 64, 75, 1000, 65542, 131072, 196608, 199982, 200000}) {
    SCOPED_TRACE(n);
    const std::string name = "FFT" + std::to_string(n) + ".cpp";
    const FftgenRun run = runFftgen({"-q", "-y", std::to_string(n)});
    ASSERT_EQ(run.status, 0) << run;

    TransformPlan plan;
    ASSERT_TRUE(buildTransformPlan(plan, n));
    ASSERT_TRUE(writeSourceFile("library/" + name, plan));
    const std::string written = readFileBytes(name);
    EXPECT_EQ(written, readFileBytes("library/" + name));
    // Checks the text built in memory too, so an error shared by both files on disk would still
    // show.
    EXPECT_EQ(written, sourceFileText(plan));
  }
}

TEST_F(FftgenOutput, FastWritesTheFastStyleOfTheSameCount) {
  for (int32_t n : {60, 65542}) {
    SCOPED_TRACE(n);
    const FftgenRun run = runFftgen({"--fast", "-q", "-y", std::to_string(n)});
    ASSERT_EQ(run.status, 0) << run;
    TransformPlan plan;
    ASSERT_TRUE(buildTransformPlan(plan, n));
    EXPECT_EQ(readFileBytes("FFT" + std::to_string(n) + ".cpp"),
              sourceFileText(plan, OutputStyle::kFast));
  }
}

TEST_F(FftgenOutput, ReportsWriterFailuresAndClaimsNoSuccess) {
  struct Case {
    const char* name;
    void (*arrange)();
    std::string err;
  };
  // The lambdas capture nothing, which lets them convert to the plain function pointer in arrange.
  const Case kCases[] = {
      {"a directory where the file should be", [] { fs::create_directory("FFT60.cpp"); },
       shown::failure("FFT60.cpp", EISDIR)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    const FftgenRun run = runFftgen({"--yes", "60"});
    // Even with --yes a directory cannot be replaced by a file; status 4 marks the failed write.
    EXPECT_EQ(run.status, 4) << run;
    EXPECT_EQ(run.out, "");  // no factors of a count whose file fails
    EXPECT_EQ(run.err, c.err);
    // remove_all also deletes a directory with contents, freeing the name for a further row.
    fs::remove_all("FFT60.cpp");
  }
}

}  // namespace
