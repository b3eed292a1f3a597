/*
 * Destroys the window on WM_CLOSE, runs an empty paint on WM_PAINT and always returns 0, so
 * WM_CREATE succeeds.
 */
#include <windows.h>

#include "platform/win32/window_messages.h"

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_CLOSE:
      destroyWin32Window(window);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return 0;
  }
}
