#pragma once
// A corner of Win32 that this layer does not cover says so once on stderr.

#include <string_view>

/// Prints "win32: <what> is not supported; <fallback>" the first time only.
void reportUnsupported(std::string_view what, std::string_view fallback);
