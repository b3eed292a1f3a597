#include "cli/terminal_charset.h"

#include <langinfo.h>

#include <cerrno>

#include "text/japanese_texts.h"

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Everything the terminal may show: a charset that holds all of these holds
// the tool's Japanese.
const std::string_view kShownTexts[] = {
    jp::kUpperLimitMessage,       jp::kLowerLimitMessage,
    jp::kPrimeMessage,            jp::kSourceFilePrefix,
    jp::kConfirmSuffix,           jp::kConfirmCaption,
    jp::kOverwriteSuffix,         jp::kCreatedSuffix,
    jp::kFactorSeparator,         jp::kHeaderOpenFailedMessage,
    jp::kTransformOpenFailedMessage, jp::kWriteFailedMessage,
};

bool isCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
}

// Converts text; with strict set, returns false at the first character the
// target cannot take, otherwise puts '?' for it and carries on.
bool convert(iconv_t converter, std::string_view text, std::string& out, bool strict) {
  out.clear();
  iconv(converter, nullptr, nullptr, nullptr, nullptr);  // fresh shift state
  std::string in(text);
  char* inPtr = in.data();
  size_t inLeft = in.size();
  std::string chunk(4 * in.size() + 16, '\0');
  while (inLeft > 0) {
    char* outPtr = chunk.data();
    size_t outLeft = chunk.size();
    const size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(chunk.data(), chunk.size() - outLeft);
    if (result != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    if (strict) return false;
    // EILSEQ or EINVAL: skip the whole character so that a trail byte is
    // never shown as the ASCII it resembles.
    const size_t width =
        isCp932LeadByte(static_cast<unsigned char>(*inPtr)) && inLeft >= 2 ? 2 : 1;
    out += '?';
    inPtr += width;
    inLeft -= width;
  }
  char* outPtr = chunk.data();
  size_t outLeft = chunk.size();
  iconv(converter, nullptr, nullptr, &outPtr, &outLeft);  // closing shift sequence
  out.append(chunk.data(), chunk.size() - outLeft);
  return true;
}

bool holdsShownTexts(iconv_t converter) {
  std::string ignored;
  for (std::string_view text : kShownTexts)
    if (!convert(converter, text, ignored, true)) return false;
  return true;
}

}  // namespace

TerminalCharset::TerminalCharset(const std::string& codeset)
    : codeset_(codeset), converter_(iconv_open(codeset.c_str(), "CP932")) {
  if (converter_ != kNoConverter && !holdsShownTexts(converter_)) {
    iconv_close(converter_);
    converter_ = kNoConverter;
  }
  if (converter_ == kNoConverter) {
    codeset_ = "UTF-8";
    converter_ = iconv_open("UTF-8", "CP932");
  }
}

TerminalCharset::~TerminalCharset() {
  if (converter_ != kNoConverter) iconv_close(converter_);
}

std::string TerminalCharset::localeCodeset() { return nl_langinfo(CODESET); }

std::string TerminalCharset::fromCp932(std::string_view text) {
  std::string out;
  if (converter_ == kNoConverter) {
    // No CP932 tables installed: keep the ASCII, which still reads right.
    for (char c : text) out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    return out;
  }
  convert(converter_, text, out, false);
  return out;
}
