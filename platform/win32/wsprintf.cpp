/*
 * Builds the whole result in a string, then copies at most 1023 bytes and an ending zero to the
 * caller's buffer, which must have room for them. The returned count leaves out the zero.
 */
#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <string>

#include "platform/win32/unsupported.h"

namespace {
constexpr size_t kWsprintfCapacity = 1024;  // the most wsprintfA writes, its zero included
}  // namespace

// Knows %d, %s and %%: the conversions this program formats with.
int WINAPIV wsprintfA(LPSTR buffer, LPCSTR format, ...) {
  std::string out;
  va_list arguments;
  va_start(arguments, format);
  for (const char* at = format; *at != '\0'; ++at) {
    if (*at != '%') {
      out += *at;
      continue;
    }
    switch (at[1]) {
      case 'd':
        out += std::to_string(va_arg(arguments, int));
        ++at;
        break;
      case 's': {
        const char* text = va_arg(arguments, const char*);
        out += text != nullptr ? text : "(null)";
        ++at;
        break;
      }
      case '%':
        out += '%';
        ++at;
        break;
      default:
        reportUnsupported("this wsprintfA conversion", "it is copied as it stands");
        // Only the '%' is added here; the following characters are copied as plain text by the
        // next rounds. "%5d" thus comes out as "%5d" and takes no argument.
        out += '%';
        break;
    }
  }
  va_end(arguments);
  out.resize(std::min(out.size(), kWsprintfCapacity - 1));
  out.copy(buffer, out.size());
  buffer[out.size()] = '\0';
  return static_cast<int>(out.size());
}
