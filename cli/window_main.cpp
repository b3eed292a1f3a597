// fftgen-window: the window, which fftgen without arguments starts. It says
// how to use the terminal form when no display can be reached, and that the
// window is gone when the display goes away.

#include <string>

#include "cli/exit_status.h"
#include "cli/program_start.h"
#include "cli/usage.h"
#include "disk/disk.h"
#include "platform/win32/win32_main.h"

int main(int argc, char** argv) {
  takeUpClosedStandardDescriptors();
  // Before Qt starts threads of its own, which would otherwise take a signal
  // that ends the program while a file is being written.
  keepEndingSignals();
  return runToldOutOfMemory([&] {
    const std::string noDisplay = noWindowLine(NoWindow::kNoDisplay);
    return runWinMain(argc, argv, "fftgen",
                      {noDisplay.c_str(), kExitUsage, kWindowLostLine.data(), kExitWindowLost});
  });
}
