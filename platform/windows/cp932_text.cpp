/*
 * Converts between a code page and UTF-16 with two Windows calls each way: the first measures, the
 * second fills a string of that size. Lengths are passed explicitly, so the input needs no ending
 * zero and the result counts none.
 */
#include "platform/windows/cp932_text.h"

#include <windows.h>

namespace {

constexpr UINT kCp932 = 932;

}  // namespace

std::wstring wideFromCodePage(unsigned codePage, std::string_view text) {
  // The Windows call treats a length of 0 as an error, so empty text returns before it.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::wstring wide(MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string codePageFromWide(unsigned codePage, std::wstring_view text, const char* fallback) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::string bytes(
      WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, fallback, nullptr), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(), static_cast<int>(bytes.size()),
                      fallback, nullptr);
  return bytes;
}

std::wstring wideFromCp932(std::string_view text) { return wideFromCodePage(kCp932, text); }

std::string cp932FromWide(std::wstring_view text) { return codePageFromWide(kCp932, text, "?"); }
