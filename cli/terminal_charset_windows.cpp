// The terminal's charset on Windows: the console's code page when it holds
// the tool's Japanese (932 on a Japanese system), UTF-8 otherwise. Texts go
// CP932 -> UTF-16 -> the code page.

#include <windows.h>

#include <cstdlib>

#include "cli/terminal_charset.h"
#include "cli/terminal_shown_texts.h"
#include "platform/windows/cp932_text.h"

namespace {

// "CP932" -> 932, "UTF-8" -> 65001; 0 for a name that is neither.
UINT codePageNamed(const std::string& codeset) {
  if (codeset == "UTF-8") return CP_UTF8;
  if (codeset.size() > 2 && codeset.compare(0, 2, "CP") == 0)
    return static_cast<UINT>(std::strtoul(codeset.c_str() + 2, nullptr, 10));
  return 0;
}

// Whether every shown text reaches codePage unchanged.
bool holdsShownTexts(UINT codePage) {
  for (std::string_view text : kTerminalShownTexts) {
    const std::wstring wide = wideFromCp932(text);
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(),
                                         static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                         &usedDefault);
    if (size <= 0 || usedDefault) return false;
  }
  return true;
}

}  // namespace

TerminalCharset::TerminalCharset(const std::string& codeset)
    : codeset_(codeset), codePage_(codePageNamed(codeset)) {
  if (codePage_ != CP_UTF8 &&
      (codePage_ == 0 || !IsValidCodePage(codePage_) || !holdsShownTexts(codePage_))) {
    codeset_ = "UTF-8";
    codePage_ = CP_UTF8;
  }
}

std::string TerminalCharset::localeCodeset() {
  // No console (output to a file from a program without one): the ANSI code page.
  UINT codePage = GetConsoleOutputCP();
  if (codePage == 0) codePage = GetACP();
  return codePage == CP_UTF8 ? "UTF-8" : "CP" + std::to_string(codePage);
}

std::string TerminalCharset::fromCp932(std::string_view text) {
  // UTF-8 takes no default character; every other code page puts '?'.
  return codePageFromWide(codePage_, wideFromCp932(text), codePage_ == CP_UTF8 ? nullptr : "?");
}
