/*
 * Chooses Japanese or English for the user: on Windows from the UI language, elsewhere from the
 * first locale variable that is set, weighed with the LANGUAGE list.
 */
#include "cli/terminal_language.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#endif

// "ja" must be the whole language part, so "ja_JP.UTF-8" matches and "jam" does not; the size test
// comes first to keep name[2] in range.
TerminalLanguage languageOfLocaleName(std::string_view name) {
  // language[_territory][.codeset][@modifier]
  const bool japanese =
      name.starts_with("ja") && (name.size() == 2 || name[2] == '_' || name[2] == '.' || name[2] == '@');
  return japanese ? TerminalLanguage::kJapanese : TerminalLanguage::kEnglish;
}

TerminalLanguage languageOfEnvironment(std::string_view languages, std::string_view locale) {
  // A C or POSIX locale overrides the list, even "ja".
  if (locale.empty() || locale == "C" || locale == "POSIX") return TerminalLanguage::kEnglish;
  for (size_t at = 0; at <= languages.size();) {
    const size_t end = std::min(languages.find(':', at), languages.size());
    const std::string_view entry = languages.substr(at, end - at);
    // After the last entry this passes size() and ends the loop.
    at = end + 1;
    if (languageOfLocaleName(entry) == TerminalLanguage::kJapanese)
      return TerminalLanguage::kJapanese;
    // English ends the search, so "en:ja" is English, while "fr:ja" skips fr and gives Japanese.
    if (entry == "en" || entry.starts_with("en_") || entry.starts_with("en.") ||
        entry.starts_with("en@"))
      return TerminalLanguage::kEnglish;
  }
  return languageOfLocaleName(locale);
}

TerminalLanguage userLanguage() {
#ifdef _WIN32
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? TerminalLanguage::kJapanese
                                                                   : TerminalLanguage::kEnglish;
#else
  const char* locale = "";
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset.
    if (value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  const char* languages = std::getenv("LANGUAGE");
  return languageOfEnvironment(languages != nullptr ? languages : "", locale);
#endif
}
