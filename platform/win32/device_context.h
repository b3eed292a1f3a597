#pragma once
// The drawing state behind the HDC of the paint under way.

#include <windows.h>

struct DeviceContext {
  HWND window;
  bool painting;  // false: nothing drawn through it reaches the screen
  COLORREF textColor = RGB(0, 0, 0);
  int backgroundMode = OPAQUE;
  COLORREF backgroundColor = RGB(255, 255, 255);
};

/// The state behind dc between BeginPaint and EndPaint, or nullptr.
DeviceContext* findDeviceContext(HDC dc);
