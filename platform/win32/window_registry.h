#pragma once
// The Win32 state of the thread: registered classes and live windows. Handles
// are never reused, so a stale handle is simply not found.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/backend.h"

struct WindowClassRecord {
  std::string name;
  UINT style;
  WNDPROC procedure;
  HINSTANCE instance;
  HICON icon;
  HICON smallIcon;
  HCURSOR cursor;
  HBRUSH background;
  bool systemControl;  // "EDIT" and "BUTTON": drawn and run by the backend
  NativeKind kind;
};

struct WindowRecord {
  HWND handle;
  HWND parent;
  WNDPROC procedure;
  DWORD style;
  DWORD exStyle;
  int id;
  HINSTANCE instance;
  int clientWidth, clientHeight;
  NativeKind kind;
  bool destroying;
};

/// The class of that name (compared without case), or nullptr.
const WindowClassRecord* findWindowClass(std::string_view name);

/// Registers a class; 0 if one of that name exists.
ATOM addWindowClass(const WindowClassRecord& record);

/// Makes a record with a fresh handle.
WindowRecord& addWindowRecord(const WindowRecord& record);

/// The live window of that handle, or nullptr.
WindowRecord* findWindow(HWND window);

/// The live children of window, in creation order.
std::vector<HWND> childWindows(HWND window);

/// Forgets a window's record; the handle becomes invalid.
void removeWindowRecord(HWND window);

/// Calls the window's procedure; 0 for a window that is gone.
LRESULT sendWin32Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Destroys a window and its children as DestroyWindow does: WM_DESTROY to
/// the window, then to its children, then off the screen and forgotten.
void destroyWin32Window(HWND window);

/// Takes every remaining window away without messages, as the end of a
/// process does.
void destroyRemainingWindows();
