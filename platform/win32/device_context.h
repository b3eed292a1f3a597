#pragma once
// The drawing state behind an HDC from BeginPaint.

#include <windows.h>

struct DeviceContext {
  HWND window;
  bool painting;  // false: nothing drawn through it reaches the screen
  COLORREF textColor = RGB(0, 0, 0);
  int backgroundMode = OPAQUE;
  COLORREF backgroundColor = RGB(255, 255, 255);
};

HDC openDeviceContext(HWND window, bool painting);

/// The state behind dc, or nullptr for a handle that is not open.
DeviceContext* findDeviceContext(HDC dc);

void closeDeviceContext(HDC dc);
