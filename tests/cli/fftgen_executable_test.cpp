// fftgen from the outside: options, refused counts, directories, the plan
// report and several counts (the language and the charset: fftgen_language_test).

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cli/run_fftgen.h"
#include "cli/terminal_texts.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Each test runs fftgen in an empty scratch directory and checks its exit status, both output
// streams and the files left behind. The statuses expected here are 0 for success, 1 for a refused
// count, 2 for a usage error, 3 for a declined question and 4 for a file that could not be
// written.
class FftgenExecutable : public ScratchDirTest {
 protected:
  // The default path is the scratch directory the test runs in. A path that does not exist makes
  // fs::is_empty throw, which fails the test.
  bool directoryIsEmpty(const fs::path& path = ".") const { return fs::is_empty(path); }
};

TEST_F(FftgenExecutable, WritesTheFileWithYes) {
  const FftgenRun run = runFftgen({"--yes", "60"});
  EXPECT_EQ(run.status, 0) << run;
  // The whole stream is compared, so an extra line or a question printed in spite of --yes fails
  // here too.
  EXPECT_EQ(run.out, shown::kFactors60 + shown::created("FFT60.cpp"));
  EXPECT_EQ(run.err, "");
  // Byte for byte the text that libraryFileText gives for the count: the command may neither add
  // to it nor change its line ends.
  EXPECT_EQ(readFileBytes("FFT60.cpp"), libraryFileText(60));
}

TEST_F(FftgenExecutable, TakesTheCountAsPlainDigits) {
  const Args kForms[] = {{"-y", "60"}, {"-y", "0060"}, {"-y", "--", "60"}, {"60", "-y"}};
  for (const Args& args : kForms) {
    // Each form has at least two arguments, which args[1] relies on. The second and the last
    // together tell the forms apart: "-- 60" for the third, "-y -y" for the fourth.
    SCOPED_TRACE(args[1] + " " + args.back());
    const FftgenRun run = runFftgen(args);
    EXPECT_EQ(run.status, 0) << run;
    EXPECT_EQ(run.out, shown::kFactors60 + shown::created("FFT60.cpp"));
    EXPECT_EQ(readFileBytes("FFT60.cpp"), libraryFileText(60));
    // Counting the entries shows that 0060 leaves no second file under a name with the zeros in
    // it.
    std::vector<fs::path> files(fs::directory_iterator("."), fs::directory_iterator());
    EXPECT_EQ(files.size(), 1u);
    // Removed so that the next form has to create the file itself and meets no existing one.
    fs::remove("FFT60.cpp");
  }
}

TEST_F(FftgenExecutable, RefusesCountsOutsideTheLimitsAndPrimes) {
  struct Case {
    const char* count;
    std::string err;
  };
  // 53 and 199999 lie inside the limits, so only their being prime can refuse them. 2^64 + 1 would
  // wrap to 1 in 64 bits and be called too low; the 32 digits below it exceed 64 bits as well.
  // 0049 is reported as 49, without its zeros.
  const Case kCases[] = {
      {"49", shown::lowerLimit("49")},
      {"53", shown::prime("53")},
      {"199999", shown::prime("199999")},
      {"200001", shown::upperLimit("200001")},
      {"18446744073709551617", shown::upperLimit("18446744073709551617")},  // 2^64 + 1
      {"99999999999999999999999999999999", shown::upperLimit("99999999999999999999999999999999")},
      {"0", shown::lowerLimit("0")},
      {"0049", shown::lowerLimit("49")},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.count);
    const FftgenRun run = runFftgen({"--yes", "--", c.count});
    // A well-formed count that is refused gives 1, while a malformed one in the next test gives 2.
    EXPECT_EQ(run.status, 1) << run;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_TRUE(directoryIsEmpty());
  }
}

