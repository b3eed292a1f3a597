#pragma once
// Where the tool's texts reach the terminal: CP932 texts converted, each ended
// with exactly the one line feed a message box would not need, and standard
// output and standard error checked at the end, since a report that did not
// arrive is a failure.

#include <cstdio>
#include <string_view>

#include "cli/terminal_charset.h"

/// Prints text, already in the terminal's charset, on stream and flushes it;
/// on a Windows console as UTF-16 (WriteConsoleW), which any console code
/// page shows.
void printText(std::FILE* stream, std::string_view text);

/// Prints text (in the terminal's charset) on stream as a line of its own.
void printLine(std::FILE* stream, std::string_view text);

/// Converts text from CP932 and prints it on stream as a line of its own.
void printLine(std::FILE* stream, TerminalCharset& charset, std::string_view text);

/// Flushes and closes standard output and standard error. When either lost
/// anything, says so on standard error if it still can and returns
/// kExitWriteFailed in place of a status of 0; otherwise returns status.
int closeTerminalOutput(int status);
