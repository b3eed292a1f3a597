#pragma once
// Expected texts are written as readable UTF-8 and converted here, so a test
// states what the user reads and still compares the exact bytes.

#include <iconv.h>

#include <string>
#include <string_view>

#include <gtest/gtest.h>

inline std::string fromUtf8(const char* codeset, std::string_view utf8) {
  iconv_t cd = iconv_open(codeset, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv has no " << codeset;
    return {};
  }
  std::string in(utf8);
  std::string out(in.size() * 4 + 8, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  size_t inLeft = in.size();
  size_t outLeft = out.size();
  const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  EXPECT_NE(result, static_cast<size_t>(-1)) << "not convertible to " << codeset << ": " << utf8;
  out.resize(out.size() - outLeft);
  return out;
}

/// CP932, not SHIFT_JIS: glibc's SHIFT_JIS maps the wave dash of the range
/// label, among others, elsewhere.
inline std::string cp932(std::string_view utf8) { return fromUtf8("CP932", utf8); }
