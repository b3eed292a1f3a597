#pragma once
// How a program's own main() starts the window: the layer brings up its
// backend and calls WinMain. No Qt and no Win32 types here.

/// How the program ends when there is no window system: none can be reached
/// at the start, or the one the window is on goes away. Each line is whole,
/// with its newline, and is all that reaches standard error.
struct WindowSystemExits {
  const char* unreachableLine;
  int unreachableStatus;
  const char* lostLine;
  int lostStatus;
};

/// Starts the window backend and runs WinMain; returns its exit code, or ends
/// the process as exits says. desktopName is the name of the program's
/// desktop entry, which its windows carry however the program was started
/// (the X class, the Wayland app id).
int runWinMain(int argc, char** argv, const char* desktopName, const WindowSystemExits& exits);
