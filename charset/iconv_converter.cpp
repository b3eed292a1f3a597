#include "charset/iconv_converter.h"

#include <algorithm>
#include <cerrno>

IconvConverter::IconvConverter(const char* to, const char* from)
    : descriptor_(::iconv_open(to, from)) {}

IconvConverter::~IconvConverter() {
  if (valid()) ::iconv_close(descriptor_);
}

bool IconvConverter::convert(std::string_view text, std::string& out,
                             const Replacement& replace) const {
  out.clear();
  ::iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);  // the initial shift state
  char* in = const_cast<char*>(text.data());  // iconv reads through it, never writes
  size_t inLeft = text.size();
  char chunk[256];
  bool whole = true;
  while (inLeft > 0) {
    char* next = chunk;
    size_t chunkLeft = sizeof chunk;
    const size_t result = ::iconv(descriptor_, &in, &inLeft, &next, &chunkLeft);
    out.append(chunk, next);
    if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // EILSEQ, or EINVAL for a character cut off at the end.
    const size_t skipped = replace(std::string_view(in, inLeft), out);
    if (skipped == 0) {
      whole = false;
      break;
    }
    in += std::min(skipped, inLeft);
    inLeft -= std::min(skipped, inLeft);
  }
  char* next = chunk;
  size_t chunkLeft = sizeof chunk;
  ::iconv(descriptor_, nullptr, nullptr, &next, &chunkLeft);  // the closing shift sequence
  out.append(chunk, next);
  return whole;
}
