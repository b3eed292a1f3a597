// The language fftgen speaks: its documented Japanese where the locale of
// messages is Japanese, English everywhere else, chosen from LC_ALL,
// LC_MESSAGES and LANG as setlocale chooses; and every English text as the
// user reads it. The locales are compiled into the build tree (LOCPATH).

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/run_fftgen.h"
#include "cli/terminal_texts.h"
#include "support/iconv_text.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

class FftgenLanguage : public ScratchDirTest {};

const std::string kLocales = "LOCPATH=" FFTGEN_TEST_LOCPATH;

TEST_F(FftgenLanguage, TheLocaleOfMessagesDecides) {
  ASSERT_TRUE(fs::exists(FFTGEN_TEST_LOCPATH "/ja_JP.UTF-8")) << "the test's locales are missing";
  const std::string english =
      "fftgen: 49 is below the lower limit of 50: give a count from 50 to 200000\n"
      "fftgen: 53 is a prime number: no transform can be written for it; "
      "give a count that is not a prime\n";
  const std::string japanese = shown::kLowerLimit + shown::kPrime;
  struct Case {
    std::vector<std::string> environment;
    std::string err;
  };
  const Case kCases[] = {
      {{}, english},
      {{"LC_ALL=C"}, english},
      {{"LC_ALL=POSIX"}, english},
      {{"LANG=C.UTF-8"}, english},
      {{"LC_ALL=en_US.UTF-8"}, english},
      {{"LC_ALL=xx_XX.ISO-8859-1"}, english},  // not installed
      {{"LC_ALL=ja_JP.UTF-8"}, japanese},
      {{"LANG=ja_JP.UTF-8"}, japanese},
      {{"LANG=ja"}, japanese},
      {{"LC_MESSAGES=ja_JP.UTF-8"}, japanese},
      // In the locale's own charset where it holds Japanese...
      {{"LC_ALL=ja_JP.EUC-JP"}, fromUtf8("EUC-JP", japanese)},
      // ...in UTF-8 where the charset cannot (no ja_JP.ISO-8859-1 is installed).
      {{"LC_ALL=ja_JP.ISO-8859-1"}, japanese},
      {{"LC_MESSAGES=ja_JP.UTF-8", "LC_CTYPE=C"}, japanese},
      // LC_ALL before LC_MESSAGES before LANG; an empty one does not count.
      {{"LC_ALL=C", "LANG=ja_JP.UTF-8"}, english},
      {{"LC_ALL=en_US.UTF-8", "LC_MESSAGES=ja_JP.UTF-8"}, english},
      {{"LC_MESSAGES=ja_JP.UTF-8", "LANG=en_US.UTF-8"}, japanese},
      {{"LC_MESSAGES=C", "LANG=ja_JP.UTF-8"}, english},
      {{"LC_ALL=", "LC_MESSAGES=", "LANG=ja_JP.UTF-8"}, japanese},
      {{"LC_ALL=", "LANG=C"}, english},
      // The charset's locale is not the language's.
      {{"LC_CTYPE=ja_JP.UTF-8"}, english},
      {{"LC_ALL=jam_JM.UTF-8"}, english},  // Jamaican Creole is not Japanese
  };
  for (Case c : kCases) {
    std::string trace;
    for (const std::string& entry : c.environment) trace += entry + " ";
    SCOPED_TRACE(trace.empty() ? "nothing set" : trace);
    c.environment.push_back(kLocales);
    const FftgenRun run = runFftgen({"--", "49", "53"}, "", c.environment);
    EXPECT_EQ(run.status, 1) << run;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
}

// Each English text where it appears, in a run of the C locale.
TEST_F(FftgenLanguage, EnglishSaysWhatHappenedAndWhatToDo) {
  const std::string factors = "factors of 60: 2 2 3 5\n";
  const std::string confirm = "Write the source file FFT60.cpp? [y/n] ";
  const std::string created = "Wrote the source file FFT60.cpp.\n";
  struct Case {
    const char* name;
    Args args;
    std::string input;
    int status;
    std::string out;
    std::string err;
  };
  const Case kCases[] = {
      {"written", {"60"}, "y\n", 0, factors + confirm + created, ""},
      {"answered No", {"60"}, "n\n", 3, factors + confirm, ""},
      {"end of input", {"60"}, "", 3, factors + confirm + "\n", ""},
      {"overwritten",
       {"60", "0060"},
       "y\ny\ny\n",
       0,
       factors + confirm + created + factors + confirm +
           "FFT60.cpp exists. Replace it? [y/n] " + created,
       ""},
      {"another name", {"-y", "-o", "out.cpp", "60"}, "", 0,
       factors + "Wrote the source file out.cpp.\n", ""},
      {"to standard output: the report on standard error", {"-o", "-", "60"}, "n\n", 3, "",
       factors + "Write the source file FFT60.cpp to standard output? [y/n] "},
      {"above the limit", {"200001"}, "", 1, "",
       "fftgen: 200001 is above the upper limit of 200000: give a count from 50 to 200000\n"},
      {"above 64 bits, as typed",
       {"00018446744073709551617"},
       "",
       1,
       "",
       "fftgen: 18446744073709551617 is above the upper limit of 200000: "
       "give a count from 50 to 200000\n"},
      {"below the limit", {"0049"}, "", 1, "",
       "fftgen: 49 is below the lower limit of 50: give a count from 50 to 200000\n"},
      {"zero", {"000"}, "", 1, "",
       "fftgen: 0 is below the lower limit of 50: give a count from 50 to 200000\n"},
      {"not a number", {"--", "-x1"}, "", 2, "",
       "fftgen: invalid count '-x1': a count is written in decimal digits only, "
       "from 50 to 200000 (try 'fftgen --help')\n"},
      {"empty", {""}, "", 2, "",
       "fftgen: invalid count '': a count is written in decimal digits only, "
       "from 50 to 200000 (try 'fftgen --help')\n"},
      {"prime", {"61"}, "", 1, "",
       "fftgen: 61 is a prime number: no transform can be written for it; "
       "give a count that is not a prime\n"},
      {"a refusal of --plan", {"--plan", "61"}, "", 1, "",
       "fftgen: 61 is a prime number: no transform can be written for it; "
       "give a count that is not a prime\n"},
      {"fast: above its limit", {"--fast", "16777217"}, "", 1, "",
       "fftgen: 16777217 is above the fast style's upper limit of 16777216: "
       "give a count from 2 to 16777216\n"},
      {"fast: below its limit", {"--fast", "1"}, "", 1, "",
       "fftgen: 1 is below the fast style's lower limit of 2: give a count from 2 to 16777216\n"},
      {"fast: a prime is taken", {"--fast", "-q", "-y", "-o", "-", "61"}, "",
       0, fastFileText(61), ""},
      {"cannot be opened", {"-y", "-o", "dir", "60"}, "", 4, "",
       "fftgen: cannot open dir for writing: it is read-only or not a regular file, or its "
       "directory is missing or takes no new file; nothing was changed\n"},
  };
  fs::create_directory("dir");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const FftgenRun run = runFftgen(c.args, c.input, {"LC_ALL=C"});
    EXPECT_EQ(run.status, c.status) << run;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    fs::remove("FFT60.cpp");
  }
}

TEST_F(FftgenLanguage, EnglishWriteFailures) {
  FftgenOptions options;
  options.environment = {"LC_ALL=C"};
  options.fileSizeLimit = 4096;
  options.ignoreFileSizeSignal = true;
  FftgenRun run = runFftgenWith({"-q", "-y", "1000"}, options);
  EXPECT_EQ(run.status, 4) << run;
  EXPECT_EQ(run.err,
            "fftgen: writing FFT1000.cpp failed (a full disk or a file size limit?); "
            "the old file, if any, is unchanged\n");
  EXPECT_EQ(filesHere(), std::vector<std::string>{});

  options = {};
  options.environment = {"LC_ALL=C"};
  options.stdoutPath = "/dev/full";
  run = runFftgenWith({"-q", "-y", "-o", "-", "60"}, options);
  EXPECT_EQ(run.status, 4) << run;
  EXPECT_EQ(run.err, "fftgen: writing FFT60.cpp to standard output failed\n");
}

}  // namespace
