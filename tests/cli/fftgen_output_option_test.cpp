// -o FILE and -o -: the same bytes as the default file, under the name given
// or on standard output; the same questions; one count only.

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/run_fftgen.h"
#include "cli/terminal_texts.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Runs fftgen with -o or --output inside scratch directories and checks exit status, both output
// streams, file bytes and the directory listing. The first test takes its reference from a second
// run without the option; the tests with questions compare with libraryFileText(60). Exit statuses
// expected here are 0 for written, 1 for a refused count, 2 for wrong usage and 3 for a question
// not answered yes. Relative names depend on the scratch directory being current, so the order in
// which directories are made and left matters.
class FftgenOutputOption : public ScratchDirTest {};

// Text that differs from generated source, so finding it again after a run proves the file was
// left alone.
const std::string kOld = "old contents\r\n";

// What the default name gets for the same arguments without -o.
std::string defaultFile(Args args, const std::string& name) {
  // A directory of its own keeps the reference file out of the caller's listing. The bytes are
  // read before dir is destroyed at the return.
  ScratchDir dir;
  // With -y no question waits for input, so callers pass only the count and perhaps --fast.
  args.insert(args.begin(), {"-q", "-y"});
  EXPECT_EQ(runFftgen(args).status, 0);
  return readFileBytes(name);
}

