/*
 * Checks which of two languages languageOfEnvironment picks for a LANGUAGE list and a locale name,
 * running one table of cases with both strings passed as arguments, so the test sets no
 * environment variables.
 */
#include "cli/terminal_language.h"

#include <string>

#include <gtest/gtest.h>

namespace {

constexpr TerminalLanguage kJapanese = TerminalLanguage::kJapanese;
constexpr TerminalLanguage kEnglish = TerminalLanguage::kEnglish;

// LANGUAGE before the locale, as gettext reads them, but never in the C
// locale.
TEST(TerminalLanguage, LanguageComesBeforeTheLocaleExceptInC) {
  struct Case {
    const char* name;
    const char* languages;
    const char* locale;
    TerminalLanguage expected;
  };
  // For "fr:de:ja:en" the answer comes from ja: fr and de are passed over, and en comes too late.
  // The jam row fails if an entry is matched by its first two letters alone.
  const Case kCases[] = {
      {"the locale alone", "", "ja_JP.UTF-8", kJapanese},
      {"an English locale alone", "", "en_US.UTF-8", kEnglish},
      {"LANGUAGE=ja over an English locale", "ja", "en_US.UTF-8", kJapanese},
      {"LANGUAGE=ja_JP over C.UTF-8", "ja_JP", "C.UTF-8", kJapanese},
      {"LANGUAGE=en over a Japanese locale", "en", "ja_JP.UTF-8", kEnglish},
      {"LANGUAGE=en_GB over a Japanese locale", "en_GB", "ja_JP.UTF-8", kEnglish},
      {"a list: the first of ours decides", "fr:de:ja:en", "en_US.UTF-8", kJapanese},
      {"a list: English first", "fr:en:ja", "ja_JP.UTF-8", kEnglish},
      {"a list without ours: the locale decides", "fr:de", "ja_JP.UTF-8", kJapanese},
      {"empty entries", "::ja", "en_US.UTF-8", kJapanese},
      {"not a language of ours: jam", "jam", "en_US.UTF-8", kEnglish},
      {"ignored in C", "ja", "C", kEnglish},
      {"ignored in POSIX", "ja", "POSIX", kEnglish},
      {"ignored without a locale", "ja", "", kEnglish},
  };
  for (const Case& c : kCases) {
    // Names the row in a failure message, since all rows share one expectation; a mismatch does
    // not stop the later rows.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(languageOfEnvironment(c.languages, c.locale), c.expected);
  }
}

}  // namespace
