#include "platform/windows/console_text.h"

#include <io.h>
#include <windows.h>

#include <string>

#include "platform/windows/cp932_text.h"

bool writeToConsole(std::FILE* stream, unsigned codePage, std::string_view text) {
  const intptr_t osHandle = _get_osfhandle(_fileno(stream));
  if (osHandle == -1) return false;
  const HANDLE console = reinterpret_cast<HANDLE>(osHandle);
  DWORD mode;
  if (!GetConsoleMode(console, &mode)) return false;  // a file or a pipe
  std::fflush(stream);  // what the stream holds goes first
  const std::wstring wide = wideFromCodePage(codePage, text);
  size_t done = 0;
  while (done < wide.size()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(wide.size() - done);
    if (!WriteConsoleW(console, wide.data() + done, chunk, &written, nullptr) || written == 0) {
      // What the console refused goes to the stream as bytes, where a
      // failure stays on record for the end's check.
      const std::string rest =
          codePageFromWide(codePage, std::wstring_view(wide).substr(done), nullptr);
      std::fwrite(rest.data(), 1, rest.size(), stream);
      std::fflush(stream);
      return true;
    }
    done += written;
  }
  return true;
}
