#pragma once
// What a backend reports when the user acts on a window; each becomes the
// message Windows would send to a window procedure.

#include <windows.h>

/// A control's notification (BN_CLICKED, EN_CHANGE): WM_COMMAND to its parent
/// with the control id in the low word.
void notifyParentWindow(HWND control, WORD notification);

/// The close box, the system menu's Close or Alt+F4: WM_CLOSE.
void requestWindowClose(HWND window);

/// The window needs painting now: WM_PAINT, inside the backend's paint.
void paintWindow(HWND window);
