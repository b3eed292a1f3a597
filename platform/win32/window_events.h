#pragma once
// What a backend reports when the user acts on a window; each becomes the
// message Windows would send to a window procedure. The one way up from a
// backend into the layer.

#include "platform/win32/backend.h"

/// A button was pressed: WM_COMMAND with BN_CLICKED to its parent.
void notifyClicked(HWND button);

/// An edit control's text changed (by the user, or by SetWindowTextA):
/// WM_COMMAND with EN_CHANGE to its parent.
void notifyTextChanged(HWND edit);

/// The close box, the system menu's Close or Alt+F4: WM_CLOSE.
void requestWindowClose(HWND window);

/// The window needs painting now: WM_PAINT, inside the backend's paint.
void paintWindow(HWND window);
