#include <windows.h>

#include "platform/win32/unsupported.h"
#include "platform/win32/window_registry.h"

// SW_SHOWDEFAULT is what WinMain is handed, SW_SHOWNORMAL what a WS_VISIBLE
// window is shown with: both show it normally, a top-level one activated.
BOOL WINAPI ShowWindow(HWND window, int showCommand) {
  WindowRecord* record = findWindow(window);
  if (record == nullptr) return FALSE;
  if (showCommand != SW_SHOWNORMAL && showCommand != SW_SHOWDEFAULT)
    reportUnsupported("this ShowWindow command", "the window is shown normally");
  const bool wasVisible = (record->style & WS_VISIBLE) != 0;
  record->style |= WS_VISIBLE;
  win32Backend().showWindow(window, record->parent == nullptr);
  return wasVisible ? TRUE : FALSE;
}

BOOL WINAPI UpdateWindow(HWND window) {
  if (findWindow(window) == nullptr) return FALSE;
  win32Backend().updateWindow(window);
  return TRUE;
}
