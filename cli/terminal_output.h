#pragma once
// Where the tool's CP932 texts reach the terminal: converted, and each ended
// with exactly the one line feed a message box would not need.

#include <cstdio>
#include <string_view>

#include "cli/terminal_charset.h"

/// Converts text and prints it on stream as a line of its own.
void printLine(std::FILE* stream, TerminalCharset& charset, std::string_view text);

/// Sends the writers' failure messages to standard error through charset,
/// which must outlive every later writer call.
void printWriterMessagesTo(TerminalCharset& charset);
