#pragma once
// The Qt 6 Widgets backend. This header has no Qt in it: only the code in
// this folder sees Qt.

#include "platform/win32/win32_main.h"

/// Makes Qt the layer's backend, creating the QApplication unless the
/// program already has one. With exits, the process ends as it says where Qt
/// would abort for want of a window system or exit inside its event loop
/// because the X connection broke. With desktopName, the application made
/// takes that name, whatever argv[0] says (see runWinMain).
void startQtBackend(int& argc, char** argv, const WindowSystemExits* exits = nullptr,
                    const char* desktopName = nullptr);

/// Ends the QApplication if startQtBackend made it; the windows must be
/// gone (destroyRemainingWindows).
void stopQtBackend();
