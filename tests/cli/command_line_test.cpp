/*
 * Feeds argument lists straight to parseCommandLine, without starting a process, and compares the
 * CommandLine it returns. Accepted lines must leave the error empty and fill the flags,
 * directories and counts; refused ones are judged by their error text alone. Counts are kept as
 * the text that was typed, and their range is not judged at this stage: 49 and 200001 pass as long
 * as they are plain digits. The range appears only in the wording of an error, where it follows
 * the style options on the line.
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
  // The letters come out in this fixed order whatever the order on the command line, so {"--fast",
  // "-y"} gives "yf". Comparing the whole string also catches a flag that was set without being
  // asked for.
  std::string flags;
  if (line.assumeYes) flags += 'y';
  if (line.quiet) flags += 'q';
  if (line.planOnly) flags += 'p';
  if (line.help) flags += 'h';
  if (line.version) flags += 'v';
  if (line.fast) flags += 'f';
  return flags;
}

// Covers the spellings GNU tools accept: bundled letters, shortened long names, and values
// attached or apart.
TEST(CommandLine, AcceptsGnuStyleOptions) {
  struct Case {
    const char* name;
    Args args;
    // An empty string demands that all six flags are off.
    std::string flags;
    Args directories;
    Args counts;
  };
  // An option that takes a value takes the next argument whatever it looks like: in {"-C", "-y",
  // "60"} the directory is "-y" and the yes flag stays off, and in {"-C", "--", "60"} the "--"
  // does not end the options. Leading zeros survive in the counts, as "0060" shows.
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
      {"-- ends the options", {"-y", "--", "60", "064"}, "y", {}, {"60", "064"}},
      {"counts around options keep their order", {"60", "-y", "064", "--", "49"}, "y", {},
       {"60", "064", "49"}},
      {"a directory named --", {"-C", "--", "60"}, "", {"--"}, {"60"}},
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
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(flagsOf(line), c.flags);
    EXPECT_EQ(line.directories, c.directories);
    EXPECT_EQ(line.counts, c.counts);
  }
}

// The shared end of the error for a bad count. Being a std::string, it lets the tables below join
// it to a literal with +.
const std::string kCountRule = ": a count is written in decimal digits only, from 50 to 200000";
// The same ending with the wider range, expected as soon as --fast, --complex or --float is among
// the options.
const std::string kFastCountRule = ": a count is written in decimal digits only, from 2 to 16777216";

TEST(CommandLine, RefusesUnknownOptionsAndMissingValues) {
  struct Case {
    Args args;
    std::string error;
  };
  // A shortened option is reported by its full name: "--ye=no" names '--yes'. In "--=no" the name
  // is empty, which is a beginning of every long option, hence ambiguous. In "-y60" the 6 follows
  // a letter in a bundle, so it is read as an option and not as a signed count.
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
      // A dash and a digit is a count with a sign, and refused as one; the
      // characters just outside the digits are options.
      {{"-60"}, "invalid count '-60'" + kCountRule},
      {{"60", "-7"}, "invalid count '-7'" + kCountRule},
      {{"-0"}, "invalid count '-0'" + kCountRule},
      {{"-9"}, "invalid count '-9'" + kCountRule},
      {{"-/"}, "invalid option -- '/'"},
      {{"-:"}, "invalid option -- ':'"},
      {{"-y60"}, "invalid option -- '6'"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args.front());
    EXPECT_EQ(parseCommandLine(c.args).error, c.error);
  }
}

// Only plain decimal digits are a count: every other text is named in the
// error, the first one of several.
TEST(CommandLine, TakesCountsAsPlainDigitsOnly) {
  struct Case {
    const char* name;
    Args args;
    std::string error;
  };
  // The first error wins, but its range depends on the whole line: "-2" before "--fast" is
  // reported with 2 to 16777216, so the later options must be known before the text is made. After
  // "--" the same "--fast" is a count, and the range stays 50 to 200000. An unknown option behind
  // a bad count does not replace the count's error.
  const Case kCases[] = {
      {"digits", {"60", "0060", "200001", "18446744073709551617"}, ""},
      {"letters after the digits", {"60abc"}, "invalid count '60abc'" + kCountRule},
      {"a blank before", {" 60"}, "invalid count ' 60'" + kCountRule},
      {"a blank after", {"60 "}, "invalid count '60 '" + kCountRule},
      {"a plus sign", {"+60"}, "invalid count '+60'" + kCountRule},
      {"a minus sign after --", {"--", "-60"}, "invalid count '-60'" + kCountRule},
      {"an option after --", {"--", "60", "--yes"}, "invalid count '--yes'" + kCountRule},
      {"an exponent", {"1e3"}, "invalid count '1e3'" + kCountRule},
      {"a fraction", {"60.0"}, "invalid count '60.0'" + kCountRule},
      {"hexadecimal", {"0x3c"}, "invalid count '0x3c'" + kCountRule},
      {"a lone dash", {"-"}, "invalid count '-'" + kCountRule},
      {"empty", {""}, "invalid count ''" + kCountRule},
      {"full-width digits", {"\xef\xbc\x96\xef\xbc\x90"},
       "invalid count '\xef\xbc\x96\xef\xbc\x90'" + kCountRule},
      {"the first bad one of several", {"60", "6x", "y6"}, "invalid count '6x'" + kCountRule},
      {"with --fast, its range", {"6x", "--fast"},
       "invalid count '6x': a count is written in decimal digits only, from 2 to 16777216"},
      {"a sign after --fast", {"--fast", "-2"}, "invalid count '-2'" + kFastCountRule},
      {"a sign before --fast", {"-2", "--fast"}, "invalid count '-2'" + kFastCountRule},
      {"a sign before --complex, abbreviated", {"-60", "60", "--comp"},
       "invalid count '-60'" + kFastCountRule},
      {"a sign before --float", {"-60", "--float"}, "invalid count '-60'" + kFastCountRule},
      {"a sign, then an unknown option", {"-2", "--bogus"}, "invalid count '-2'" + kCountRule},
      {"a sign, then --fast after --: a count", {"-2", "--", "--fast"},
       "invalid count '-2'" + kCountRule},
      {"an unknown option, then a sign", {"--bogus", "-2", "--fast"},
       "unrecognized option '--bogus'"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parseCommandLine(c.args).error, c.error);
  }
}

// The order stays the documented one where the environment asks POSIX tools to
// stop at the first operand.
TEST(CommandLine, OptionsMayFollowCountsUnderPosixlyCorrect) {
  // Set around this one call and removed before the checks, so that the tests which follow in this
  // process do not run with it. A parser that stopped at "60" would take "--yes" for a count.
  setenv("POSIXLY_CORRECT", "1", 1);
  const CommandLine line = parseCommandLine({"60", "--yes", "-q", "49"});
  unsetenv("POSIXLY_CORRECT");
  EXPECT_EQ(line.error, "");
  EXPECT_EQ(flagsOf(line), "yq");
  // The outer parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(line.counts, (Args{"60", "49"}));
}

}  // namespace
