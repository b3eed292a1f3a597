#pragma once
// The one crossing between the program's CP932 bytes and Qt's UTF-16.

#include <QString>

#include <string>
#include <string_view>

/// Bytes that are no CP932 character become U+FFFD.
QString fromCp932(std::string_view bytes);

/// Characters that CP932 lacks become '?', as on Windows.
std::string toCp932(const QString& text);