// Any count that is not plain decimal digits is a usage error that names it,
// before anything is done for any count, in every language.
TEST_F(FftgenExecutable, RefusesCountsThatAreNotPlainDigits) {
  // Starts with the quote that closes the count, so each expected text is the opening, the count
  // as typed, and this. The empty count thus shows as ''.
  const std::string rule =
      "': a count is written in decimal digits only, from 50 to 200000 (try 'fftgen --help')\n";
  struct Case {
    const char* name;
    Args args;
    std::string err;
  };
  // "6O" ends in the letter O. It follows two good counts that --yes would write at once, so the
  // empty directory checked below proves that the whole line is examined before the first file is
  // made.
  const Case kCases[] = {
      {"letters after the digits", {"-y", "60abc"}, "fftgen: invalid count '60abc" + rule},
      {"a blank before", {"-y", " 60"}, "fftgen: invalid count ' 60" + rule},
      {"a plus sign", {"-y", "+60"}, "fftgen: invalid count '+60" + rule},
      {"an exponent", {"-y", "1e3"}, "fftgen: invalid count '1e3" + rule},
      {"a minus sign", {"-y", "-60"}, "fftgen: invalid count '-60" + rule},
      {"a minus sign after --", {"-y", "--", "-60"}, "fftgen: invalid count '-60" + rule},
      {"a lone dash", {"-y", "-"}, "fftgen: invalid count '-" + rule},
      {"no digits", {"-y", "abc"}, "fftgen: invalid count 'abc" + rule},
      {"empty", {"-y", ""}, "fftgen: invalid count '" + rule},
      {"after good counts", {"-y", "60", "64", "6O"}, "fftgen: invalid count '6O" + rule},
      {"with --plan", {"--plan", "60", "0x40"}, "fftgen: invalid count '0x40" + rule},
  };
  // The expected text is the same for both languages: under the Japanese locale this error has to
  // stay in English, byte for byte.
  for (const char* language : {"LC_ALL=C", "LC_ALL=ja_JP.UTF-8"}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(language) + ": " + c.name);
      const FftgenRun run = runFftgen(c.args, "", {language});
      EXPECT_EQ(run.status, 2) << run;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, c.err);
      EXPECT_TRUE(directoryIsEmpty());
    }
  }
}

TEST_F(FftgenExecutable, WritesIntoTheDirectoryGiven) {
  // Several -C options build on each other: "a" and then "../out" leads back out of a and into
  // out. Read from the starting directory, "../out" would lie outside the scratch directory.
  const Args kForms[] = {{"-C", "out"}, {"-Cout"}, {"--directory", "out"}, {"--directory=out"},
                         {"-C", "a", "-C", "../out"}};
  // Both directories must exist beforehand, since fftgen reports an absent one as an error, as the
  // next test shows.
  fs::create_directory("out");
  fs::create_directory("a");
  // A copy is taken because the loop appends to the arguments.
  for (Args args : kForms) {
    // Noted before the insertion, while the last argument still names the directory; afterwards it
    // would be "60" for every form.
    SCOPED_TRACE(args.back());
    args.insert(args.end(), {"-y", "60"});
    const FftgenRun run = runFftgen(args);
    EXPECT_EQ(run.status, 0) << run;
    EXPECT_EQ(readFileBytes("out/FFT60.cpp"), libraryFileText(60));
    // Neither the starting directory nor the one passed through on the way may receive the file.
    EXPECT_FALSE(fs::exists("FFT60.cpp"));
    EXPECT_FALSE(fs::exists("a/FFT60.cpp"));
    fs::remove("out/FFT60.cpp");
  }
}

TEST_F(FftgenExecutable, AMissingDirectoryIsAUsageError) {
  const FftgenRun run = runFftgen({"-y", "-C", "missing", "60"});
  // Status 2 although the count is good: the directory is part of the usage. The message ends in
  // the system's own reason and carries no pointer to --help, unlike the errors for malformed
  // counts.
  EXPECT_EQ(run.status, 2) << run;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "fftgen: cannot change to directory 'missing': No such file or directory\n");
  EXPECT_TRUE(directoryIsEmpty());
}

TEST_F(FftgenExecutable, PrintsThePlanAndWritesNothing) {
  const FftgenRun run = runFftgen({"--plan", "60", "65542"});
  EXPECT_EQ(run.status, 0) << run;
  // In each row head is the product of the radices before it and tail that of those after it, so
  // radix * head * tail is N: 3 * 5 * 4 = 60. The largest index agrees with (radix - 1) * (radix *
  // head - 1) * tail: 2 * 14 * 4 = 112, which wraps as it reaches 60, while 58 does not. For 65542
  // the first stage gives 32770 * 32770 * 2 = 2147745800, beyond 2147483647, hence long long.
  EXPECT_EQ(run.out,
            "N = 60: FFT60.cpp, 4 stages\n"
            "factors: 2 2 3 5\n"
            "stage  radix   head   tail  largest index  wrap\n"
            "    0      5      1     12            192  yes\n"
            "    1      3      5      4            112  yes\n"
            "    2      2     15      2             58  no\n"
            "    3      2     30      1             59  no\n"
            "twiddle index: long\n"
            "\n"
            "N = 65542: FFT65542.cpp, 2 stages\n"
            "factors: 2 32771\n"
            "stage  radix   head   tail  largest index  wrap\n"
            "    0  32771      1      2     2147745800  yes  wide (beyond 32 bits)\n"
            "    1      2  32771      1          65541  no\n"
            "twiddle index: long long (a stage's index exceeds 2147483647)\n");
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(directoryIsEmpty());
}

