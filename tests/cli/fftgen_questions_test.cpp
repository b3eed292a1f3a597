// fftgen's questions on the terminal: y or n on standard input, other lines
// ask again, end of input answers No; without a terminal nothing is asked.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/run_fftgen.h"
#include "cli/terminal_texts.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Feeds answers to fftgen and checks the questions printed, the exit status and what became of the
// file. A count is confirmed first, and the overwrite question comes only if that was answered yes
// and the file exists. Any answer other than yes to the end leaves the old bytes or no file and
// gives status 3. The tests share one scratch directory between their rows, so the loops remove
// FFT60.cpp after each run.
class FftgenQuestions : public ScratchDirTest {};

const std::string kOldBytes = "old contents\n";

// One run for count 60, where fileThere puts kOldBytes under the output name beforehand. The test
// without a terminal declares a local Case that hides this one.
struct Case {
  const char* name;
  bool fileThere;
  std::string input;
  int status;
  std::string out;  // after the factor text
};

TEST_F(FftgenQuestions, AnswersFromStandardInput) {
  const std::string confirm = shown::confirmation("FFT60.cpp");
  const std::string overwrite = shown::overwrite("FFT60.cpp");
  const std::string created = shown::created("FFT60.cpp");
  // For "maybe\n\nj\ny\n" the first three lines, the empty one included, are no answer, so the
  // confirmation appears four times before the file is created. At end of input a line end closes
  // the open question.
  const Case kCases[] = {
      {"yes", false, "y\n", 0, confirm + created},
      {"yes spelt out, any case, blanks around", false, "  YeS \r\n", 0, confirm + created},
      {"yes without a line end", false, "y", 0, confirm + created},
      {"no", false, "n\n", 3, confirm},
      {"no spelt out", false, "No\n", 3, confirm},
      {"end of input", false, "", 3, confirm + "\n"},
      {"other answers ask again", false, "maybe\n\nj\ny\n", 0,
       confirm + confirm + confirm + confirm + created},
      {"other answers, then end of input", false, "ok\n", 3, confirm + confirm + "\n"},
      {"overwrite answered no", true, "y\nn\n", 3, confirm + overwrite},
      {"overwrite answered yes", true, "y\ny\n", 0, confirm + overwrite + created},
      {"end of input at the overwrite question", true, "y\n", 3, confirm + overwrite + "\n"},
      {"confirmation answered no", true, "n\ny\n", 3, confirm},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.fileThere) writeFileBytes("FFT60.cpp", kOldBytes);
    const FftgenRun run = runFftgen({"60"}, c.input);
    EXPECT_EQ(run.status, c.status) << run;
    EXPECT_EQ(run.out, shown::kFactors60 + c.out);
    EXPECT_EQ(run.err, "");
    if (c.status == 0)
      EXPECT_EQ(readFileBytes("FFT60.cpp"), libraryFileText(60));
    else if (c.fileThere)
      EXPECT_EQ(readFileBytes("FFT60.cpp"), kOldBytes);
    else
      EXPECT_FALSE(fs::exists("FFT60.cpp"));
    // Does nothing if the file was never made; otherwise the next row would meet an overwrite
    // question it does not expect.
    fs::remove("FFT60.cpp");
  }
}

TEST_F(FftgenQuestions, YesAnswersBothQuestionsUnasked) {
  writeFileBytes("FFT60.cpp", kOldBytes);
  // The input says No twice, so status 0 shows that -y settled both questions without reading it.
  const FftgenRun run = runFftgen({"-y", "60"}, "n\nn\n");
  EXPECT_EQ(run.status, 0) << run;
  EXPECT_EQ(run.out, shown::kFactors60 + shown::created("FFT60.cpp"));
  EXPECT_EQ(readFileBytes("FFT60.cpp"), libraryFileText(60));
}

TEST_F(FftgenQuestions, QuietStillAsksWhereTheAnswerIsWanted) {
  // Quiet removes the factor text but keeps the question, as the exact match on standard output
  // shows.
  const FftgenRun run = runFftgen({"-q", "60"}, "n\n");
  EXPECT_EQ(run.status, 3) << run;
  EXPECT_EQ(run.out, shown::confirmation("FFT60.cpp"));
  EXPECT_EQ(run.err, "");
}

