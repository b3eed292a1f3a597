#include "writer/header_section.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/crlf_lines.h"
#include "support/golden_file.h"
#include "support/plan_for.h"
#include "support/recorded_messages.h"
#include "support/scratch_dir.h"
#include "text/japanese_texts.h"

namespace {

class HeaderSectionTest : public ScratchDirTest {
 protected:
  RecordWriterMessages messages_;
};

TEST_F(HeaderSectionTest, MatchesTheGoldenHeaderFor60) {
  ASSERT_TRUE(writeHeaderSection("FFT60.cpp", planFor(60)));
  const std::string bytes = readFileBytes("FFT60.cpp");
  EXPECT_TRUE(matchesGoldenFile(bytes, "header60.txt"));

  const std::vector<std::string> lines = splitCrLfLines(bytes);
  EXPECT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines[0].size(), 35u);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find('\r'), std::string::npos);
    EXPECT_EQ(line.find('\n'), std::string::npos);
  }
  EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(HeaderSectionTest, CountAppearsInTitleAndPrototypes) {
  ASSERT_TRUE(writeHeaderSection("FFT200000.cpp", planFor(200000)));
  const std::vector<std::string> lines = splitCrLfLines(readFileBytes("FFT200000.cpp"));
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines[0], "//200000" + std::string(jp::kTitleCommentTail.substr(0, 31)));
  EXPECT_EQ(lines[12], "void FFT200000(COMPLEX*, double*, COMPLEX*);");
  EXPECT_EQ(lines[13], "void IFFT200000(double*, COMPLEX*, COMPLEX*);");
  EXPECT_EQ(lines[14], "");
}

TEST_F(HeaderSectionTest, EmptiesAnExistingFileFirst) {
  writeFileBytes("FFT60.cpp", std::string(100000, 'x'));
  ASSERT_TRUE(writeHeaderSection("FFT60.cpp", planFor(60)));
  EXPECT_TRUE(matchesGoldenFile(readFileBytes("FFT60.cpp"), "header60.txt"));
}

TEST_F(HeaderSectionTest, OpenFailureIsShownOnceAndTouchesNothing) {
  std::filesystem::create_directory("FFT60.cpp");
  writeFileBytes("FFT60.cpp/keep", "kept");
  EXPECT_FALSE(writeHeaderSection("FFT60.cpp", planFor(60)));
  EXPECT_FALSE(writeHeaderSection("missing/FFT60.cpp", planFor(60)));
  const RecordedMessage openFailed = unownedOkMessage(jp::kHeaderOpenFailedMessage);
  EXPECT_EQ(messages_.messages(), (std::vector<RecordedMessage>{openFailed, openFailed}));
  EXPECT_EQ(readFileBytes("FFT60.cpp/keep"), "kept");
  EXPECT_FALSE(std::filesystem::exists("missing"));
}

TEST_F(HeaderSectionTest, ReadOnlyFileIsLeftAsItWas) {
  if (runningAsRoot()) GTEST_SKIP() << "root writes read-only files";
  writeFileBytes("FFT60.cpp", "old");
  std::filesystem::permissions("FFT60.cpp", std::filesystem::perms::owner_read);
  EXPECT_FALSE(writeHeaderSection("FFT60.cpp", planFor(60)));
  EXPECT_EQ(messages_.messages(),
            (std::vector<RecordedMessage>{unownedOkMessage(jp::kHeaderOpenFailedMessage)}));
  EXPECT_EQ(readFileBytes("FFT60.cpp"), "old");
}

TEST_F(HeaderSectionTest, FailedWriteIsReportedNotHidden) {
  std::filesystem::create_symlink("/dev/full", "FFT60.cpp");
  EXPECT_FALSE(writeHeaderSection("FFT60.cpp", planFor(60)));
  EXPECT_EQ(messages_.messages(),
            (std::vector<RecordedMessage>{unownedOkMessage(jp::kWriteFailedMessage)}));
}

}  // namespace
