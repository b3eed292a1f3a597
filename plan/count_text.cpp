#include "plan/count_text.h"

#include <limits>

namespace {

// The C locale's isspace, without its undefined behaviour for negative chars.
bool isCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string cutCountText(std::string_view boxText) {
  return std::string(boxText.substr(0, boxText.find('\0')).substr(0, kCountTextCapacity));
}

std::string_view countDigits(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && isCSpace(text[at])) ++at;
  // The sign is read and dropped: the count is the number's magnitude.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  size_t end = at;
  while (end < text.size() && isDigit(text[end])) ++end;
  return text.substr(at, end - at);
}

int32_t convertCountText(std::string_view text) {
  constexpr int64_t kSaturated = std::numeric_limits<int32_t>::max();
  int64_t magnitude = 0;
  for (const char digit : countDigits(text)) {
    magnitude = magnitude * 10 + (digit - '0');
    if (magnitude > kSaturated) return static_cast<int32_t>(kSaturated);
  }
  return static_cast<int32_t>(magnitude);
}
