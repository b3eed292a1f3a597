#include <windows.h>

#include <cstring>
#include <string>

#include "platform/win32/window_events.h"
#include "platform/win32/window_registry.h"
#include "text/cp932.h"

namespace {

// The longest prefix of text within limit bytes that does not end in the
// first half of a double-byte character.
size_t cutAtCharacter(const std::string& text, size_t limit) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t next = at + (isCp932LeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1);
    if (next > limit) break;
    at = next;
  }
  return at < text.size() ? at : text.size();
}

}  // namespace

int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int bufferSize) {
  if (buffer == nullptr || bufferSize <= 0) return 0;
  buffer[0] = '\0';
  if (findWindow(window) == nullptr) return 0;
  const std::string text = win32Backend().getWindowText(window);
  const size_t length = cutAtCharacter(text, static_cast<size_t>(bufferSize) - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text) {
  const WindowRecord* record = findWindow(window);
  if (record == nullptr) return FALSE;
  const bool edit = record->kind == NativeKind::kEdit;
  win32Backend().setWindowText(window, text != nullptr ? text : "");
  // A single-line edit control tells its parent of the new text, as it does
  // when the user changes it; the backend reports only the user's changes.
  if (edit) notifyTextChanged(window);
  return TRUE;
}
