/*
 * Chooses Japanese or English from the Windows UI language or, elsewhere, from the first locale
 * variable that holds text.
 */
#include "cli/terminal_language.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#endif

// The character after "ja" must end the language part, so "jav" is English.
TerminalLanguage languageOfLocaleName(std::string_view name) {
  // language[_territory][.codeset][@modifier]
  const bool japanese =
      name.starts_with("ja") && (name.size() == 2 || name[2] == '_' || name[2] == '.' || name[2] == '@');
  return japanese ? TerminalLanguage::kJapanese : TerminalLanguage::kEnglish;
}

TerminalLanguage userLanguage() {
#ifdef _WIN32
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? TerminalLanguage::kJapanese
                                                                   : TerminalLanguage::kEnglish;
#else
  // The first non-empty variable decides alone: LC_ALL=C with LANG=ja_JP.UTF-8 gives English.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return languageOfLocaleName(value);
  }
  return TerminalLanguage::kEnglish;
#endif
}
