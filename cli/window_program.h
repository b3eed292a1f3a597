#pragma once
// fftgen without arguments opens the window: the window program, a separate
// executable beside this one (fftgen-window), so that the terminal form
// itself loads no window library.

#include <string>

/// Whether this build has a window program and it is there beside this
/// executable.
bool windowProgramAvailable();

/// Where the window program is looked for, to name it when it is missing;
/// empty when this build has none.
std::string windowProgramName();

/// Starts the window program with these arguments (argv[0] passed on, so the
/// window keeps this program's name) and returns its exit status.
int runWindowProgram(int argc, char** argv);
