/*
 * Hands argument lists straight to parseCommandLine, without starting the program, and compares
 * the CommandLine that comes back. The switches are folded into a string of letters by flagsOf,
 * while directories and counts are compared as lists, so their order counts too. Accepted and
 * refused lines have a table each, and a last test repeats the mixed order with POSIXLY_CORRECT
 * set. Counts stay plain text at this stage: 49, 0060 and even an empty string are accepted here.
 */
#include "cli/command_line.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

// The flags a command line sets, one letter each: y q p(lan) h v(ersion) f(ast).
std::string flagsOf(const CommandLine& line) {
  // The letters come out in this fixed order whatever the order of the arguments, so --fast -y
  // gives yf.
  std::string flags;
  if (line.assumeYes) flags += 'y';
  if (line.quiet) flags += 'q';
  if (line.planOnly) flags += 'p';
  if (line.help) flags += 'h';
  if (line.version) flags += 'v';
  if (line.fast) flags += 'f';
  return flags;
}

TEST(CommandLine, AcceptsGnuStyleOptions) {
  struct Case {
    const char* name;
    Args args;
    std::string flags;
    Args directories;
    Args counts;
  };
  // An option that needs a value takes the next argument whatever it looks like, so -C -y names a
  // directory called -y and sets no flag, and -C -- does not end the options. After a real --
  // everything is a count, even --yes. A lone dash is a count as well.
  const Case kCases[] = {
      {"count only", {"60"}, "", {}, {"60"}},
      {"short yes", {"-y", "60"}, "y", {}, {"60"}},
      {"long yes after the count", {"60", "--yes"}, "y", {}, {"60"}},
      {"bundled", {"-yq", "60"}, "yq", {}, {"60"}},
      {"abbreviated", {"--ye", "--qu", "--pl", "60"}, "yqp", {}, {"60"}},
      {"-C DIR", {"-C", "out", "60"}, "", {"out"}, {"60"}},
      {"-CDIR", {"-Cout", "60"}, "", {"out"}, {"60"}},
      {"bundled -yC DIR", {"-yC", "out", "60"}, "y", {"out"}, {"60"}},
      {"--directory DIR", {"--directory", "out", "60"}, "", {"out"}, {"60"}},
      {"--directory=DIR", {"--directory=a b", "60"}, "", {"a b"}, {"60"}},
      {"directory names a dash", {"-C", "-y", "60"}, "", {"-y"}, {"60"}},
      {"several -C in order", {"-C", "a", "-C", "b", "60"}, "", {"a", "b"}, {"60"}},
      {"counts in order", {"60", "49", "0060"}, "", {}, {"60", "49", "0060"}},
      {"-- ends the options", {"--", "-60", "--yes"}, "", {}, {"-60", "--yes"}},
      {"counts around options keep their order", {"60", "-y", "-", "--", "-49"}, "y", {},
       {"60", "-", "-49"}},
      {"a directory named --", {"-C", "--", "60"}, "", {"--"}, {"60"}},
      {"lone dash is a count", {"-"}, "", {}, {"-"}},
      {"empty count", {""}, "", {}, {""}},
      {"help", {"-h"}, "h", {}, {}},
      {"long help", {"--help"}, "h", {}, {}},
      {"version", {"--version"}, "v", {}, {}},
      {"plan", {"--plan", "65542"}, "p", {}, {"65542"}},
      {"fast", {"--fast", "-y", "60"}, "yf", {}, {"60"}},
      {"fast abbreviated after the count", {"60", "--fa"}, "f", {}, {"60"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const CommandLine line = parseCommandLine(c.args);
    // An empty error is the sign of success, and the fields below are expected to be filled only
    // then.
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(flagsOf(line), c.flags);
    EXPECT_EQ(line.directories, c.directories);
    EXPECT_EQ(line.counts, c.counts);
  }
}

TEST(CommandLine, RefusesUnknownOptionsAndMissingValues) {
  struct Case {
    Args args;
    const char* error;
  };
  // An abbreviated option is reported by its full name, so --dir complains about --directory. The
  // empty name in --=no is a prefix of every long option and therefore ambiguous. The hint about
  // negative counts appears only when the digit directly follows the dash: -60 gets it, -y60 does
  // not. The characters / and : are the neighbours of 0 and 9 in ASCII.
  const Case kCases[] = {
      {{"-x", "60"}, "invalid option -- 'x'"},
      {{"-yx"}, "invalid option -- 'x'"},
      {{"--frobnicate"}, "unrecognized option '--frobnicate'"},
      {{"--yes=no", "60"}, "option '--yes' doesn't allow an argument"},
      {{"--ye=no"}, "option '--yes' doesn't allow an argument"},
      {{"--=no"}, "option '--' is ambiguous"},
      {{"---yes"}, "unrecognized option '---yes'"},
      {{"-C"}, "option requires an argument -- 'C'"},
      {{"60", "-yC"}, "option requires an argument -- 'C'"},
      {{"--directory"}, "option '--directory' requires an argument"},
      {{"--dir"}, "option '--directory' requires an argument"},
      {{"-60"}, "invalid option -- '6'; for the count -60 write: fftgen -- -60"},
      {{"60", "-7"}, "invalid option -- '7'; for the count -7 write: fftgen -- -7"},
      // The hint's range ends, and the characters just outside it.
      {{"-0"}, "invalid option -- '0'; for the count -0 write: fftgen -- -0"},
      {{"-9"}, "invalid option -- '9'; for the count -9 write: fftgen -- -9"},
      {{"-/"}, "invalid option -- '/'"},
      {{"-:"}, "invalid option -- ':'"},
      {{"-y60"}, "invalid option -- '6'"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args.front());
    EXPECT_EQ(parseCommandLine(c.args).error, c.error);
  }
}

// The order stays the documented one where the environment asks POSIX tools to
// stop at the first operand.
TEST(CommandLine, OptionsMayFollowCountsUnderPosixlyCorrect) {
  // The variable belongs to the whole process, so it is removed right after the call and before
  // the checks; otherwise later tests would parse under it too.
  setenv("POSIXLY_CORRECT", "1", 1);
  const CommandLine line = parseCommandLine({"60", "--yes", "-q", "49"});
  unsetenv("POSIXLY_CORRECT");
  EXPECT_EQ(line.error, "");
  EXPECT_EQ(flagsOf(line), "yq");
  // Both counts are kept although options stand between them; stopping at the first operand would
  // have turned --yes and -q into counts.
  EXPECT_EQ(line.counts, (Args{"60", "49"}));
}

}  // namespace
