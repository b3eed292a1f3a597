/*
 * Forwards focus changes to the backend, refusing non-null handles without a record.
 */
#include <windows.h>

#include "platform/win32/window_registry.h"

HWND WINAPI SetFocus(HWND window) {
  if (window != nullptr && findWindow(window) == nullptr) return nullptr;
  return win32Backend().setFocus(window);
}
