/*
 * Compares the generated transform functions with golden files, then writes the whole source file
 * for 60 and cuts it into its sections: header, forward function, inverse function.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "disk/write_source_file.h"
#include "support/golden_file.h"
#include "support/scratch_dir.h"
#include "writer/forward_transform.h"
#include "writer/inverse_transform.h"
#include "function_lines.h"

namespace {

struct Writer {
  const char* name;
  EmitFunction emit;
  int32_t goldenCount;
  const char* golden;
};

const Writer kWriters[] = {
    {"forward", emitForwardTransform, 60, "forward60.txt"},
    {"inverse", emitInverseTransform, 50, "inverse50.txt"},
};

class TransformWritersTest : public ScratchDirTest {};

TEST_F(TransformWritersTest, MatchTheirGoldenFunctions) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    EXPECT_TRUE(matchesGoldenFile(emittedText(writer.emit, writer.goldenCount), writer.golden));
  }
}

TEST_F(TransformWritersTest, SectionsFollowEachOtherInOrder) {
  const TransformPlan plan = planFor(60);
  const WriteResult written = writeSourceFile(sourceFileName(plan), plan);
  ASSERT_TRUE(written) << written.message;
  EXPECT_EQ(written.message, "");
  EXPECT_EQ(sourceFileName(plan), "FFT60.cpp");
  const std::string bytes = readFileBytes("FFT60.cpp");
  const std::string header = readFileBytes(std::filesystem::path(FFTGEN_GOLDEN_DIR) / "header60.txt");
  const std::string forward = readFileBytes(std::filesystem::path(FFTGEN_GOLDEN_DIR) / "forward60.txt");
  // substr throws when it starts past the end, so a file that is too short has to stop the test
  // here.
  ASSERT_GE(bytes.size(), header.size() + forward.size());
  EXPECT_EQ(bytes.substr(0, header.size()), header);
  EXPECT_EQ(bytes.substr(header.size(), forward.size()), forward);
  // The inverse golden is for 50, so at 60 the emitter's own output is the measure. Taking all
  // that remains also shows that nothing follows the inverse function.
  EXPECT_EQ(bytes.substr(header.size() + forward.size()), emittedText(emitInverseTransform, 60));
  EXPECT_EQ(bytes, sourceFileText(plan));
}

}  // namespace
