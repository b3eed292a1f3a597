#pragma once
// The terminal form's own texts (English, unlike the generate command's).

#include <string>
#include <string_view>

/// The --help text.
extern const std::string_view kHelpText;

/// The line printed when fftgen starts without arguments and no window can
/// be opened: windowBuilt tells whether a display is what is missing.
std::string noWindowLine(bool windowBuilt);

/// The line printed when the display goes away while the window is open.
extern const std::string_view kWindowLostLine;

/// The line printed when memory runs out outside the writing of a file
/// (which says so in its own words).
extern const std::string_view kOutOfMemoryLine;

/// The --version text: the version and the licence.
extern const std::string_view kVersionText;
