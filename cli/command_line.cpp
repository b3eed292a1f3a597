#include "cli/command_line.h"

#include <string_view>

namespace {

enum class Option { kYes, kQuiet, kPlan, kHelp, kVersion, kDirectory };

struct OptionSpec {
  Option option;
  char shortName;  // '\0': long form only
  std::string_view longName;
  bool takesValue;
};

const OptionSpec kOptions[] = {
    {Option::kYes, 'y', "yes", false},
    {Option::kQuiet, 'q', "quiet", false},
    {Option::kPlan, '\0', "plan", false},
    {Option::kHelp, 'h', "help", false},
    {Option::kVersion, '\0', "version", false},
    {Option::kDirectory, 'C', "directory", true},
};

const OptionSpec* findShort(char name) {
  for (const OptionSpec& row : kOptions)
    if (row.shortName != '\0' && row.shortName == name) return &row;
  return nullptr;
}

// An exact name wins; otherwise a prefix of exactly one name.
const OptionSpec* findLong(std::string_view name, bool& ambiguous) {
  const OptionSpec* found = nullptr;
  int matches = 0;
  for (const OptionSpec& row : kOptions) {
    if (row.longName == name) return &row;
    if (row.longName.starts_with(name)) {
      found = &row;
      ++matches;
    }
  }
  ambiguous = matches > 1;
  return matches == 1 ? found : nullptr;
}

void apply(CommandLine& line, Option option, const std::string& value) {
  switch (option) {
    case Option::kYes: line.assumeYes = true; break;
    case Option::kQuiet: line.quiet = true; break;
    case Option::kPlan: line.planOnly = true; break;
    case Option::kHelp: line.help = true; break;
    case Option::kVersion: line.version = true; break;
    case Option::kDirectory: line.directories.push_back(value); break;
  }
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  const auto fail = [&line](std::string message) {
    line.error = std::move(message);
    return line;
  };
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is an operand, as in every GNU tool: here a sign without digits.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      line.counts.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg[1] == '-') {
      const size_t equals = arg.find('=');
      const std::string name = arg.substr(2, equals == std::string::npos ? equals : equals - 2);
      bool ambiguous = false;
      const OptionSpec* row = findLong(name, ambiguous);
      if (row == nullptr)
        return fail((ambiguous ? "option '--" + name + "' is ambiguous"
                               : "unrecognized option '--" + name + "'"));
      const std::string full = "--" + std::string(row->longName);
      if (!row->takesValue) {
        if (equals != std::string::npos)
          return fail("option '" + full + "' doesn't allow an argument");
        apply(line, row->option, {});
      } else if (equals != std::string::npos) {
        apply(line, row->option, arg.substr(equals + 1));
      } else if (i + 1 < args.size()) {
        apply(line, row->option, args[++i]);
      } else {
        return fail("option '" + full + "' requires an argument");
      }
      continue;
    }
    // Bundled short options: -yq, -Cdir, -yC dir.
    for (size_t at = 1; at < arg.size(); ++at) {
      const OptionSpec* row = findShort(arg[at]);
      if (row == nullptr) {
        std::string message = std::string("invalid option -- '") + arg[at] + "'";
        if (at == 1 && arg[1] >= '0' && arg[1] <= '9')
          message += "; for the count " + arg + " write: fftgen -- " + arg;
        return fail(message);
      }
      if (!row->takesValue) {
        apply(line, row->option, {});
        continue;
      }
      if (at + 1 < arg.size()) {
        apply(line, row->option, arg.substr(at + 1));
      } else if (i + 1 < args.size()) {
        apply(line, row->option, args[++i]);
      } else {
        return fail(std::string("option requires an argument -- '") + arg[at] + "'");
      }
      break;
    }
  }
  return line;
}
