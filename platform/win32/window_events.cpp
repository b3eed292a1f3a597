/*
 * Turns what the backend reports into direct window procedure calls: control notifications go to
 * the parent, close and paint to the window itself. A window that is unknown or already being
 * destroyed gets nothing.
 */
#include "platform/win32/window_events.h"

#include <windows.h>

#include "platform/win32/window_messages.h"
#include "platform/win32/window_registry.h"

namespace {

// The control id in the low word, the notification in the high one.
void notifyParentWindow(HWND control, WORD notification) {
  const WindowRecord* record = findWindow(control);
  if (record == nullptr || record->parent == nullptr || record->destroying) return;
  // For control id 7 and EN_CHANGE (0x0300), wParam is 0x03000007.
  sendWin32Message(record->parent, WM_COMMAND,
                   MAKEWPARAM(static_cast<WORD>(record->id), notification),
                   reinterpret_cast<LPARAM>(control));
}

}  // namespace

void notifyClicked(HWND button) { notifyParentWindow(button, BN_CLICKED); }

void notifyTextChanged(HWND edit) { notifyParentWindow(edit, EN_CHANGE); }

void requestWindowClose(HWND window) {
  const WindowRecord* record = findWindow(window);
  if (record == nullptr || record->destroying) return;
  // The procedure may destroy the window during this call, so record must not be used afterwards.
  sendWin32Message(window, WM_CLOSE, 0, 0);
}

void paintWindow(HWND window) {
  const WindowRecord* record = findWindow(window);
  if (record == nullptr || record->destroying) return;
  sendWin32Message(window, WM_PAINT, 0, 0);
}
