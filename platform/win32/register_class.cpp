/*
 * Checks a window class description and copies its fields into the registry, returning the
 * registry's atom or 0 when the class is refused. A class menu or extra bytes are only reported,
 * and registration goes on without them.
 */
#include <windows.h>

#include "platform/win32/unsupported.h"
#include "platform/win32/window_registry.h"

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* windowClass) {
  if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXA) ||
      windowClass->lpfnWndProc == nullptr || windowClass->lpszClassName == nullptr)
    return 0;
  // An atom is a small integer in the pointer's place, so it must be caught before the name is
  // read as a string.
  if (IS_INTRESOURCE(windowClass->lpszClassName)) {
    reportUnsupported("a class named by an atom", "RegisterClassExA fails");
    return 0;
  }
  if (windowClass->lpszMenuName != nullptr)
    reportUnsupported("a class menu", "the window has no menu");
  if (windowClass->cbClsExtra != 0 || windowClass->cbWndExtra != 0)
    reportUnsupported("extra class or window bytes", "none are kept");
  return addWindowClass({windowClass->lpszClassName, windowClass->style, windowClass->lpfnWndProc,
                         windowClass->hInstance, windowClass->hIcon, windowClass->hIconSm,
                         windowClass->hCursor, windowClass->hbrBackground, false,
                         NativeKind::kTopLevel});
}
