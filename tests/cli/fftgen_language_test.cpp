// The language fftgen speaks: its documented Japanese where the locale of
// messages is Japanese, English everywhere else, chosen from LC_ALL,
// LC_MESSAGES and LANG as setlocale chooses; and every English text as the
// user reads it. The locales are compiled into the build tree (LOCPATH).

#include <sys/stat.h>

#include <cerrno>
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

// Runs the fftgen executable with chosen arguments, input and locale variables, and compares its
// exit status, standard output and standard error with the exact text a user would read. Three of
// the four tests walk a table of cases, and the other provokes two write failures by hand. Cases
// of one test share the current directory, so a file that one of them writes has to go before it
// can change what the next one is asked. Messages about counts and files come from expected
// strings, while the Japanese system reasons are looked up in the test's own locales.
class FftgenLanguage : public ScratchDirTest {};

// Joined by the compiler from two adjacent literals, so FFTGEN_TEST_LOCPATH must stay a macro that
// expands to a string literal.
const std::string kLocales = "LOCPATH=" FFTGEN_TEST_LOCPATH;

TEST_F(FftgenLanguage, TheLocaleOfMessagesDecides) {
  // An ASSERT, so that a build tree without the locales stops here with the cause named, before
  // the table can report mismatches.
  ASSERT_TRUE(fs::exists(FFTGEN_TEST_LOCPATH "/ja_JP.UTF-8")) << "the test's locales are missing";
  // Two refusals from a single run: 49 fails the range check, while 53 lies within 50 to 200000
  // and is refused only as a prime. Neither count leads to a question or a file, so the language
  // is all that varies between cases.
  const std::string english =
      "fftgen: 49 is below the lower limit of 50: give a count from 50 to 200000\n"
      "fftgen: 53 is a prime number: no transform can be written for it; "
      "give a count that is not a prime\n";
  const std::string japanese = shown::lowerLimit("49") + shown::prime("53");
  struct Case {
    std::vector<std::string> environment;
    std::string err;
  };
  // The first case expects English with nothing set, so it relies on the caller's own locale
  // variables not reaching fftgen. LANGUAGE is a list: in "fr:ja_JP" the French entry is passed
  // over and ja_JP is taken, even under C.UTF-8. Under plain C, or with no locale set at all,
  // LANGUAGE=ja changes nothing.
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
      // LANGUAGE first, as gettext reads it, but not in the C locale.
      {{"LANGUAGE=ja", "LANG=en_US.UTF-8"}, japanese},
      {{"LANGUAGE=fr:ja_JP", "LC_ALL=C.UTF-8"}, japanese},
      {{"LANGUAGE=en", "LC_ALL=ja_JP.UTF-8"}, english},
      {{"LANGUAGE=ja", "LC_ALL=C"}, english},
      {{"LANGUAGE=ja"}, english},
  };
  // Copied, not referenced, because the body appends to the environment and kCases is const.
  for (Case c : kCases) {
    std::string trace;
    for (const std::string& entry : c.environment) trace += entry + " ";
    SCOPED_TRACE(trace.empty() ? "nothing set" : trace);
    // Added after the trace is built, so a failure shows only the variables that the case itself
    // sets.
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
  // Ends without a newline. The answer comes from the input and is not echoed into the output, so
  // the next text follows the question directly; at end of input fftgen supplies the newline
  // itself.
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
  // Statuses: 0 written, 1 a count refused, 2 an argument that is no count, 3 not confirmed, 4 a
  // file failure. "overwritten" needs three answers: one for 60, then two for 0060, which is the
  // same count and finds FFT60.cpp there. 18446744073709551617 is 2^64 + 1; arithmetic that
  // wrapped at 64 bits would make it 1 and report the lower limit instead. With several counts a
  // refusal does not stop the run: 60 is still written between 61 and 49, yet the status is 1.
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
      {"cannot be opened", {"-y", "-o", "dir", "60"}, "", 4, "", "fftgen: dir: Is a directory\n"},
      {"a missing directory", {"-y", "-o", "nodir/x.c", "60"}, "", 4, "",
       "fftgen: nodir/x.c: No such file or directory\n"},
      {"not a regular file", {"-y", "-o", "fifo", "60"}, "", 4, "",
       "fftgen: fifo: not a regular file, or it cannot be opened for writing\n"},
      {"several counts, each named",
       {"-y", "61", "60", "49"},
       "",
       1,
       factors + created,
       "fftgen: 61 is a prime number: no transform can be written for it; "
       "give a count that is not a prime\n"
       "fftgen: 49 is below the lower limit of 50: give a count from 50 to 200000\n"},
  };
  fs::create_directory("dir");
  // Opening a FIFO for writing normally blocks until a reader comes. Nothing reads this one, so
  // the case also shows that fftgen refuses it without waiting.
  ASSERT_EQ(::mkfifo("fifo", 0644), 0);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // LC_ALL=C outranks LC_MESSAGES and LANG and also switches LANGUAGE off, so no other setting
    // can alter the text.
    const FftgenRun run = runFftgen(c.args, c.input, {"LC_ALL=C"});
    EXPECT_EQ(run.status, c.status) << run;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    // Without this the next case that writes 60 would meet the question about replacing the file.
    // Removing a name that does not exist is no error, so cases that wrote nothing pass through as
    // well.
    fs::remove("FFT60.cpp");
  }
}

