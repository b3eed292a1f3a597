#include <windows.h>

#include "platform/win32/backend.h"
#include "platform/win32/window_messages.h"

// Input reaches the windows inside the backend's wait, where it becomes the
// messages the window procedures receive (WM_COMMAND from a button, WM_CLOSE
// from the close box, WM_PAINT), sent as Windows sends them. What remains
// for the loop is the quit message, which like on Windows comes only once the
// thread has nothing else to do, or the backend's word that no input is left.

namespace {
bool quitPosted = false;
int quitCode = 0;
}  // namespace

void WINAPI PostQuitMessage(int exitCode) {
  quitPosted = true;
  quitCode = exitCode;
}

// The window and the filter range are not applied: the program asks for
// every message.
BOOL WINAPI GetMessageA(LPMSG msg, HWND, UINT, UINT) {
  while (!quitPosted) {
    if (!win32Backend().waitForEvents()) PostQuitMessage(kNoInputLeftExitCode);
  }
  quitPosted = false;
  *msg = MSG{};
  msg->message = WM_QUIT;
  msg->wParam = static_cast<WPARAM>(quitCode);
  return FALSE;
}

// Keys become characters inside the backend's controls.
BOOL WINAPI TranslateMessage(const MSG*) { return FALSE; }

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
  if (msg == nullptr) return 0;
  return sendWin32Message(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
