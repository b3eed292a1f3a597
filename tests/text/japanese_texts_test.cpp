// Each Japanese text's bytes must be exactly its reading in CP932.

#include <iconv.h>

#include <string>

#include <gtest/gtest.h>

#include "text/japanese_texts.h"

namespace {

std::string toCp932(std::string_view utf8) {
  // CP932, not SHIFT_JIS: glibc's SHIFT_JIS maps the wave dash of the range
  // label elsewhere.
  iconv_t cd = iconv_open("CP932", "UTF-8");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string in(utf8);
  std::string out(in.size() * 2 + 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  size_t inLeft = in.size();
  size_t outLeft = out.size();
  const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  EXPECT_NE(result, static_cast<size_t>(-1)) << "not convertible: " << utf8;
  out.resize(out.size() - outLeft);
  return out;
}

TEST(JapaneseTexts, BytesAreTheReadingInCp932) {
  for (const jp::JapaneseText& text : jp::kJapaneseTexts) {
    SCOPED_TRACE(std::string(text.name));
    EXPECT_EQ(text.bytes, toCp932(text.reading));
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
