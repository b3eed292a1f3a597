#pragma once
// Win32 sizes a top-level window from the outside, frame and caption
// included; an X11 window manager adds a frame of its own around the client
// area it is given. So a top-level window's client area is its Win32 size
// less one fixed frame: that of Windows at 96 dpi for a window with a caption
// and no sizing border (3 px on the left, right and bottom; 3 px plus a 23 px
// caption at the top). A 470 x 250 window thus has a 464 x 221 client area.

#include <windows.h>

struct NonClientFrame {
  int left, top, right, bottom;
};

inline constexpr NonClientFrame kCaptionFrame = {3, 26, 3, 3};
inline constexpr NonClientFrame kNoFrame = {0, 0, 0, 0};

/// The frame that a top-level window of this style would have on Windows.
NonClientFrame nonClientFrame(DWORD style);