TEST_F(FftgenOutputOption, WritesTheDefaultFilesBytesWhereAsked) {
  struct Case {
    const char* name;
    Args args;           // with -q -y before them
    std::string output;  // the file written, or "" for standard output
    std::string defaultName;
  };
  // In the -C row, ../up.cpp is resolved from sub and therefore lands beside it, which is why the
  // expected output is plain up.cpp.
  const Case kCases[] = {
      {"a name", {"-o", "out.cpp", "60"}, "out.cpp", "FFT60.cpp"},
      {"the long option", {"--output=spectrum.c", "1024"}, "spectrum.c", "FFT1024.cpp"},
      {"bundled, after the count", {"65542", "-oFFT.cpp"}, "FFT.cpp", "FFT65542.cpp"},
      {"fast", {"--fast", "--output", "fast.cpp", "60"}, "fast.cpp", "FFT60.cpp"},
      {"relative to -C", {"-C", "sub", "-o", "../up.cpp", "60"}, "up.cpp", "FFT60.cpp"},
      {"standard output", {"-o", "-", "60"}, "", "FFT60.cpp"},
      {"standard output, fast", {"--fast", "-o-", "65542"}, "", "FFT65542.cpp"},
      {"standard output, the largest", {"--output=-", "200000"}, "", "FFT200000.cpp"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    // Only the -C row uses sub, but making it for all rows lets them share one expected listing.
    fs::create_directory("sub");
    Args args = {"-q", "-y"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const FftgenRun run = runFftgen(args);
    EXPECT_EQ(run.status, 0) << run;
    EXPECT_EQ(run.err, "");
    // Keeps --fast and purely numeric arguments: {"-C", "sub", "-o", "../up.cpp", "60"} becomes
    // {"60"}. An output name made only of digits would be taken for a count, so no row may use
    // one.
    Args plain;
    for (const std::string& arg : c.args)
      if (arg == "--fast" || arg.find_first_not_of("0123456789") == std::string::npos)
        plain.push_back(arg);
    const std::string expected = defaultFile(plain, c.defaultName);
    // An empty reference would match an empty result, so the test stops here instead of passing on
    // nothing.
    ASSERT_FALSE(expected.empty());
    if (c.output.empty()) {
      EXPECT_TRUE(run.out == expected) << "standard output differs from " << c.defaultName;
      EXPECT_EQ(filesHere(), std::vector<std::string>{"sub"});
    } else {
      EXPECT_EQ(run.out, "");
      EXPECT_TRUE(readFileBytes(c.output) == expected) << c.output << " differs";
      std::vector<std::string> names = {c.output, "sub"};
      // The expected list must be in sorted order: up.cpp comes after sub, the other names before
      // it.
      std::sort(names.begin(), names.end());
      EXPECT_EQ(filesHere(), names);
      EXPECT_TRUE(fs::is_empty("sub"));
    }
  }
}

TEST_F(FftgenOutputOption, AsksTheSameQuestionsAboutTheNameGiven) {
  const std::string confirm = shown::confirmation("out.cpp");
  const std::string overwrite = shown::overwrite("out.cpp");
  struct Case {
    const char* name;
    std::string input;
    int status;
    std::string out;  // after the factors
  };
  // Confirmation comes first; the overwrite question follows only after a yes. Both decline with
  // status 3.
  const Case kCases[] = {
      {"replaced", "y\ny\n", 0, confirm + overwrite + shown::created("out.cpp")},
      {"overwrite declined", "y\nn\n", 3, confirm + overwrite},
      {"confirmation declined", "n\n", 3, confirm},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    writeFileBytes("out.cpp", kOld);
    // chmod ignores the umask, so the file starts with exactly 0640 and the check below shows that
    // replacing the contents keeps the mode.
    ASSERT_EQ(::chmod("out.cpp", 0640), 0);
    const FftgenRun run = runFftgen({"-o", "out.cpp", "60"}, c.input);
    EXPECT_EQ(run.status, c.status) << run;
    EXPECT_EQ(run.out, shown::kFactors60 + c.out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(readFileBytes("out.cpp"), c.status == 0 ? libraryFileText(60) : kOld);
    struct stat st;
    ASSERT_EQ(::stat("out.cpp", &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Neither a temporary file nor an FFT60.cpp may remain beside the named file.
    EXPECT_EQ(filesHere(), std::vector<std::string>{"out.cpp"});
  }
}

TEST_F(FftgenOutputOption, ToStandardOutputTheReportAndTheQuestionsGoToStandardError) {
  writeFileBytes("FFT60.cpp", kOld);  // neither asked about nor touched
  const std::string confirm = shown::confirmation("FFT60.cpp");
  struct Case {
    const char* name;
    Args args;
    std::string input;
    int status;
    std::string err;
    bool fileOut;
  };
  // FFT60.cpp exists, yet no row expects the overwrite question. End of input counts as No and
  // adds a line end after the open question; a typed n adds none.
  const Case kCases[] = {
      {"answered Yes", {"-o", "-", "60"}, "y\n", 0,
       shown::kFactors60 + confirm + shown::created("FFT60.cpp"), true},
      {"answered No", {"-o", "-", "60"}, "n\n", 3, shown::kFactors60 + confirm, false},
      {"end of input", {"-o", "-", "60"}, "", 3, shown::kFactors60 + confirm + "\n", false},
      {"--yes", {"-y", "-o", "-", "60"}, "", 0,
       shown::kFactors60 + shown::created("FFT60.cpp"), true},
      {"refused", {"-o", "-", "61"}, "", 1, shown::prime("61"), false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const FftgenRun run = runFftgen(c.args, c.input);
    EXPECT_EQ(run.status, c.status) << run;
    // Standard output must hold the source alone or nothing, since a stray report line would end
    // up in the piped code. A failure prints just 200 characters.
    EXPECT_TRUE(run.out == (c.fileOut ? libraryFileText(60) : "")) << run.out.substr(0, 200);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(readFileBytes("FFT60.cpp"), kOld);
    EXPECT_EQ(filesHere(), std::vector<std::string>{"FFT60.cpp"});
  }
}

TEST_F(FftgenOutputOption, OneCountOnlyAndNotWithPlan) {
  // Repeating the same count still makes two counts, and an empty or absent name after -o is a
  // usage error as well.
  const Args kCases[] = {{"-y", "-o", "out.cpp", "60", "64"},
                         {"-y", "-o", "-", "60", "60"},
                         {"-y", "60", "--output=x.cpp", ""},
                         {"--plan", "-o", "out.cpp", "60"},
                         {"-y", "-o", "", "60"},
                         {"-y", "60", "-o"}};
  for (const Args& args : kCases) {
    // Needs at least three arguments in every row; the shortest, {"-y", "60", "-o"}, has exactly
    // three.
    SCOPED_TRACE(args[2]);
    const FftgenRun run = runFftgen(args);
    EXPECT_EQ(run.status, 2) << run;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("fftgen: ")) << run;
    EXPECT_TRUE(run.err.ends_with("(try 'fftgen --help')\n")) << run;
    EXPECT_EQ(filesHere(), std::vector<std::string>{});
  }
  EXPECT_EQ(runFftgen({"-y", "-o", "out.cpp", "60", "64"}).err,
            "fftgen: --output names one file, but 2 counts were given (try 'fftgen --help')\n");
}

}  // namespace
