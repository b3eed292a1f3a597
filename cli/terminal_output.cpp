#include "cli/terminal_output.h"

#include <string>

#include "writer/writer_messages.h"

namespace {

TerminalCharset* writerCharset = nullptr;

int printWriterMessage(void*, const char* text, const char*, unsigned int) {
  printLine(stderr, *writerCharset, text);
  return 1;  // IDOK
}

}  // namespace

void printLine(std::FILE* stream, TerminalCharset& charset, std::string_view text) {
  std::string line = charset.fromCp932(text);
  if (!line.ends_with('\n')) line += '\n';
  std::fputs(line.c_str(), stream);
  std::fflush(stream);
}

void printWriterMessagesTo(TerminalCharset& charset) {
  writerCharset = &charset;
  setWriterMessageBox(&printWriterMessage);
}
