#pragma once
// CP932 texts converted for the terminal: the locale's charset when it can
// show the tool's Japanese, UTF-8 otherwise (the C locale of a fresh machine).

#include <optional>
#include <string>
#include <string_view>

#ifndef _WIN32
#include "charset/iconv_converter.h"
#endif

class TerminalCharset {
 public:
  /// Converts to codeset; falls back to UTF-8 when codeset is unknown to
  /// the system or cannot hold the tool's messages.
  explicit TerminalCharset(const std::string& codeset);
  TerminalCharset(const TerminalCharset&) = delete;
  TerminalCharset& operator=(const TerminalCharset&) = delete;

  /// The charset of the current LC_CTYPE locale (setlocale must come first);
  /// on Windows the console's code page ("CP932", "UTF-8", ...).
  static std::string localeCodeset();

  /// The charset the terminal gets.
  const std::string& codeset() const { return codeset_; }
#ifdef _WIN32
  /// That charset's code page.
  unsigned codePage() const { return codePage_; }
#endif

  /// text in the terminal's charset; bytes that cannot be converted become
  /// '?', so a conversion never fails.
  std::string fromCp932(std::string_view text);

 private:
  std::string codeset_;
#ifdef _WIN32
  unsigned codePage_;  // terminal_charset_windows.cpp
#else
  std::optional<IconvConverter> converter_;  // not valid when not even UTF-8 is available
#endif
};