// The fast file's plan: its stages in order, how the vector path runs each
// (and which a compact file shares), a chirp (47) and a Rader convolution
// (53), each with its length and its own stages, the widths, the work memory.
TEST_F(FftgenExecutable, PrintsTheFastPlan) {
  // This paragraph is the same for every double-precision count, so it is spelled once and joined
  // into the three plans below.
  const std::string kVectors =
      "vectors: 8 doubles (AVX-512),\n"
      "         4 (AVX2 and FMA, or chosen at run time on other x86; MSVC in intrinsics),\n"
      "         2 (SSE2 with FFTGEN_NO_CPU_CHECK, AArch64); else portable C\n";
  const FftgenRun run = runFftgen({"--plan", "--fast", "60", "47", "53"});
  EXPECT_EQ(run.status, 0) << run;
  // An even count is taken as half as many complex points, 60 as 30; an odd one keeps its length.
  // Span is length / radix and stride the product of the radices before. The chirp of 47 needs at
  // least 2 * 47 - 1 = 93 points and gets 96 = 4 * 4 * 6; Rader of 53 needs 52 = 4 * 13. The bytes
  // are 64 more than the arrays: 4 * 72 * 8 + 64 = 2368.
  EXPECT_EQ(run.out,
            "N = 60: FFT60.cpp (fast), 2 stages\n"
            "complex transform of 30 points: the samples in pairs\n"
            "radices: 2 15\n"
            "stage  radix   length     span   stride  vector path\n"
            "    0      2       30       15        1  lanes over the span, interleaved\n"
            "    1     15       15        1        2  scalar\n" +
                kVectors +
                "work: 4 arrays of 72 doubles, 2368 bytes (FFT60_WORK_BYTES), on the stack\n"
                "\n"
                "N = 47: FFT47.cpp (fast), 1 stage\n"
                "complex transform of 47 points: the real samples\n"
                "radices: 47\n"
                "stage  radix   length     span   stride  vector path\n"
                "    0     47       47        1        1  scalar, by the chirp of 47\n"
                "chirp of 47: a convolution of 96 points, two transforms of 3 stages\n"
                "radices: 4 4 6\n"
                "stage  radix   length     span   stride  vector path\n"
                "    0      4       96       24        1  lanes over the span, interleaved\n"
                "    1      4       24        6        4  lanes over the stride, 4 lanes in vectors of 8\n"
                "    2      6        6        1       16  lanes over the stride\n" +
                kVectors +
                "work: 4 arrays of 88 doubles and 4 of 136 for the chirps, 7232 bytes "
                "(FFT47_WORK_BYTES), on the stack\n"
                "\n"
                "N = 53: FFT53.cpp (fast), 1 stage\n"
                "complex transform of 53 points: the real samples\n"
                "radices: 53\n"
                "stage  radix   length     span   stride  vector path\n"
                "    0     53       53        1        1  scalar, by Rader of 53\n"
                "Rader of 53 (root 2): a convolution of 52 points, two transforms of 2 stages\n"
                "radices: 4 13\n"
                "stage  radix   length     span   stride  vector path\n"
                "    0      4       52       13        1  lanes over the span, interleaved\n"
                "    1     13       13        1        4  lanes over the stride, 4 lanes in vectors of 8\n" +
                kVectors +
                "work: 4 arrays of 96 doubles and 4 of 96 for the chirps, 6208 bytes "
                "(FFT53_WORK_BYTES), on the stack\n");
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(directoryIsEmpty());
  // A stage whose lanes run over the sub-transforms side by side, four of
  // them: in 4 of the 8 doubles of AVX-512.
  const FftgenRun large = runFftgen({"--plan", "--fast", "16777216"});
  EXPECT_EQ(large.status, 0) << large;
  // 2^24 samples in pairs are 8388608 points. A first stage of radix 4 leaves the length 2097152
  // and the stride 4 seen here, and 2097152 / 8 is the span 262144.
  EXPECT_NE(large.out.find("    1      8  2097152   262144        4  lanes over the stride, "
                           "4 lanes in vectors of 8\n"),
            std::string::npos)
      << large;
  // The float file's stages in vectors of 16, 8 and 4 floats: four
  // sub-transforms fill only the last.
  const FftgenRun floats = runFftgen({"--plan", "--float", "1024"});
  EXPECT_EQ(floats.status, 0) << floats;
  // 1024 samples make 512 points, so after a radix of 4 the length is 128 and the stride 4. One
  // stage later the stride is 16, enough to fill even the widest vector of floats, and the remark
  // about scalar work is gone.
  EXPECT_NE(floats.out.find("    1      4      128       32        4  lanes over the stride, "
                            "scalar in vectors of 8 and 16\n"
                            "    2      4       32        8       16  lanes over the stride\n"),
            std::string::npos)
      << floats;
  EXPECT_NE(floats.out.find("vectors: 16 floats (AVX-512),\n"), std::string::npos) << floats;
  // The work memory a count keeps: 8 blocks of 3.3 MB, 2 of 403 MB within
  // 1 GiB, 1 of 1.6 GB.
  for (const auto& [count, kept] :
       {std::pair<const char*, const char*>{"65542", "3263296 bytes (FFT65542_WORK_BYTES), in "
                                                      "blocks the count keeps (8 at most)\n"},
        {"4194301", "402655808 bytes (FFT4194301_WORK_BYTES), in blocks the count keeps "
                    "(2 at most, within 1 GiB)\n"},
        {"16777213", "1610615360 bytes (FFT16777213_WORK_BYTES), in a block the count keeps "
                     "(one: two exceed 1 GiB)\n"}}) {
    // The limit is 8 blocks or 1 GiB, 1073741824 bytes, whichever is reached first. Two blocks of
    // 402655808 make 805311616 and fit, a third would not. One block of 1610615360 is above the
    // bound by itself and is still kept.
    SCOPED_TRACE(count);
    const FftgenRun work = runFftgen({"--plan", "--fast", count});
    EXPECT_EQ(work.status, 0) << work;
    EXPECT_NE(work.out.find(kept), std::string::npos) << work;
  }
  // A compact file: its middle stage in the function shared with the inverse.
  const FftgenRun compact = runFftgen({"--plan", "--fast", "13718"});
  EXPECT_EQ(compact.status, 0) << compact;
  // 13718 / 2 = 6859 = 19 * 19 * 19, so three stages of the same radix follow each other, with the
  // strides 1, 19 and 361.
  EXPECT_NE(compact.out.find("stage  radix   length     span   stride  vector path\n"
                             "    0     19     6859      361        1  lanes over the span, scattered\n"
                             "    1     19      361       19       19  lanes over the stride, shared\n"
                             "    2     19       19        1      361  lanes over the stride\n"),
            std::string::npos)
      << compact;
}

