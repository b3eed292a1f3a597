// fftgen: the terminal form with counts; without arguments, the window
// program beside it.

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/program_start.h"
#include "cli/terminal_front_end.h"
#include "cli/usage.h"
#include "cli/window_program.h"

int main(int argc, char** argv) {
  takeUpClosedStandardDescriptors();
  return runToldOutOfMemory([&] {
    if (argc <= 1) {
      if (windowProgramAvailable()) return runWindowProgram(argc, argv);
      const std::string program = windowProgramName();
      std::fputs(noWindowLine(program.empty() ? NoWindow::kNotBuilt : NoWindow::kProgramMissing,
                              program)
                     .c_str(),
                 stderr);
      return kExitUsage;
    }
    std::setlocale(LC_CTYPE, "");  // the terminal's charset
#ifdef LC_MESSAGES
    std::setlocale(LC_MESSAGES, "");  // the language of the system's reasons (strerror)
#endif
    return runTerminalFrontEnd(std::vector<std::string>(argv + 1, argv + argc));
  });
}
