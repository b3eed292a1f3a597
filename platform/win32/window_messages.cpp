/*
 * Delivers messages by calling window procedures directly, and takes a window tree down in three
 * steps: WM_DESTROY from parent to children, then the native window, then the records from
 * children to parent.
 */
#include "platform/win32/window_messages.h"

#include <vector>

#include "platform/win32/backend.h"
#include "platform/win32/window_registry.h"

LRESULT sendWin32Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const WindowRecord* record = findWindow(window);
  if (record == nullptr) return 0;
  return record->procedure(window, message, wParam, lParam);
}

namespace {

void sendDestroyToTree(HWND window) {
  WindowRecord* record = findWindow(window);
  if (record == nullptr) return;
  // Set before the message, so that a handler destroying the same window again returns early
  // instead of recursing.
  record->destroying = true;
  sendWin32Message(window, WM_DESTROY, 0, 0);
  for (HWND child : childWindows(window)) sendDestroyToTree(child);
}

void forgetTree(HWND window) {
  for (HWND child : childWindows(window)) forgetTree(child);
  removeWindowRecord(window);
}

}  // namespace

void destroyWin32Window(HWND window) {
  const WindowRecord* record = findWindow(window);
  if (record == nullptr || record->destroying) return;
  sendDestroyToTree(window);
  // Comes after every handler has run, so they can still read a control's text.
  win32Backend().destroyWindow(window);
  forgetTree(window);
}

void destroyRemainingWindows() {
  for (HWND window : topLevelWindows()) {
    win32Backend().destroyWindow(window);
    forgetTree(window);
  }
  removeAllWindowRecords();
}