// A pipe, a file or no standard input at all cannot answer: instead of the
// question one line on standard error says what to add, whatever -q says,
// and nothing is written; --yes needs no answer.
TEST_F(FftgenQuestions, WithoutATerminalAsksNothingAndWritesNothing) {
  const std::string english =
      "fftgen: FFT60.cpp: not written: standard input is not a terminal; add --yes\n";
  const std::string japanese =
      "fftgen: FFT60.cpp: 標準入力が端末ではないため、確認できません。作成するには --yes "
      "を付けてください。\n";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string language;
    bool fileThere;
    bool inputClosed;
    int status;
    std::string out;
    std::string err;
  };
  // With several counts the run goes on after a failure: 53 is refused between two files that are
  // not written. The status is 3 although a lone prime gives 1 in the output option test. Only the
  // -y row writes, over an old file.
  const Case kCases[] = {
      {"a count", {"60"}, "LC_ALL=C", false, false, 3, "", english},
      {"quiet", {"-q", "60"}, "LC_ALL=C", false, false, 3, "", english},
      {"an old file", {"60"}, "LC_ALL=C", true, false, 3, "", english},
      {"to standard output", {"-o", "-", "60"}, "LC_ALL=C", false, false, 3, "", english},
      {"no standard input", {"60"}, "LC_ALL=C", false, true, 3, "", english},
      {"Japanese", {"60"}, "LC_ALL=ja_JP.UTF-8", false, false, 3, "", japanese},
      {"several counts, each refused or not written",
       {"60", "53", "64"},
       "LC_ALL=C",
       false,
       false,
       3,
       "",
       english +
           "fftgen: 53 is a prime number: no transform can be written for it; give a count "
           "that is not a prime\n" +
           "fftgen: FFT64.cpp: not written: standard input is not a terminal; add --yes\n"},
      {"yes", {"-y", "60"}, "LC_ALL=C", true, false, 0,
       "factors of 60: 2 2 3 5\nWrote the source file FFT60.cpp.\n", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.fileThere) writeFileBytes("FFT60.cpp", kOldBytes);
    FftgenOptions options;
    options.input = "y\ny\ny\n";  // answers that are not read
    options.inputIsTerminal = false;
    // LC_ALL selects the language of the messages, and LOCPATH tells the C library where to look
    // for the locale that the Japanese row needs.
    options.environment = {c.language, "LOCPATH=" FFTGEN_TEST_LOCPATH};
    // Descriptor 0 is standard input; closing it must give the same message as input that is not a
    // terminal.
    if (c.inputClosed) options.closed = {0};
    const FftgenRun run = runFftgenWith(c.args, options);
    EXPECT_EQ(run.status, c.status) << run;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    // Where nothing was written and no old file existed, the whole directory must be empty, which
    // also rules out leftover temporary files. This relies on the removal at the end of the
    // previous row.
    if (c.status == 0)
      EXPECT_EQ(readFileBytes("FFT60.cpp"), libraryFileText(60));
    else if (c.fileThere)
      EXPECT_EQ(readFileBytes("FFT60.cpp"), kOldBytes);
    else
      EXPECT_TRUE(fs::is_empty("."));
    fs::remove("FFT60.cpp");
  }
}

TEST_F(FftgenQuestions, OneInputServesSeveralCounts) {
  writeFileBytes("FFT64.cpp", kOldBytes);
  // 60: yes; 64: yes, then no to the overwrite; 50: yes.
  const FftgenRun run = runFftgen({"60", "64", "50"}, "y\ny\nn\ny\n");
  // One declined overwrite makes the whole run end with 3, even though the counts before and after
  // it are written.
  EXPECT_EQ(run.status, 3) << run;
  EXPECT_EQ(readFileBytes("FFT60.cpp"), libraryFileText(60));
  // Only 64 has an old file, so the four answers are used up as y for 60, y and n for 64, and y
  // for 50. One question more or fewer would shift the later answers and change which files are
  // written.
  EXPECT_EQ(readFileBytes("FFT64.cpp"), kOldBytes);
  EXPECT_EQ(readFileBytes("FFT50.cpp"), libraryFileText(50));
}

}  // namespace
