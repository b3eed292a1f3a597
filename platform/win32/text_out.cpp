/*
 * Keeps the text colour and background mode in the device context of the paint under way, and
 * passes them to the backend with each string drawn. A handle that is not that context gets the
 * call's failure value.
 */
#include <windows.h>

#include <string_view>

#include "platform/win32/device_context.h"
#include "platform/win32/window_registry.h"

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
  DeviceContext* context = findDeviceContext(dc);
  if (context == nullptr) return CLR_INVALID;
  const COLORREF previous = context->textColor;
  context->textColor = color;
  return previous;
}

int WINAPI SetBkMode(HDC dc, int mode) {
  DeviceContext* context = findDeviceContext(dc);
  // An unknown mode returns 0 and leaves the current one in force.
  if (context == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  const int previous = context->backgroundMode;
  context->backgroundMode = mode;
  return previous;
}

// The text is drawn in the window's default font with its top at y.
BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int byteCount) {
  const DeviceContext* context = findDeviceContext(dc);
  // A null text is accepted only with a count of 0.
  if (context == nullptr || byteCount < 0 || (text == nullptr && byteCount > 0)) return FALSE;
  // With no real paint under way, or the window gone since BeginPaint, nothing is drawn but the
  // call still succeeds.
  if (context->painting && findWindow(context->window) != nullptr)
    win32Backend().textOut({context->window, x, y, std::string_view(text, byteCount),
                            context->textColor, context->backgroundMode == OPAQUE,
                            context->backgroundColor});
  return TRUE;
}
