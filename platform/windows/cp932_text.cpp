#include "platform/windows/cp932_text.h"

#include <windows.h>

namespace {

constexpr UINT kCp932 = 932;

}  // namespace

std::wstring wideFromCp932(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::wstring wide(MultiByteToWideChar(kCp932, 0, text.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(kCp932, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string cp932FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::string bytes(
      WideCharToMultiByte(kCp932, 0, text.data(), size, nullptr, 0, "?", nullptr), '\0');
  WideCharToMultiByte(kCp932, 0, text.data(), size, bytes.data(), static_cast<int>(bytes.size()),
                      "?", nullptr);
  return bytes;
}