// The fast style takes any count from 2 to 2^24, primes too; the classic
// command keeps its limits.
TEST_F(FftgenExecutable, FastStyleTakesAnyCountFrom2To2Pow24) {
  // The good counts stand on both sides of the refused ones: 49 comes last, so its file shows that
  // the run went on after two refusals. 49 and 53 are also counts the classic style refuses.
  const FftgenRun run = runFftgen({"--fast", "-y", "-q", "2", "53", "16777217", "1", "49"});
  EXPECT_EQ(run.status, 1) << run;
  // The errors follow the order of the arguments, and --quiet does not hold them back.
  EXPECT_EQ(run.err, shown::fastUpperLimit("16777217") + shown::fastLowerLimit("1"));
  for (int32_t n : {2, 53, 49}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(readFileBytes("FFT" + std::to_string(n) + ".cpp"), fastFileText(n));
  }
  // --complex writes CFFT<N>.cpp beside the fast FFT<N>.cpp of the count.
  const FftgenRun complexRun = runFftgen({"--complex", "-y", "-q", "53", "16777217"});
  EXPECT_EQ(complexRun.status, 1) << complexRun;
  EXPECT_EQ(complexRun.err, shown::fastUpperLimit("16777217"));
  EXPECT_EQ(readFileBytes("CFFT53.cpp"),
            sourceFileText(fastPlanFor(53), OutputStyle::kFastComplex));
  // Read again after the complex run: the double file must still hold the text of the run before.
  // Nothing is deleted in this test, so the files of all four kinds gather in one directory and a
  // clash of names would show.
  EXPECT_EQ(readFileBytes("FFT53.cpp"), fastFileText(53));
  const FftgenRun complexPlan = runFftgen({"--complex", "--plan", "1024"});
  EXPECT_EQ(complexPlan.status, 0) << complexPlan;
  // Complex values cannot be taken in pairs as real samples are, so the transform keeps all 1024
  // points.
  EXPECT_TRUE(complexPlan.out.starts_with(
      "N = 1024: CFFT1024.cpp (fast), 4 stages\n"
      "complex transform of 1024 points: the complex values\n"))
      << complexPlan;
  EXPECT_NE(complexPlan.out.find("(CFFT1024_WORK_BYTES)"), std::string::npos) << complexPlan;
  // --float writes FFT<N>f.cpp beside the double FFT<N>.cpp, with --complex
  // CFFT<N>f.cpp beside the other three.
  const FftgenRun floatRun = runFftgen({"--float", "-y", "-q", "53", "16777217"});
  EXPECT_EQ(floatRun.status, 1) << floatRun;
  EXPECT_EQ(floatRun.err, shown::fastUpperLimit("16777217"));
  EXPECT_EQ(readFileBytes("FFT53f.cpp"), sourceFileText(fastPlanFor(53), OutputStyle::kFastFloat));
  EXPECT_EQ(readFileBytes("FFT53.cpp"), fastFileText(53));
  const FftgenRun floatPlan = runFftgen({"--float", "--plan", "1024"});
  EXPECT_EQ(floatPlan.status, 0) << floatPlan;
  EXPECT_TRUE(floatPlan.out.starts_with("N = 1024: FFT1024f.cpp (fast), 4 stages\n")) << floatPlan;
  EXPECT_NE(floatPlan.out.find("(FFT1024f_WORK_BYTES)"), std::string::npos) << floatPlan;
  const FftgenRun both = runFftgen({"--float", "--complex", "-y", "-q", "53", "16777217"});
  EXPECT_EQ(both.status, 1) << both;
  EXPECT_EQ(both.err, shown::fastUpperLimit("16777217"));
  // The expected text comes from the same plan as that of the other kinds; only the output style
  // differs.
  EXPECT_EQ(readFileBytes("CFFT53f.cpp"),
            sourceFileText(fastPlanFor(53), OutputStyle::kFastComplexFloat));
  EXPECT_EQ(readFileBytes("CFFT53.cpp"),
            sourceFileText(fastPlanFor(53), OutputStyle::kFastComplex));
  EXPECT_EQ(readFileBytes("FFT53f.cpp"), sourceFileText(fastPlanFor(53), OutputStyle::kFastFloat));
  // The two options stand in the opposite order from the run above, and the result has to be the
  // same kind of file.
  const FftgenRun bothPlan = runFftgen({"--complex", "--float", "--plan", "1024"});
  EXPECT_EQ(bothPlan.status, 0) << bothPlan;
  EXPECT_TRUE(bothPlan.out.starts_with(
      "N = 1024: CFFT1024f.cpp (fast), 4 stages\n"
      "complex transform of 1024 points: the complex values\n"))
      << bothPlan;
  // 4 arrays of 1064 floats of 4 bytes are 17024 bytes, and the same 64 as in the double files
  // bring the sum to 17088.
  EXPECT_NE(bothPlan.out.find("work: 4 arrays of 1064 floats, 17088 bytes (CFFT1024f_WORK_BYTES)"),
            std::string::npos)
      << bothPlan;
  // Without a style option the narrow limits apply again, even in a directory that already holds
  // an FFT53.cpp.
  const FftgenRun classic = runFftgen({"-y", "-q", "2", "53", "16777216"});
  EXPECT_EQ(classic.status, 1) << classic;
  EXPECT_EQ(classic.err,
            shown::lowerLimit("2") + shown::prime("53") + shown::upperLimit("16777216"));
}

