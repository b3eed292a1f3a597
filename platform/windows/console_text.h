#pragma once
// Text for a Windows console goes out as UTF-16 through WriteConsoleW: the
// console shows it right whatever its code page (437, 1252, 65001, 932).
// Bytes to a file or a pipe stay the caller's.

#include <cstdio>
#include <string_view>

/// When stream is a console: flushes stream, writes text (bytes in codePage)
/// to the console through WriteConsoleW and returns true; what the console
/// refuses goes through stream as bytes, so the stream keeps the error.
/// Returns false, having written nothing, when stream is a file or a pipe.
bool writeToConsole(std::FILE* stream, unsigned codePage, std::string_view text);
