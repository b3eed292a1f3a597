#include "cli/terminal_charset.h"

#include <langinfo.h>

#include "cli/terminal_shown_texts.h"
#include "text/cp932.h"

namespace {

// Converts text; with strict set, returns false at the first character the
// target cannot take, otherwise puts '?' for it and carries on.
bool convert(const IconvConverter& converter, std::string_view text, std::string& out,
             bool strict) {
  return converter.convert(text, out, [strict](std::string_view rest, std::string& shown) {
    if (strict) return size_t{0};
    // Skip the whole character, so that a trail byte is never shown as the
    // ASCII it resembles.
    shown += '?';
    return isCp932LeadByte(static_cast<unsigned char>(rest[0])) && rest.size() >= 2 ? size_t{2}
                                                                                     : size_t{1};
  });
}

bool holdsShownTexts(const IconvConverter& converter) {
  std::string ignored;
  for (std::string_view text : kTerminalShownTexts)
    if (!convert(converter, text, ignored, true)) return false;
  return true;
}

}  // namespace

TerminalCharset::TerminalCharset(const std::string& codeset) : codeset_(codeset) {
  converter_.emplace(codeset_.c_str(), "CP932");
  if (!converter_->valid() || !holdsShownTexts(*converter_)) {
    codeset_ = "UTF-8";
    converter_.emplace("UTF-8", "CP932");
  }
}

std::string TerminalCharset::localeCodeset() { return nl_langinfo(CODESET); }

std::string TerminalCharset::fromCp932(std::string_view text) {
  std::string out;
  if (!converter_->valid()) {
    // No CP932 tables installed: keep the ASCII, which still reads right.
    for (char c : text) out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    return out;
  }
  convert(*converter_, text, out, false);
  return out;
}
