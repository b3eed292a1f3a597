/*
 * Answers one window attribute, the instance handle, from the window's registry record; any other
 * index is reported and reads as 0.
 */
#include <windows.h>

#include "platform/win32/unsupported.h"
#include "platform/win32/window_registry.h"

LONG_PTR WINAPI GetWindowLongPtrA(HWND window, int index) {
  const WindowRecord* record = findWindow(window);
  if (record == nullptr) return 0;
  if (index != GWLP_HINSTANCE) {
    reportUnsupported("GetWindowLongPtrA of anything but GWLP_HINSTANCE", "it returns 0");
    return 0;
  }
  return reinterpret_cast<LONG_PTR>(record->instance);
}
