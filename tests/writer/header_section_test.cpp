/*
 * Checks the header text that emitHeaderSection produces for a plan, caught in a string through an
 * in-memory OutputFile. One test compares all the bytes for 60 with a golden file, the other looks
 * at single lines for a six-digit count.
 */
#include "writer/header_section.h"

#include <string>

#include <gtest/gtest.h>

#include "support/crlf_lines.h"
#include "support/golden_file.h"
#include "support/plan_for.h"
#include "support/scratch_dir.h"
#include "text/japanese_texts.h"
#include "writer/output_file.h"

namespace {

class HeaderSectionTest : public ScratchDirTest {
 protected:
  std::string headerFor(int32_t n) {
    std::string bytes;
    OutputFile file(bytes);
    emitHeaderSection(file, planFor(n));
    return bytes;
  }
};

TEST_F(HeaderSectionTest, MatchesTheGoldenHeaderFor60) {
  const std::string bytes = headerFor(60);
  EXPECT_TRUE(matchesGoldenFile(bytes, "header60.txt"));

  const std::vector<std::string> lines = splitCrLfLines(bytes);
  EXPECT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines[0].size(), 35u);
  // A carriage return or line feed still inside a line would be one that was not half of a CRLF
  // pair.
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find('\r'), std::string::npos);
    EXPECT_EQ(line.find('\n'), std::string::npos);
  }
}

TEST_F(HeaderSectionTest, CountAppearsInTitleAndPrototypes) {
  const std::vector<std::string> lines = splitCrLfLines(headerFor(200000));
  ASSERT_EQ(lines.size(), 27u);
  // The title is "//", the count and 31 bytes of the tail: 8 + 31 = 39 bytes here, 4 + 31 = 35 for
  // 60.
  EXPECT_EQ(lines[0], "//200000" + std::string(jp::kTitleCommentTail.substr(0, 31)));
  EXPECT_EQ(lines[12], "void FFT200000(COMPLEX*, double*, COMPLEX*);");
  EXPECT_EQ(lines[13], "void IFFT200000(double*, COMPLEX*, COMPLEX*);");
  EXPECT_EQ(lines[14], "");
}

}  // namespace
