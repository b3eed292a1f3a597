#pragma once
// Which language the terminal form speaks: the tool's documented Japanese
// texts for a Japanese user, English for everyone else.

#include <string_view>

enum class TerminalLanguage { kEnglish, kJapanese };

/// Japanese for a locale name of the language ja ("ja", "ja_JP.UTF-8",
/// "ja_JP.eucJP@euro"), English for any other, "C" and "" included.
TerminalLanguage languageOfLocaleName(std::string_view name);

/// The user's language. On Windows the user's UI language; elsewhere the
/// locale of messages as setlocale picks it: the first of LC_ALL,
/// LC_MESSAGES and LANG that is set and not empty, whether or not that
/// locale is installed (the texts then reach the terminal in UTF-8).
TerminalLanguage userLanguage();
