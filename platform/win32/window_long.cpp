#include <windows.h>

#include <cstdint>

#include "platform/win32/unsupported.h"
#include "platform/win32/window_registry.h"

// Handles fit in 32 bits (see windows.h), so the instance survives the LONG.
LONG WINAPI GetWindowLongA(HWND window, int index) {
  const WindowRecord* record = findWindow(window);
  if (record == nullptr) return 0;
  switch (index) {
    case GWL_HINSTANCE:
      return static_cast<LONG>(reinterpret_cast<intptr_t>(record->instance));
    case GWL_ID:
      return record->id;
    case GWL_STYLE:
      return static_cast<LONG>(record->style);
    case GWL_EXSTYLE:
      return static_cast<LONG>(record->exStyle);
    default:
      reportUnsupported("this GetWindowLongA index", "it returns 0");
      return 0;
  }
}
