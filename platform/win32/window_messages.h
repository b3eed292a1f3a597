#pragma once
// Messages to window procedures, and the destruction of windows, which sends
// them and takes the native windows away through the backend. Above the
// registry: the registry keeps the records, this runs them.

#include <windows.h>

/// Calls the window's procedure; 0 for a window that is gone.
LRESULT sendWin32Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Destroys a window and its children as DestroyWindow does: WM_DESTROY to
/// the window, then to its children, then off the screen and forgotten.
void destroyWin32Window(HWND window);

/// Takes every remaining window away without messages, as the end of a
/// process does.
void destroyRemainingWindows();
