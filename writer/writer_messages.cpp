/*
 * Keeps one process-wide message function; setWriterMessageBox never stores null, so
 * showWriterMessage calls it unchecked.
 */
#include "writer/writer_messages.h"

#include <cstdio>
#include <string>

namespace {

int printToStderr(void*, const char* text, const char*, unsigned int) {
  std::fputs(text, stderr);
  std::fputc('\n', stderr);
  return 1;  // IDOK
}

MessageBoxFunction messageBox = printToStderr;

}  // namespace

void setWriterMessageBox(MessageBoxFunction fn) {
  messageBox = fn != nullptr ? fn : printToStderr;
}

void showWriterMessage(std::string_view text) {
  // A string_view need not end in a zero, which the callback's C string must.
  const std::string zeroTerminated(text);
  messageBox(nullptr, zeroTerminated.c_str(), "", kMessageBoxOk);
}
