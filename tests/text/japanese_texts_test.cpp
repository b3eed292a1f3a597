// Each Japanese text's bytes must be exactly its reading in CP932.

#include <string>

#include <gtest/gtest.h>

#include "support/iconv_text.h"
#include "text/japanese_texts.h"

namespace {

TEST(JapaneseTexts, BytesAreTheReadingInCp932) {
  for (const jp::JapaneseText& text : jp::kJapaneseTexts) {
    SCOPED_TRACE(std::string(text.name));
    EXPECT_EQ(text.bytes, cp932(text.reading));
  }
}

TEST(JapaneseTexts, KnownBytesAndLengths) {
  // Figures the window and the file rely on.
  EXPECT_EQ(jp::kRangeLabel, "(50\x81\x60" "200,000)");
  EXPECT_EQ(jp::kFactorSeparator, "\x81\x40");
  EXPECT_EQ(jp::kDataCountLabel.size(), 8u);
  EXPECT_EQ(jp::kRangeLabel.size(), 13u);
  EXPECT_EQ(jp::kExplanationLabel1.size(), 32u);
  EXPECT_EQ(jp::kExplanationLabel2.size(), 28u);
  EXPECT_EQ(jp::kTitleCommentTail.size(), 32u);
}

}  // namespace
