#pragma once
// Which language the terminal form speaks: the tool's documented Japanese
// texts for a Japanese user, English for everyone else.

#include <string_view>

enum class TerminalLanguage { kEnglish, kJapanese };

/// Japanese for a locale name of the language ja ("ja", "ja_JP.UTF-8",
/// "ja_JP.eucJP@euro"), English for any other, "C" and "" included.
TerminalLanguage languageOfLocaleName(std::string_view name);

/// The language gettext would pick from LANGUAGE (a colon-separated list,
/// empty when unset) and the locale of messages (empty when unset): the list
/// is ignored where the locale is C or POSIX; otherwise its first entry of
/// the language ja or en decides, since the tool has those two; without one
/// the locale decides.
TerminalLanguage languageOfEnvironment(std::string_view languages, std::string_view locale);

/// The user's language. On Windows the user's UI language; elsewhere as
/// gettext picks it, LANGUAGE first, with the locale of messages as
/// setlocale picks it: the first of LC_ALL, LC_MESSAGES and LANG that is set
/// and not empty, whether or not that locale is installed (the texts then
/// reach the terminal in UTF-8).
TerminalLanguage userLanguage();