TEST_F(FftgenExecutable, PlanRefusesWhatGeneratingRefuses) {
  // A marker under a name fftgen uses; its contents are checked after the run to show that
  // planning leaves existing files alone.
  writeFileBytes("FFT60.cpp", "kept");
  const FftgenRun run = runFftgen({"--plan", "53", "200000", "49"});
  EXPECT_EQ(run.status, 1) << run;
  EXPECT_EQ(run.err, shown::prime("53") + shown::lowerLimit("49"));
  // The plan opens the output although 53 was refused before it, because refusals go to the other
  // stream. 200000 is 2^6 * 5^5, which makes 6 + 5 = 11 stages.
  EXPECT_TRUE(run.out.starts_with("N = 200000: FFT200000.cpp, 11 stages\n")) << run;
  // Stages are counted from 0, so 10 is the last one. Its head of 100000 and radix of 2 give the
  // largest index 2 * 100000 - 1, just below N, and nothing wraps.
  EXPECT_NE(run.out.find("   10      2 100000      1         199999  no\n"), std::string::npos)
      << run;
  EXPECT_EQ(readFileBytes("FFT60.cpp"), "kept");
  EXPECT_FALSE(fs::exists("FFT200000.cpp"));
}

TEST_F(FftgenExecutable, RunsEveryCountAndReturnsTheFirstFailure) {
  fs::create_directory("FFT50.cpp");  // the writers cannot open it
  struct Case {
    const char* name;
    Args args;
    std::string input;
    int status;
    std::vector<std::string> written;
  };
  // The status is that of the first failure, not the highest or the last: declined (3) before
  // refused (1) gives 3. In that case the refused 49 asks no question, so the "n" answers for 60
  // and the "y" for 64. In the last case --yes lets the second 64 replace the file of the first.
  const Case kCases[] = {
      {"refused, created, prime", {"-y", "49", "60", "53"}, "", 1, {"FFT60.cpp"}},
      {"created, refused", {"-y", "60", "200001"}, "", 1, {"FFT60.cpp"}},
      {"declined, refused, created", {"60", "49", "64"}, "n\ny\n", 3, {"FFT64.cpp"}},
      {"write failure, created", {"-y", "50", "64"}, "", 4, {"FFT64.cpp"}},
      {"created twice", {"-y", "64", "0064"}, "", 0, {"FFT64.cpp"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const FftgenRun run = runFftgen(c.args, c.input);
    EXPECT_EQ(run.status, c.status) << run;
    for (const std::string& name : c.written) {
      // Cutting off "FFT" leaves "60.cpp", and std::stoi stops at the dot, which yields the count
      // the file was made for.
      EXPECT_EQ(readFileBytes(name), libraryFileText(std::stoi(name.substr(3))));
      fs::remove(name);
    }
    // With the written files removed, the one entry left is the directory FFT50.cpp. Another file,
    // such as one for a refused count, would raise the number.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
  }
}

TEST_F(FftgenExecutable, QuietPrintsOnlyErrors) {
  FftgenRun run = runFftgen({"-q", "-y", "60"});
  EXPECT_EQ(run.status, 0) << run;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(fs::exists("FFT60.cpp"));
  // No --yes is needed: both counts are refused before there is anything to confirm.
  run = runFftgen({"--quiet", "49", "53"});
  EXPECT_EQ(run.status, 1) << run;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, shown::lowerLimit("49") + shown::prime("53"));
}

TEST_F(FftgenExecutable, UsageErrorsAreOneLine) {
  // {"-y"} and {"--plan"} are valid options without a count, which is an error as well: once an
  // option is given, an absent count is not taken as a wish for the window.
  const Args kCases[] = {{"-x", "60"},   {"--frobnicate", "60"}, {"60", "-C"},
                         {"--directory"}, {"--yes=1", "60"},      {"-y"},
                         {"--plan"},      {"-60"}};
  for (const Args& args : kCases) {
    SCOPED_TRACE(args.front());
    const FftgenRun run = runFftgen(args);
    EXPECT_EQ(run.status, 2) << run;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("fftgen: ")) << run;
    // Together with the checks of the beginning and the end, one line break means that the message
    // is a single complete line.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run;
    EXPECT_TRUE(run.err.ends_with("(try 'fftgen --help')\n")) << run;
    EXPECT_TRUE(directoryIsEmpty());
  }
}

