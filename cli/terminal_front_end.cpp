#include "cli/terminal_front_end.h"

#ifdef _WIN32
#include <windows.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/generate_command.h"
#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/plan_printer.h"
#include "cli/standard_output_disk.h"
#include "cli/terminal_charset.h"
#include "cli/terminal_language.h"
#include "cli/terminal_output.h"
#include "cli/terminal_ui.h"
#include "cli/usage.h"
#include "plan/fast/fast_plan.h"
#include "plan/transform_plan.h"

namespace {

int usageError(const std::string& message) {
  std::fprintf(stderr, "fftgen: %s (try 'fftgen --help')\n", message.c_str());
  return kExitUsage;
}

// Whether someone at standard input can answer a question: a terminal, on
// Windows a console; a pipe, a file or the null device answers nothing (and
// the null device is a character device to _isatty).
bool standardInputIsTerminal() {
#ifdef _WIN32
  DWORD mode;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
#else
  return ::isatty(0) == 1;
#endif
}

// -C applies in order, each relative to the one before, as in make; each is
// walked as a file's name is, under the same rule for links.
bool changeDirectories(const std::vector<std::string>& directories) {
  for (const std::string& directory : directories) {
    if (const int error = enterDirectory(directory); error != 0) {
      std::fprintf(stderr, "fftgen: cannot change to directory '%s': %s\n",
                   directory.c_str(), std::strerror(error));
      return false;
    }
  }
  return true;
}

// What is wrong with the -o given, if anything.
std::string outputError(const CommandLine& line) {
  if (!line.hasOutput) return "";
  if (line.output.empty()) return "the output file name is empty";
  if (line.planOnly) return "--output and --plan cannot be used together: --plan writes nothing";
  if (line.counts.size() > 1)
    return "--output names one file, but " + std::to_string(line.counts.size()) +
           " counts were given";
  return "";
}

// The command stops after its plan, so a count is accepted or refused exactly
// as when generating.
int printPlan(TerminalUi& ui, TransformPlan& plan, OutputStyle style, bool first) {
  const GenerateOutcome outcome = planCount(ui, plan, style);
  if (outcome != GenerateOutcome::kPlanned) return exitStatusFor(outcome);
  std::string text = first ? "" : "\n";
  if (style == OutputStyle::kFast)
    text += formatFastPlan(buildFastPlan(plan));
  else if (style == OutputStyle::kFastComplex)
    text += formatFastPlan(buildComplexFastPlan(plan));
  else if (style == OutputStyle::kFastFloat)
    text += formatFastPlan(buildFloatFastPlan(plan));
  else if (style == OutputStyle::kFastComplexFloat)
    text += formatFastPlan(buildComplexFloatFastPlan(plan));
  else
    text += formatPlan(plan);
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
  return kExitCreated;
}

int runCounts(const std::vector<std::string>& args) {
  const CommandLine line = parseCommandLine(args);
  if (!line.error.empty()) return usageError(line.error);
  if (line.help) {
    std::fputs(std::string(kHelpText).c_str(), stdout);
    return kExitCreated;
  }
  if (line.version) {
    std::fputs(std::string(kVersionText).c_str(), stdout);
    return kExitCreated;
  }
  if (line.counts.empty()) return usageError("no count given");
  if (const std::string error = outputError(line); !error.empty()) return usageError(error);
  if (!changeDirectories(line.directories)) return kExitUsage;

  const bool toStandardOutput = line.hasOutput && line.output == "-";
  TerminalCharset charset(TerminalCharset::localeCodeset());
  TerminalUi ui(charset, {userLanguage(), line.assumeYes, line.quiet, toStandardOutput,
                          standardInputIsTerminal()});
  StandardOutputDisk standardOutput;
  Disk& disk = toStandardOutput ? standardOutput : realDisk();
  // To standard output the messages name the file by its own name.
  const std::string outputName = line.hasOutput && !toStandardOutput ? line.output : "";
  const OutputStyle style = line.complexData && line.singlePrecision ? OutputStyle::kFastComplexFloat
                            : line.complexData                          ? OutputStyle::kFastComplex
                            : line.singlePrecision                      ? OutputStyle::kFastFloat
                            : line.fast                                 ? OutputStyle::kFast
                                                                        : OutputStyle::kClassic;
  TransformPlan plan;
  int status = kExitCreated;
  bool firstPlan = true;
  for (const std::string& count : line.counts) {
    ui.setCountText(count);
    int countStatus;
    if (line.planOnly) {
      countStatus = printPlan(ui, plan, style, firstPlan);
      if (countStatus == kExitCreated) firstPlan = false;
    } else {
      countStatus = exitStatusFor(runGenerateCommand(ui, plan, disk, style, outputName));
    }
    if (status == kExitCreated) status = countStatus;
  }
  return status;
}

}  // namespace

int runTerminalFrontEnd(const std::vector<std::string>& args) {
  return closeTerminalOutput(runCounts(args));
}
