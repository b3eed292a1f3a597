#pragma once
// The program's texts are CP932 bytes; Windows shows UTF-16. The native
// Windows build converts in these functions only, whatever the system's
// code page is.

#include <string>
#include <string_view>

/// text, bytes in codePage, as UTF-16; a byte sequence the code page lacks
/// becomes its default character.
std::wstring wideFromCodePage(unsigned codePage, std::string_view text);

/// text (UTF-16) as bytes in codePage; a character the code page lacks
/// becomes fallback (nullptr: the code page's own; UTF-8 takes none).
std::string codePageFromWide(unsigned codePage, std::wstring_view text, const char* fallback);

/// text (CP932) as UTF-16; a byte sequence CP932 lacks becomes the code
/// page's default character.
std::wstring wideFromCp932(std::string_view text);

/// text (UTF-16) as CP932; a character CP932 lacks becomes '?'.
std::string cp932FromWide(std::wstring_view text);
