#pragma once
// What the layer's object handles stand for.

#include <windows.h>

#include <optional>
#include <span>

/// The colour of a stock brush; nothing for any other handle.
std::optional<COLORREF> stockBrushColor(HBRUSH brush);

/// The .ico file of an icon that LoadIconA returned; empty for any other handle.
std::span<const unsigned char> iconFile(HICON icon);
