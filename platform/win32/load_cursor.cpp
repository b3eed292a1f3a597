#include <windows.h>

#include "platform/win32/handles.h"
#include "platform/win32/unsupported.h"

// The backends show the window system's own arrow, so the one cursor that
// exists is a token.
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (instance != nullptr || name != IDC_ARROW)
    reportUnsupported("LoadCursorA of anything but IDC_ARROW", "the arrow is shown");
  return makeHandle<HCURSOR>(HandleKind::kCursor, 0);
}
