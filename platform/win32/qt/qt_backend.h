#pragma once
// The Qt 6 Widgets backend. This header has no Qt in it: only the code in
// this folder sees Qt.

/// Makes Qt the layer's backend, creating the QApplication unless the
/// program already has one.
void startQtBackend(int& argc, char** argv);

/// Takes the remaining windows away and ends the QApplication if
/// startQtBackend made it.
void stopQtBackend();

/// Whether an X server can be reached through $DISPLAY.
bool xDisplayReachable();
