// The one iconv loop and the CP932 lead-byte test.

#include <string>

#include <gtest/gtest.h>

#include "charset/iconv_converter.h"
#include "text/cp932.h"

namespace {

// Failure handler for the converter: it appends the replacement and returns how many input bytes
// to skip. Skipping one byte of the pair 85 40 leaves 40, an ordinary @, so 6, 85 40, 0 becomes
// 6?@0.
size_t questionMark(std::string_view, std::string& out) {
  out += '?';
  return 1;
}

TEST(IconvConverter, ConvertsWholeTextsReplacesOrStopsAtWhatItCannotTake) {
  const std::string kana3000 = [] {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "\x83\x41";  // ア, far more than one chunk
    return text;
  }();
  struct Case {
    const char* name;
    const char* to;
    std::string cp932;
    bool stopAtFailure;
    bool whole;
    std::string expected;
  };
  // ISO-2022-JP switches character sets with escape sequences. The text must end with the one that
  // returns to ASCII, which iconv emits only when it is asked to reset its state after the last
  // input.
  const Case kCases[] = {
      {"ASCII", "UTF-8", "FFT60", false, true, "FFT60"},
      {"longer than a chunk", "UTF-8", kana3000, false, true,
       [] {
         std::string utf8;
         for (int i = 0; i < 1000; ++i) utf8 += "\xe3\x82\xa2";
         return utf8;
       }()},
      {"no character, replaced", "UTF-8", "6\x85\x40" "0", false, true, "6?@0"},
      {"half a character at the end, replaced", "UTF-8", "60\x82", false, true, "60?"},
      {"not in the target, stops", "ISO-8859-1", "6\x83\x41", true, false, "6"},
      {"a shifting target is shifted back at the end", "ISO-2022-JP", "\x83\x41", false, true,
       "\x1b$B%\"\x1b(B"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The target comes first and the source second, the same order as in iconv_open.
    const IconvConverter converter(c.to, "CP932");
    ASSERT_TRUE(converter.valid());
    std::string out = "old";
    // A handler that returns 0 skips nothing and ends the conversion: the result is false, and the
    // output keeps what was converted so far, here the 6.
    const bool whole = c.stopAtFailure
                           ? converter.convert(c.cp932, out,
                                               [](std::string_view, std::string&) { return size_t{0}; })
                           : converter.convert(c.cp932, out, questionMark);
    EXPECT_EQ(whole, c.whole);
    EXPECT_EQ(out, c.expected);
  }
  // An unknown charset is reported through valid(), so callers have to ask before they convert.
  EXPECT_FALSE(IconvConverter("NO-SUCH-CHARSET", "CP932").valid());
}

TEST(Cp932, LeadBytesAreTheTwoRangesAndHalfWidthKanaIsSingle) {
  struct Case {
    unsigned char byte;
    bool lead;
  };
  // The bytes sit on both sides of each edge: lead bytes run from 81 to 9F and from E0 to FC, and
  // A0 to DF between them stand alone.
  const Case kCases[] = {{0x40, false}, {0x80, false}, {0x81, true},  {0x9F, true},
                         {0xA0, false}, {0xB1, false}, {0xDF, false}, {0xE0, true},
                         {0xFC, true},  {0xFD, false}};  // 0xB1: half-width ア
  for (const Case& c : kCases) EXPECT_EQ(isCp932LeadByte(c.byte), c.lead) << int{c.byte};
}

}  // namespace
