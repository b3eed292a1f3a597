// fftgen_add_transform at configure time: a count fftgen would refuse, and a
// file asked for in both styles in one directory, stop the configure step
// with a message that names the count and says why; the counts it writes
// pass. Only configured here: the README's consumer project is built.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "cli/package_prefix.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// The fixture's own scratch directory holds the package prefix. Each case then works in a further
// directory, so the prefix is reached through scratch_ and not by a relative path.
class FftgenAddTransform : public ScratchDirTest {};

TEST_F(FftgenAddTransform, RefusesAtConfigureWhatFftgenWouldRefuse) {
  // Built once ahead of the loop because every case reads the same package; only the
  // CMakeLists.txt differs between them.
  makePackagePrefix("prefix");
  struct Case {
    const char* name;
    std::string calls;  // after two targets, app and other
    // Searched for as a substring of the flattened output. It is therefore written on one line,
    // with single spaces where CMake breaks the message and BUILD in place of the build directory.
    std::string error;  // in the configure output; empty: configure succeeds
  };
  // Several counts are picked to separate two reasons for refusal. 49 is 7 * 7, so it can only be
  // refused for its range. 18446744073709551617 is 2^64 + 1: arithmetic that wraps at 64 bits
  // would see 1 and report the lower limit instead of the upper one.
  const Case kCases[] = {
      {"written counts", "fftgen_add_transform(app 50 60 1024 65542 200000 FAST)", ""},
      // A prime's square has no divisor below its root: the search must reach
      // the root itself. The largest is 443 squared.
      {"squares of primes", "fftgen_add_transform(app 169 961 32761 196249)", ""},
      {"the ends of the range", "fftgen_add_transform(app 50 200000)", ""},
      {"just past the upper end", "fftgen_add_transform(app 200000 200001)",
       "200001 is above the upper limit of 200000"},
      {"just below the lower end", "fftgen_add_transform(app 50 49)",
       "49 is below the lower limit of 50"},
      {"a prime beside a prime's square", "fftgen_add_transform(app 169 167)",
       "167 is a prime number"},
      {"the same file for two targets",
       "fftgen_add_transform(app 60)\nfftgen_add_transform(other 60)", ""},
      {"both styles in directories of their own",
       "fftgen_add_transform(app 60)\nfftgen_add_transform(other 60 FAST DIRECTORY fast)", ""},
      {"a prime", "fftgen_add_transform(app 60 61)",
       "fftgen_add_transform(app): 61 is a prime number: no transform can be written for it; "
       "give a count that is not a prime"},
      {"the fast styles' counts, primes included",
       "fftgen_add_transform(app 2 3 199999 16777216 FAST)\n"
       "fftgen_add_transform(app 2 53 1024 COMPLEX)", ""},
      {"the float files beside the double ones of their counts",
       "fftgen_add_transform(app 2 53 1024 FAST)\nfftgen_add_transform(other 2 53 1024 FLOAT)", ""},
      {"the four kinds of a count in one directory",
       "fftgen_add_transform(app 64 FAST)\nfftgen_add_transform(app 64 COMPLEX)\n"
       "fftgen_add_transform(other 64 FLOAT)\nfftgen_add_transform(other 64 COMPLEX FLOAT)", ""},
      {"complex data in floats outside the fast styles' range",
       "fftgen_add_transform(app 16777217 COMPLEX FLOAT)",
       "16777217 is above the fast style's upper limit of 16777216"},
      {"the classic file and the complex one of a count in one directory",
       "fftgen_add_transform(app 60)\nfftgen_add_transform(other 60 COMPLEX)", ""},
      {"above the fast styles' limit", "fftgen_add_transform(app 16777217 FAST)",
       "16777217 is above the fast style's upper limit of 16777216: give a count from 2 to "
       "16777216"},
      {"below it", "fftgen_add_transform(app 1 COMPLEX)",
       "1 is below the fast style's lower limit of 2: give a count from 2 to 16777216"},
      {"below, though not a prime", "fftgen_add_transform(app 49)",
       "49 is below the lower limit of 50: give a count from 50 to 200000"},
      {"above", "fftgen_add_transform(app 200001)",
       "200001 is above the upper limit of 200000: give a count from 50 to 200000"},
      {"beyond 64 bits", "fftgen_add_transform(app 18446744073709551617)",
       "18446744073709551617 is above the upper limit of 200000"},
      {"not a number", "fftgen_add_transform(app sixty)",
       "sixty is not a number: give a count from 50 to 200000"},
      {"a sign", "fftgen_add_transform(app -60)", "-60 is not a number"},
      {"leading zeros", "fftgen_add_transform(app 0060)",
       "0060 has leading zeros: write it as 60, the number in FFT60.cpp"},
      {"classic, then fast in one directory",
       "fftgen_add_transform(app 60)\nfftgen_add_transform(other 60 FAST)",
       "fftgen_add_transform(other): FFT60.cpp in BUILD/fftgen is already written in the "
       "classic style; the classic and the fast FFT60.cpp cannot share a directory: give one "
       "of the calls a DIRECTORY of its own"},
      {"fast, then classic in one directory",
       "fftgen_add_transform(app 64 FAST DIRECTORY t)\nfftgen_add_transform(app 64 DIRECTORY t)",
       "FFT64.cpp in BUILD/t is already written in the fast style"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case: a CMake cache or an FFT60.cpp left by the case before could
    // change what the next configure step does.
    ScratchDir dir;
    // main.cpp is written while configuring, since add_executable needs its source to exist by the
    // time CMake generates. The calls come last because they name the targets app and other. The
    // doubled backslash leaves \n in the CMake string, which CMake turns into the line's end.
    writeFileBytes("CMakeLists.txt",
                   "cmake_minimum_required(VERSION 3.20)\n"
                   "project(consumer CXX)\n"
                   "find_package(fftgen REQUIRED)\n"
                   "file(WRITE ${CMAKE_BINARY_DIR}/main.cpp \"int main() {}\\n\")\n"
                   "add_executable(app ${CMAKE_BINARY_DIR}/main.cpp)\n"
                   "add_executable(other ${CMAKE_BINARY_DIR}/main.cpp)\n" +
                       c.calls + "\n");
    // The quotes keep a prefix path with blanks in one piece. The redirection of stderr stands
    // after that of stdout, so that both streams end up in configure.log; CMake prints its errors
    // on stderr.
    const std::string configure = "cmake -S . -B build -G Ninja -DCMAKE_PREFIX_PATH='" +
                                  (scratch_.path() / "prefix").string() +
                                  "' > configure.log 2>&1";
    // Zero means that the shell ran cmake and cmake succeeded. An error raised in the project
    // gives another value.
    const bool configured = std::system(configure.c_str()) == 0;
    std::string log = readFileBytes("configure.log");
    // CMake wraps its messages: one line, and the build directory named BUILD.
    std::string flat;
    // A line break followed by two blanks is taken as a wrap and becomes one blank: "give a\n
    // count" turns into "give a count". The step of 2 skips the indent and the loop's own step the
    // break. Other line breaks stay, and the bound keeps the look ahead inside the log.
    for (size_t at = 0; at < log.size(); ++at) {
      if (log[at] == '\n' && at + 2 < log.size() && log.compare(at + 1, 2, "  ") == 0) {
        flat += ' ';
        at += 2;
      } else {
        flat += log[at];
      }
    }
    // The directory's name differs between cases, so the table cannot spell it. The condition sets
    // at before the body uses it, and the loop ends because BUILD does not contain the path it
    // replaces.
    for (size_t at; (at = flat.find((dir.path() / "build").string())) != std::string::npos;)
      flat.replace(at, (dir.path() / "build").string().size(), "BUILD");
    if (c.error.empty()) {
      EXPECT_TRUE(configured) << log;
    } else {
      EXPECT_FALSE(configured) << log;
      // This heading shows that CMake reported an error at a place in a project file; a cmake that
      // could not be started would also give a failing status, but not this text.
      EXPECT_NE(flat.find("CMake Error at"), std::string::npos) << log;
      EXPECT_NE(flat.find(c.error), std::string::npos) << flat;
    }
  }
}

// The tests' switch has one name, BUILD_TESTING; the former one stops the
// configure step and names it, instead of being read or passed over.
TEST_F(FftgenAddTransform, TheFormerTestsOptionIsRetired) {
  // Here fftgen's own source tree is configured, not a consumer. The option is set to OFF, so
  // testing its truth value would miss it: its being set at all has to stop the step.
  const std::string configure = std::string("cmake -S '") + FFTGEN_SOURCE_DIR +
                                "' -B build -G Ninja -DFFTGEN_TESTS=OFF > configure.log 2>&1";
  EXPECT_NE(std::system(configure.c_str()), 0);
  const std::string log = readFileBytes("configure.log");
  // The raw log is searched, without the joining of lines done above, so the message has to stand
  // unbroken in it.
  EXPECT_NE(log.find("FFTGEN_TESTS is no longer read: configure with -DBUILD_TESTING=OFF "
                     "instead"),
            std::string::npos)
      << log;
  // CMake prints this line once generation has finished. Its absence shows that the step stopped
  // and did not merely warn.
  EXPECT_EQ(log.find("Build files have been written"), std::string::npos) << log;
}

}  // namespace
