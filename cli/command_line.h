#pragma once
// The terminal form's options, GNU style: fftgen [options] N...

#include <string>
#include <vector>

struct CommandLine {
  bool assumeYes = false;  // -y, --yes
  bool quiet = false;      // -q, --quiet
  bool planOnly = false;   // --plan
  bool fast = false;       // --fast: the fast style of file
  bool complexData = false;  // --complex: CFFT<N>.cpp, the fast style's transform of
                             // complex data (implies fast)
  bool singlePrecision = false;  // --float: FFT<N>f.cpp, the fast style in floats
                                 // (with --complex CFFT<N>f.cpp; implies fast)
  bool help = false;       // -h, --help
  bool version = false;    // --version
  std::vector<std::string> directories;  // -C, --directory, in order
  bool hasOutput = false;  // -o, --output given
  std::string output;      // its FILE, the last one given; "-" for standard output
  std::vector<std::string> counts;       // every operand, as typed
  std::string error;  // one line, without the program name; empty when valid
};

/// Parses the arguments after the program name. Options may follow counts;
/// "--" ends the options. A count is plain decimal digits ("0060" is 60);
/// any other count ("60abc", " 60", "+60", "-- -60") is an error. Long options
/// may be abbreviated to any unambiguous prefix. Runs getopt_long, whose scan
/// state is process-wide: one parse at a time.
CommandLine parseCommandLine(const std::vector<std::string>& args);
