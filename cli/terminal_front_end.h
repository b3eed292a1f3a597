#pragma once
// The terminal form: fftgen [options] N... runs the generate command once per
// count and never needs a display.

#include <string>
#include <vector>

/// Parses args (after the program name), runs every count, closes standard
/// output and standard error (a report lost there is a failure) and returns
/// the exit status.
int runTerminalFrontEnd(const std::vector<std::string>& args);
