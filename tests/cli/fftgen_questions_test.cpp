// fftgen's questions on the terminal: y or n on standard input, other lines
// ask again, end of input answers No.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "cli/run_fftgen.h"
#include "cli/terminal_texts.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

class FftgenQuestions : public ScratchDirTest {};

const std::string kOldBytes = "old contents\n";

struct Case {
  const char* name;
  // When set, FFT60.cpp holds kOldBytes before the run, so a yes to the confirmation leads on to
  // the overwrite question.
  bool fileThere;
  std::string input;
  // 0 when the file was written, 3 when a question ended in No.
  int status;
  std::string out;  // after the factor text
};

TEST_F(FftgenQuestions, AnswersFromStandardInput) {
  const std::string confirm = shown::confirmation("FFT60.cpp");
  const std::string overwrite = shown::overwrite("FFT60.cpp");
  const std::string created = shown::created("FFT60.cpp");
  // Questions end without a line feed and typed answers are not echoed into the captured output,
  // so repeated questions run together. With "maybe", an empty line and "j" before "y", the
  // confirmation appears four times, then the created text. At end of input fftgen adds the line
  // feed itself.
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
    // A No must leave the disk as it was: the old bytes, or still no file.
    if (c.status == 0)
      EXPECT_EQ(readFileBytes("FFT60.cpp"), libraryFileText(60));
    else if (c.fileThere)
      EXPECT_EQ(readFileBytes("FFT60.cpp"), kOldBytes);
    else
      EXPECT_FALSE(fs::exists("FFT60.cpp"));
    // The cases share one directory; a file left here would bring up the overwrite question in the
    // next case.
    fs::remove("FFT60.cpp");
  }
}

TEST_F(FftgenQuestions, YesAnswersBothQuestionsUnasked) {
  writeFileBytes("FFT60.cpp", kOldBytes);
  // Both input lines say no, so status 0 and a replaced file show that -y overrides them.
  const FftgenRun run = runFftgen({"-y", "60"}, "n\nn\n");
  EXPECT_EQ(run.status, 0) << run;
  EXPECT_EQ(run.out, shown::kFactors60 + shown::created("FFT60.cpp"));
  EXPECT_EQ(readFileBytes("FFT60.cpp"), libraryFileText(60));
}

TEST_F(FftgenQuestions, QuietStillAsks) {
  const FftgenRun run = runFftgen({"-q", "60"}, "n\n");
  EXPECT_EQ(run.status, 3) << run;
  // -q drops the factor text but not the question.
  EXPECT_EQ(run.out, shown::confirmation("FFT60.cpp"));
  EXPECT_EQ(run.err, "");
}

TEST_F(FftgenQuestions, OneInputServesSeveralCounts) {
  writeFileBytes("FFT64.cpp", kOldBytes);
  // 60: yes; 64: yes, then no to the overwrite; 50: yes.
  const FftgenRun run = runFftgen({"60", "64", "50"}, "y\ny\nn\ny\n");
  // One No decides the status of the whole run, yet later counts are still processed: 50 is
  // written after 64 was declined.
  EXPECT_EQ(run.status, 3) << run;
  EXPECT_EQ(readFileBytes("FFT60.cpp"), libraryFileText(60));
  EXPECT_EQ(readFileBytes("FFT64.cpp"), kOldBytes);
  EXPECT_EQ(readFileBytes("FFT50.cpp"), libraryFileText(50));
}

}  // namespace
