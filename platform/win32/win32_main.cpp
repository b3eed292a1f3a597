#include "platform/win32/win32_main.h"

#include <windows.h>

#include <string>

#include "platform/win32/module_resources.h"
#include "platform/win32/qt/qt_backend.h"
#include "platform/win32/window_messages.h"

int runWinMain(int argc, char** argv, const char* desktopName, const WindowSystemExits& exits) {
  static int backendArgc;  // Qt keeps a reference for the application's lifetime
  backendArgc = argc;
  startQtBackend(backendArgc, argv, &exits, desktopName);
  // The command line as Windows hands it over: the arguments after the program.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) commandLine.append(i > 1 ? " " : "").append(argv[i]);
  const int exitCode = WinMain(win32MainModule(), nullptr, commandLine.data(), SW_SHOWDEFAULT);
  destroyRemainingWindows();
  stopQtBackend();
  return exitCode;
}
