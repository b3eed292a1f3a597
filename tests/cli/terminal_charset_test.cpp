/*
 * Checks how CP932 message bytes are turned into the charset of a terminal. Each test builds a
 * TerminalCharset from a charset name, and most first look at codeset(), which reports the charset
 * really in use: the one asked for, or UTF-8 instead. They then compare fromCp932's result byte
 * for byte, with "?" expected for what cannot be converted.
 */
#include "cli/terminal_charset.h"

#include <string>

#include <gtest/gtest.h>

#include "support/iconv_text.h"
#include "text/japanese_texts.h"

namespace {

TEST(TerminalCharset, ConvertsEveryTextToUtf8) {
  TerminalCharset charset("UTF-8");
  EXPECT_EQ(charset.codeset(), "UTF-8");
  for (const jp::JapaneseText& text : jp::kJapaneseTexts) {
    SCOPED_TRACE(std::string(text.name));
    EXPECT_EQ(charset.fromCp932(text.bytes), text.reading);
  }
}

TEST(TerminalCharset, KeepsACharsetThatHoldsJapanese) {
  for (const char* codeset : {"EUC-JP", "CP932"}) {
    SCOPED_TRACE(codeset);
    TerminalCharset charset(codeset);
    EXPECT_EQ(charset.codeset(), codeset);
    for (std::string_view text :
         {jp::kLowerLimitMessage, jp::kPrimeMessage, jp::kWriteFailedMessage}) {
      // The expected bytes go through UTF-8 and then iconv, so this check relies on the UTF-8
      // conversion tested above.
      const std::string reading = TerminalCharset("UTF-8").fromCp932(text);
      EXPECT_EQ(charset.fromCp932(text), fromUtf8(codeset, reading));
    }
  }
}

TEST(TerminalCharset, FallsBackToUtf8WhereJapaneseCannotBeShown) {
  // The C locale's charset, a Western one, and one iconv does not know.
  for (const char* codeset : {"ANSI_X3.4-1968", "ISO-8859-1", "NO-SUCH-CHARSET", ""}) {
    SCOPED_TRACE(codeset);
    TerminalCharset charset(codeset);
    EXPECT_EQ(charset.codeset(), "UTF-8");
    EXPECT_EQ(charset.fromCp932(jp::kUpperLimitMessage), "データ数の上限は200000です。");
  }
}

TEST(TerminalCharset, MarksBytesItCannotConvert) {
  struct Case {
    const char* name;
    std::string cp932;
    std::string utf8;
  };
  // One "?" stands for a whole bad character, not for each byte: 0x40 alone would be "@", but
  // after the lead byte 0x85 it is swallowed with it.
  const Case kCases[] = {
      {"lone lead byte at the end", "FFT\x83", "FFT?"},
      {"unassigned double byte keeps its ASCII-looking trail hidden", "a\x85\x40z", "a?z"},
      {"undefined single byte", "a\xa0z", "a?z"},
      {"zero-length text", "", ""},
      {"long text", std::string(5000, 'x') + "\x81\x40", std::string(5000, 'x') + "\u3000"},
  };
  TerminalCharset charset("UTF-8");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(charset.fromCp932(c.cp932), c.utf8);
  }
}

TEST(TerminalCharset, MarksWhatTheTerminalCharsetLacks) {
  // EUC-JP holds the messages but not every CP932 extension, such as the
  // circled digit one.
  TerminalCharset charset("EUC-JP");
  // After a fallback to UTF-8 the next check would say nothing about EUC-JP, so stop here.
  ASSERT_EQ(charset.codeset(), "EUC-JP");
  EXPECT_EQ(charset.fromCp932("a\x87\x40z"), "a?z");
}

}  // namespace
