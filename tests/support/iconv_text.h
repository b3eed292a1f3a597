#pragma once
// Expected texts are written as readable UTF-8 and converted here, so a test
// states what the user reads and still compares the exact bytes.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "charset/iconv_converter.h"

inline std::string fromUtf8(const char* codeset, std::string_view utf8) {
  const IconvConverter converter(codeset, "UTF-8");
  if (!converter.valid()) {
    ADD_FAILURE() << "iconv has no " << codeset;
    return {};
  }
  std::string out;
  const bool whole = converter.convert(utf8, out, [](std::string_view, std::string&) {
    return size_t{0};
  });
  EXPECT_TRUE(whole) << "not convertible to " << codeset << ": " << utf8;
  return out;
}

/// CP932, not SHIFT_JIS: glibc's SHIFT_JIS maps the wave dash of the range
/// label, among others, elsewhere.
inline std::string cp932(std::string_view utf8) { return fromUtf8("CP932", utf8); }
