#include "cli/command_line.h"

#include <getopt.h>

#include <string_view>

namespace {

// What getopt_long returns for each option: short ones their letter.
enum : int { kPlanOption = 256, kVersionOption, kFastOption, kComplexOption, kFloatOption };

const option kLongOptions[] = {
    {"yes", no_argument, nullptr, 'y'},
    {"quiet", no_argument, nullptr, 'q'},
    {"plan", no_argument, nullptr, kPlanOption},
    {"fast", no_argument, nullptr, kFastOption},
    {"complex", no_argument, nullptr, kComplexOption},
    {"float", no_argument, nullptr, kFloatOption},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersionOption},
    {"directory", required_argument, nullptr, 'C'},
    {"output", required_argument, nullptr, 'o'},
    {nullptr, 0, nullptr, 0},
};

// "-" returns each operand in place (as option 1) whatever POSIXLY_CORRECT
// says, so options may follow counts and the counts keep their order. ":"
// keeps getopt quiet and tells a missing value apart: the messages are ours,
// the same on every C library and in every locale.
constexpr char kShortOptions[] = "-:yqhC:o:";
constexpr int kOperand = 1;

const option* longOption(int value) {
  for (const option& row : kLongOptions)
    if (row.name != nullptr && row.val == value) return &row;
  return nullptr;
}

// getopt_long answers an unknown and an ambiguous name alike.
bool isAmbiguous(std::string_view name) {
  int matches = 0;
  for (const option& row : kLongOptions)
    if (row.name != nullptr && std::string_view(row.name).starts_with(name)) ++matches;
  return matches > 1;
}

// The range is the fast style's where --fast (or an option that implies
// it) is anywhere on the command line.
std::string countRefusal(std::string_view count, bool fast) {
  return "invalid count '" + std::string(count) +
         "': a count is written in decimal digits only, from " +
         (fast ? "2 to 16777216" : "50 to 200000");
}

// A digit is never an option, so a digit after the dash is a signed count.
bool isSignedCount(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-' && argument[1] >= '0' && argument[1] <= '9';
}

// The one-line error for what getopt_long refused in the argument given.
std::string refusal(int result, std::string_view argument) {
  if (argument.starts_with("--")) {
    std::string_view name = argument.substr(2);
    name = name.substr(0, name.find('='));
    // MinGW-w64 answers ':' to "--yes=1" too: the option's own row decides.
    if (const option* row = longOption(optopt))
      return "option '--" + std::string(row->name) +
             (row->has_arg == no_argument ? "' doesn't allow an argument"
                                          : "' requires an argument");
    return isAmbiguous(name) ? "option '--" + std::string(name) + "' is ambiguous"
                             : "unrecognized option '--" + std::string(name) + "'";
  }
  // MinGW-w64 leaves optopt 0 for a '-' inside a bundle ("-y-x").
  const char letter = optopt != 0 ? static_cast<char>(optopt) : '-';
  if (result == ':') return std::string("option requires an argument -- '") + letter + "'";
  return std::string("invalid option -- '") + letter + "'";
}

// A count on the command line is plain decimal digits: what a script means
// by a number. The window's count box reads its text more leniently.
bool isPlainCount(std::string_view count) {
  return !count.empty() && count.find_first_not_of("0123456789") == std::string_view::npos;
}

// The first count that is not plain digits, refused; "" when all are.
std::string countsError(const std::vector<std::string>& counts, bool fast) {
  for (const std::string& count : counts)
    if (!isPlainCount(count)) return countRefusal(count, fast);
  return "";
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  // getopt_long reads a C argv behind a program name.
  std::vector<std::string> words = {"fftgen"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());

  optind = 0;  // a fresh scan, in glibc and in MinGW-w64 alike
  // A signed count is refused with the range of the style that the whole
  // command line asks for, so the scan goes on past it for the options that
  // choose the style; the first error is the one reported.
  std::string signedCount;
  for (;;) {
    // optind points at the argument being read until all of it is read.
    const int argument = optind > 0 ? optind : 1;
    const int result = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr);
    switch (result) {
      case -1:  // the end, or "--": what follows it are counts
        for (int i = optind; i < argc; ++i) line.counts.push_back(words[i]);
        line.error = !signedCount.empty() ? countRefusal(signedCount, line.fast)
                                          : countsError(line.counts, line.fast);
        return line;
      case kOperand: line.counts.push_back(optarg); break;
      case 'y': line.assumeYes = true; break;
      case 'q': line.quiet = true; break;
      case kPlanOption: line.planOnly = true; break;
      case kFastOption: line.fast = true; break;
      case kComplexOption: line.complexData = line.fast = true; break;
      case kFloatOption: line.singlePrecision = line.fast = true; break;
      case 'h': line.help = true; break;
      case kVersionOption: line.version = true; break;
      case 'C': line.directories.push_back(optarg); break;
      case 'o':
        line.hasOutput = true;
        line.output = optarg;
        break;
      default:
        if (!signedCount.empty()) break;
        if (isSignedCount(words[argument])) {
          signedCount = words[argument];
          break;
        }
        line.error = refusal(result, words[argument]);
        return line;
    }
  }
}
