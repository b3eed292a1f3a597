#pragma once
// The terminal form's own texts (English, unlike the generate command's).

#include <string>
#include <string_view>

/// The --help text.
extern const std::string_view kHelpText;

/// Why no window can be opened when fftgen starts without arguments.
enum class NoWindow {
  kNoDisplay,       // fftgen-window found no display
  kNotBuilt,        // this build has no window program
  kProgramMissing,  // it was built, but is not beside fftgen
};

/// The line printed then; program names the missing window program.
std::string noWindowLine(NoWindow why, const std::string& program = "");

/// The line printed when the display goes away while the window is open.
extern const std::string_view kWindowLostLine;

/// The line printed when memory runs out outside the writing of a file
/// (which says so in its own words).
extern const std::string_view kOutOfMemoryLine;

/// The --version text: the version and the licence.
extern const std::string_view kVersionText;
