#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/golden_file.h"
#include "support/recorded_messages.h"
#include "support/scratch_dir.h"
#include "text/japanese_texts.h"
#include "writer/forward_transform.h"
#include "writer/header_section.h"
#include "writer/inverse_transform.h"
#include "writer/source_file.h"
#include "function_lines.h"

namespace {

using WriteFunction = bool (*)(const std::string&, const TransformPlan&);

struct Writer {
  const char* name;
  WriteFunction write;
  EmitFunction emit;
  int32_t goldenCount;
  const char* golden;
};

const Writer kWriters[] = {
    {"forward", writeForwardTransform, emitForwardTransform, 60, "forward60.txt"},
    {"inverse", writeInverseTransform, emitInverseTransform, 50, "inverse50.txt"},
};

class TransformWritersTest : public ScratchDirTest {
 protected:
  RecordWriterMessages messages_;
};

TEST_F(TransformWritersTest, MatchTheirGoldenFunctions) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    const std::string name = "FFT" + std::to_string(writer.goldenCount) + ".cpp";
    ASSERT_TRUE(writer.write(name, planFor(writer.goldenCount)));
    EXPECT_TRUE(matchesGoldenFile(readFileBytes(name), writer.golden));
    EXPECT_EQ(emittedText(writer.emit, writer.goldenCount), readFileBytes(name));
  }
  EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(TransformWritersTest, SectionsFollowEachOtherInOrder) {
  const TransformPlan plan = planFor(60);
  ASSERT_TRUE(writeSourceFile(sourceFileName(plan), plan));
  EXPECT_EQ(sourceFileName(plan), "FFT60.cpp");
  const std::string bytes = readFileBytes("FFT60.cpp");
  const std::string header = readFileBytes(std::filesystem::path(FFTGEN_GOLDEN_DIR) / "header60.txt");
  const std::string forward = readFileBytes(std::filesystem::path(FFTGEN_GOLDEN_DIR) / "forward60.txt");
  ASSERT_GE(bytes.size(), header.size() + forward.size());
  EXPECT_EQ(bytes.substr(0, header.size()), header);
  EXPECT_EQ(bytes.substr(header.size(), forward.size()), forward);
  EXPECT_EQ(bytes.substr(header.size() + forward.size()), emittedText(emitInverseTransform, 60));
  EXPECT_EQ(bytes, sourceFileText(plan));
  EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(TransformWritersTest, AppendToWhatIsThere) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    writeFileBytes("FFT60.cpp", "kept\r\n");
    ASSERT_TRUE(writer.write("FFT60.cpp", planFor(60)));
    EXPECT_EQ(readFileBytes("FFT60.cpp"), "kept\r\n" + emittedText(writer.emit, 60));
  }
}

TEST_F(TransformWritersTest, OpenFailureIsShownOnceAndWritesNothing) {
  std::filesystem::create_directory("FFT60.cpp");
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    EXPECT_FALSE(writer.write("FFT60.cpp", planFor(60)));
    EXPECT_FALSE(writer.write("missing/FFT60.cpp", planFor(60)));
  }
  const RecordedMessage openFailed = unownedOkMessage(jp::kTransformOpenFailedMessage);
  EXPECT_EQ(messages_.messages(), std::vector<RecordedMessage>(4, openFailed));
  EXPECT_TRUE(std::filesystem::is_empty("FFT60.cpp"));
  EXPECT_FALSE(std::filesystem::exists("missing"));
}

TEST_F(TransformWritersTest, FailedWriteIsReported) {
  std::filesystem::create_symlink("/dev/full", "FFT60.cpp");
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    EXPECT_FALSE(writer.write("FFT60.cpp", planFor(60)));
  }
  const RecordedMessage writeFailed = unownedOkMessage(jp::kWriteFailedMessage);
  EXPECT_EQ(messages_.messages(), std::vector<RecordedMessage>(2, writeFailed));
}

}  // namespace
