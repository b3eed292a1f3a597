#pragma once
// A charset conversion through iconv(3), with the one loop that every
// conversion of the tool runs; what stands for input the target cannot take
// is the caller's choice.

#include <iconv.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class IconvConverter {
 public:
  /// Appends to out what stands for the input at the start of rest that could
  /// not be converted; returns how many input bytes that was (at least 1), or
  /// 0 to end the conversion there.
  using Replacement = std::function<size_t(std::string_view rest, std::string& out)>;

  IconvConverter(const char* to, const char* from);
  ~IconvConverter();
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;

  /// Whether iconv knows both charsets.
  bool valid() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

  /// Converts the whole of text into out (replacing out), from the initial
  /// shift state to the closing one; false if replace ended it early.
  bool convert(std::string_view text, std::string& out, const Replacement& replace) const;

 private:
  iconv_t descriptor_;
};
