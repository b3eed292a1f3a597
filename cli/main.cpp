// fftgen: the window without arguments, the terminal form with counts.

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/terminal_front_end.h"
#include "cli/usage.h"
#ifdef FFTGEN_HAVE_WINDOW
#include "platform/win32/win32_main.h"
#endif

int main(int argc, char** argv) {
  if (argc <= 1) {
#ifdef FFTGEN_HAVE_WINDOW
    const std::string noDisplay = noWindowLine(true);
    return runWinMain(argc, argv, {noDisplay.c_str(), kExitUsage, kWindowLostLine.data(),
                                   kExitWindowLost});
#else
    std::fputs(noWindowLine(false).c_str(), stderr);
    return kExitUsage;
#endif
  }
  std::setlocale(LC_CTYPE, "");  // the terminal's charset
  return runTerminalFrontEnd(std::vector<std::string>(argv + 1, argv + argc));
}
