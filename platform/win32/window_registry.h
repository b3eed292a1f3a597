#pragma once
// The Win32 state of the thread: registered classes and live windows. Handles
// are never reused, so a stale handle is simply not found. The bottom of the
// layer: it keeps records and calls nothing, neither a window procedure nor
// the backend (window_messages.h does both).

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

/// The live windows without a parent, in creation order.
std::vector<HWND> topLevelWindows();

/// Forgets a window's record; the handle becomes invalid.
void removeWindowRecord(HWND window);

/// Forgets every window's record.
void removeAllWindowRecords();