TEST_F(FftgenExecutable, WithoutArgumentsOrDisplaySaysHowToUseTheTerminal) {
  // Whatever platform is asked for: no display, one that nothing serves, a
  // platform that does not exist.
  const std::vector<std::string> kEnvironments[] = {
      {},
      {"QT_QPA_PLATFORM=xcb"},
      {"DISPLAY=:65000"},
      {"DISPLAY=:65000", "QT_QPA_PLATFORM=xcb"},
      {"QT_QPA_PLATFORM=no-such-platform"},
  };
  // Copied, since the locale is added to it below.
  for (std::vector<std::string> environment : kEnvironments) {
    // Taken before LC_ALL is added; after that the list would not be empty, and its last entry
    // would be the same each time.
    SCOPED_TRACE(environment.empty() ? "nothing set" : environment.back());
    environment.push_back("LC_ALL=C");
    const FftgenRun run = runFftgen({}, "", environment);
    EXPECT_EQ(run.status, 2) << run;
    EXPECT_EQ(run.out, "");
    // Qt prints lines of its own when it cannot load a platform, and any of them would break this
    // count. The choice between window and terminal therefore has to fall before Qt gets to
    // complain.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run;
    EXPECT_TRUE(run.err.starts_with("fftgen: ")) << run;
    EXPECT_NE(run.err.find("fftgen [--yes] N"), std::string::npos) << run;
  }
}

