#include "cli/terminal_output.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/exit_status.h"
#ifdef _WIN32
#include "platform/windows/console_text.h"
#endif

namespace {

// Whether everything written to stream arrived; errno says why not, or is 0
// when an earlier flush failed and took its reason with it.
bool closedWhole(std::FILE* stream) {
  errno = 0;
  bool whole = std::fflush(stream) == 0 && !std::ferror(stream);
  const int flushError = errno;
  // A stream closed before the start, with nothing written to it, lost nothing.
  if (std::fclose(stream) != 0 && whole && errno != EBADF) return false;
  errno = flushError;
  return whole;
}

}  // namespace

void printText(std::FILE* stream, std::string_view text) {
#ifdef _WIN32
  // A console takes the text as UTF-16, from the code page of the charset
  // the front end chose (the same choice, from the same console).
  static const TerminalCharset terminal(TerminalCharset::localeCodeset());
  if (writeToConsole(stream, terminal.codePage(), text)) return;
#endif
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

void printLine(std::FILE* stream, std::string_view text) {
  std::string line(text);
  if (!line.ends_with('\n')) line += '\n';
  printText(stream, line);
}

void printLine(std::FILE* stream, TerminalCharset& charset, std::string_view text) {
  printLine(stream, charset.fromCp932(text));
}

int closeTerminalOutput(int status) {
  bool lost = false;
  if (!closedWhole(stdout)) {
    lost = true;
    const int error = errno;
    std::fprintf(stderr, "fftgen: write error on standard output%s%s\n", error != 0 ? ": " : "",
                 error != 0 ? std::strerror(error) : "");
  }
  if (!closedWhole(stderr)) lost = true;
  return lost && status == kExitCreated ? kExitWriteFailed : status;
}
