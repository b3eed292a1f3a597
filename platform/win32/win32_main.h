#pragma once
// How a program's own main() starts the window: the layer brings up its
// backend and calls WinMain. No Qt and no Win32 types here.

/// Whether a window system can be reached (a display, or a Qt platform named
/// in QT_QPA_PLATFORM such as offscreen).
bool windowSystemAvailable();

/// Starts the window backend and runs WinMain; returns its exit code.
int runWinMain(int argc, char** argv);
