#pragma once
// How a writer tells the user that its section did not reach the file. The
// window installs an unowned message box, the terminal prints, tests record.

#include <string_view>

/// Same shape as MessageBoxA; writers always pass no owner.
using MessageBoxFunction = int (*)(void* owner, const char* text,
                                   const char* caption, unsigned int type);

inline constexpr unsigned int kMessageBoxOk = 0;  // MB_OK

/// Installs fn for every later writer failure; nullptr restores the default,
/// which prints the text to standard error.
void setWriterMessageBox(MessageBoxFunction fn);

/// Shows text with no owner, an empty caption and an OK button.
void showWriterMessage(std::string_view text);