TEST_F(FftgenLanguage, EnglishWriteFailures) {
  FftgenOptions options;
  options.environment = {"LC_ALL=C"};
  options.fileSizeLimit = 4096;
  // With SIGXFSZ ignored, a write past the limit returns EFBIG, whose English text is the "File
  // too large" expected below.
  options.ignoreFileSizeSignal = true;
  FftgenRun run = runFftgenWith({"-q", "-y", "1000"}, options);
  EXPECT_EQ(run.status, 4) << run;
  EXPECT_EQ(run.err, "fftgen: FFT1000.cpp: File too large\n");
  // Neither a cut-off FFT1000.cpp nor a temporary file may remain.
  EXPECT_EQ(filesHere(), std::vector<std::string>{});

  // Clears the size limit and the signal setting, so the second failure can come only from the
  // full device. The environment is cleared too and has to be set again.
  options = {};
  options.environment = {"LC_ALL=C"};
  // Each write to this device fails with ENOSPC. The message names standard output because "-o -"
  // leaves no file name to give.
  options.stdoutPath = "/dev/full";
  run = runFftgenWith({"-q", "-y", "-o", "-", "60"}, options);
  EXPECT_EQ(run.status, 4) << run;
  EXPECT_EQ(run.err, "fftgen: standard output: No space left on device\n");
}

// The Japanese errors have the English shape: the program, then the count
// or the file, then the tool's text or the system's reason in the locale's
// language; no factors come before a file that fails.
TEST_F(FftgenLanguage, JapaneseErrorsNameTheProgramAndTheCountOrFile) {
  // Used both for the run and for looking up the expected system reasons, so the two cannot drift
  // apart.
  const char* const kLocale = "ja_JP.UTF-8";
  fs::create_directory("dir");
  struct Case {
    const char* name;
    Args args;
    int status;
    std::string out;
    std::string err;
    // Has a default so that cases may leave it out; only the last one redirects the output.
    const char* stdoutPath = "";
  };
  // "0061" is reported as 61, without its leading zeros. The refusals keep the order of the
  // arguments, and the report on 60 goes to the other stream, so it does not appear among them.
  const Case kCases[] = {
      {"several counts refused",
       {"-y", "0061", "60", "200001", "49"},
       1,
       shown::kFactors60 + shown::created("FFT60.cpp"),
       "fftgen: 61: データ数が素数です。ソースコードは作れません\n"
       "fftgen: 200001: データ数の上限は200000です。\n"
       "fftgen: 49: データ数の下限は50です。\n"},
      {"a directory", {"-y", "-o", "dir", "60"}, 4, "",
       "fftgen: dir: " + shown::systemReason(EISDIR, kLocale, FFTGEN_TEST_LOCPATH) + "\n"},
      {"a missing directory", {"-y", "-o", "nodir/x.c", "60"}, 4, "",
       "fftgen: nodir/x.c: " + shown::systemReason(ENOENT, kLocale, FFTGEN_TEST_LOCPATH) + "\n"},
      {"to a full standard output", {"-q", "-y", "-o", "-", "60"}, 4, "",
       "fftgen: 標準出力: " + shown::systemReason(ENOSPC, kLocale, FFTGEN_TEST_LOCPATH) + "\n",
       "/dev/full"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    FftgenOptions options;
    // LC_ALL names the locale and LOCPATH says where to find it; systemReason is given the same
    // pair.
    options.environment = {std::string("LC_ALL=") + kLocale, kLocales};
    options.stdoutPath = c.stdoutPath;
    const FftgenRun run = runFftgenWith(c.args, options);
    EXPECT_EQ(run.status, c.status) << run;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    fs::remove("FFT60.cpp");
  }
}

}  // namespace
