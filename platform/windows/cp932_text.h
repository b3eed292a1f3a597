#pragma once
// The program's texts are CP932 bytes; Windows shows UTF-16. The native
// Windows build converts in these two functions only, whatever the system's
// code page is.

#include <string>
#include <string_view>

/// text (CP932) as UTF-16; a byte sequence CP932 lacks becomes the code
/// page's default character.
std::wstring wideFromCp932(std::string_view text);

/// text (UTF-16) as CP932; a character CP932 lacks becomes '?'.
std::string cp932FromWide(std::wstring_view text);