TEST_F(FftgenExecutable, HelpAndVersion) {
  for (const char* option : {"-h", "--help", "--he"}) {
    SCOPED_TRACE(option);
    // The count beside the option must not be acted on: help is printed, the status is 0, and the
    // check at the end of the test finds no file.
    const FftgenRun run = runFftgen({option, "60"});
    EXPECT_EQ(run.status, 0) << run;
    EXPECT_TRUE(run.out.starts_with("Usage: fftgen [OPTION]... N...\n")) << run;
    for (const char* mentioned :
         {"--yes", "--directory=DIR", "--plan", "--fast", "--quiet", "--version", "Exit status"})
      EXPECT_NE(run.out.find(mentioned), std::string::npos) << mentioned;
    // The last lines, as GNU programs end their help.
    EXPECT_TRUE(run.out.ends_with("\nReport bugs to: " FFTGEN_BUG_REPORT_URL
                                  "\nfftgen home page: <" FFTGEN_HOMEPAGE_URL ">\n"))
        << run;
    EXPECT_EQ(run.err, "");
  }
  const FftgenRun run = runFftgen({"--version"});
  EXPECT_EQ(run.status, 0) << run;
  // The version is a string macro, joined with its neighbours by the compiler, so the expected
  // text follows the build's own version number.
  EXPECT_TRUE(run.out.starts_with("fftgen " FFTGEN_VERSION
                                  "\nCopyright (C) 2026 the fftgen authors.\nLicense MIT"))
      << run;
  EXPECT_TRUE(directoryIsEmpty());
}

// Each manual page names where bugs go, the home page, and the other page
// (the window's page is made where the window is built).
TEST_F(FftgenExecutable, ManualPagesNameTheBugAddressAndEachOther) {
  struct Case {
    const char* page;
    const char* other;
    bool made;
  };
  // The first page is expected in every build, the second only where FFTGEN_WINDOW_BUILT is 1.
  const Case kCases[] = {{"fftgen.1", "fftgen-window", true},
                         {"fftgen-window.1", "fftgen", FFTGEN_WINDOW_BUILT == 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.page);
    if (!c.made) continue;
    // Read from the build directory by its full path, because the test itself runs in the scratch
    // directory.
    const std::string page = readFileBytes(std::string(FFTGEN_BINARY_DIR "/") + c.page);
    EXPECT_NE(page.find(".SH REPORTING BUGS\nReport bugs at " FFTGEN_BUG_REPORT_URL
                        ".\nThe home page of fftgen is " FFTGEN_HOMEPAGE_URL ".\n"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("\nCopyright \\(co 2026 the fftgen authors.\n"), std::string::npos);
    // The section must close the page. .BR sets its words in bold and roman by turns, so the name
    // comes out bold and the (1) plain.
    EXPECT_TRUE(page.ends_with(".SH SEE ALSO\n.BR " + std::string(c.other) + " (1)\n")) << page;
  }
}

}  // namespace
