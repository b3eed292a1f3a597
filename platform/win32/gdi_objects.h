#pragma once
// What the layer's object handles stand for.

#include <windows.h>

#include <optional>

#include "platform/win32/icon_image.h"

/// The colour of a stock brush; nothing for any other handle.
std::optional<COLORREF> stockBrushColor(HBRUSH brush);

/// The picture of an icon that LoadIconA returned, or nullptr.
const IconImage* iconImage(HICON icon);
