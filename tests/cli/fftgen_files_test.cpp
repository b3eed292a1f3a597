// fftgen's files from the outside: a file is put in place whole or not at
// all, through a full disk, a file-size limit, signals and runs at the same
// time; names that can only go wrong are refused at once; the terminal's own
// output is checked like a file.

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cli/run_fftgen.h"
#include "cli/terminal_texts.h"
#include "support/name_swapper.h"
#include "support/refused_names.h"
#include "support/scratch_dir.h"
#include "support/test_devices.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

const std::string kOld = "old contents\r\n";

std::string fastLibraryFileText(int32_t n) {
  TransformPlan plan;
  if (!buildTransformPlan(plan, n)) return "";
  return sourceFileText(plan, OutputStyle::kFast);
}

class FftgenFiles : public ScratchDirTest {};

TEST_F(FftgenFiles, NamesThatCanOnlyGoWrongAreRefusedAtOnce) {
  for (const RefusedName& c : refusedNames()) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    c.arrange();
    const std::vector<std::string> before = filesHere();
    FftgenOptions options;
    options.input = "y\ny\n";
    options.timeoutSeconds = 20;
    const FftgenRun run = runFftgenWith({"60"}, options);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 4) << run;
    // The confirmation, and no overwrite question; the system's reason
    // where it gives one.
    EXPECT_EQ(run.out, shown::kFactors60 + shown::confirmation("FFT60.cpp"));
    EXPECT_EQ(run.err, c.error != 0 ? shown::failure("FFT60.cpp", c.error)
                                    : "fftgen: FFT60.cpp: ファイルのオープンに失敗しました。\n");
    EXPECT_EQ(filesHere(), before);
  }
}

TEST_F(FftgenFiles, LinkIsReplacedThroughAndTheModeIsKept) {
  fs::create_directory("src");
  writeFileBytes("src/FFT60.cpp", kOld);
  ASSERT_EQ(::chmod("src/FFT60.cpp", 0640), 0);
  fs::create_symlink("src/FFT60.cpp", "FFT60.cpp");
  const FftgenRun run = runFftgen({"-y", "60"});
  EXPECT_EQ(run.status, 0) << run;
  EXPECT_TRUE(fs::is_symlink("FFT60.cpp"));
  EXPECT_EQ(readFileBytes("src/FFT60.cpp"), libraryFileText(60));
  struct stat st;
  ASSERT_EQ(::stat("src/FFT60.cpp", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"FFT60.cpp", "src"}));
  EXPECT_EQ(std::distance(fs::directory_iterator("src"), fs::directory_iterator()), 1);
}

TEST_F(FftgenFiles, FileSizeLimitLeavesTheOldFile) {
  // FFT196608.cpp is 32728 bytes; the limit lets 16 KiB of it through.
  for (const bool ignored : {true, false}) {
    for (const bool oldFile : {true, false}) {
      SCOPED_TRACE(std::string(ignored ? "SIGXFSZ ignored" : "SIGXFSZ as it comes") +
                   (oldFile ? ", over an old file" : ", new name"));
      if (oldFile) writeFileBytes("FFT196608.cpp", kOld);
      FftgenOptions options;
      options.fileSizeLimit = 16 * 1024;
      options.ignoreFileSizeSignal = ignored;
      const FftgenRun run = runFftgenWith({"-q", "-y", "196608"}, options);
      EXPECT_EQ(run.status, 4) << run;
      EXPECT_EQ(run.err, shown::failure("FFT196608.cpp", EFBIG));
      if (oldFile) {
        EXPECT_EQ(readFileBytes("FFT196608.cpp"), kOld);
        EXPECT_EQ(filesHere(), std::vector<std::string>{"FFT196608.cpp"});
      } else {
        EXPECT_EQ(filesHere(), std::vector<std::string>{});
      }
      fs::remove("FFT196608.cpp");
    }
  }
}

TEST_F(FftgenFiles, LostOutputOnTheTerminalIsAFailure) {
  struct Case {
    Args args;
    bool writes;  // FFT1024.cpp is written all the same
  };
  const Case kCases[] = {
      {{"-y", "1024"}, true},
      {{"--plan", "1024"}, false},
      {{"--help"}, false},
      {{"--version"}, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args.front());
    ScratchDir dir;
    FftgenOptions options;
    options.stdoutPath = testDevice("full");
    const std::vector<std::string> before = filesHere();
    const FftgenRun run = runFftgenWith(c.args, options);
    EXPECT_EQ(run.status, 4) << run;
    EXPECT_TRUE(run.err.starts_with("fftgen: write error on standard output")) << run;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run;
    if (c.writes) {
      EXPECT_EQ(readFileBytes("FFT1024.cpp"), libraryFileText(1024));
      fs::remove("FFT1024.cpp");
    }
    EXPECT_EQ(filesHere(), before);
  }
}

// The shell opens FFT60.cpp for the report before fftgen starts; the file
// fftgen puts in place is a new one, and the report goes to the old one.
TEST_F(FftgenFiles, ReportRedirectedIntoTheFileItWrites) {
  FftgenOptions options;
  options.stdoutPath = "FFT60.cpp";
  const FftgenRun run = runFftgenWith({"-y", "60"}, options);
  EXPECT_EQ(run.status, 0) << run;
  EXPECT_EQ(readFileBytes("FFT60.cpp"), libraryFileText(60));
  EXPECT_EQ(filesHere(), std::vector<std::string>{"FFT60.cpp"});
}

TEST_F(FftgenFiles, RunsAtTheSameTimeEachPutACompleteFileInPlace) {
  struct Case {
    int32_t n;
    int atOnce;
    int rounds;
  };
  for (const Case& c : {Case{60, 20, 10}, Case{196608, 8, 4}}) {
    SCOPED_TRACE(c.n);
    const std::string name = "FFT" + std::to_string(c.n) + ".cpp";
    const std::string expected = libraryFileText(c.n);
    for (int round = 0; round < c.rounds; ++round) {
      if (round % 2 == 1) writeFileBytes(name, kOld);
      std::vector<FftgenChild> children;
      for (int i = 0; i < c.atOnce; ++i)
        children.push_back(startFftgen({"-q", "-y", std::to_string(c.n)}));
      for (FftgenChild& child : children) {
        const FftgenRun run = finishFftgen(child);
        EXPECT_EQ(run.status, 0) << run;
      }
      EXPECT_EQ(readFileBytes(name), expected) << "round " << round;
      EXPECT_EQ(filesHere(), std::vector<std::string>{name}) << "round " << round;
    }
    fs::remove(name);
  }
}

// Waits until a staging file for name appears in the current directory
// (watched by inotify); false when none has after a generous time.
bool stagingFileAppeared(int watch, const std::string& name) {
  alignas(inotify_event) char events[4096];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  pollfd ready{watch, POLLIN, 0};
  while (std::chrono::steady_clock::now() < deadline) {
    if (::poll(&ready, 1, 100) <= 0) continue;
    const ssize_t got = ::read(watch, events, sizeof events);
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      if (event->len > 0 && std::string(event->name).starts_with("." + name + ".")) return true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return false;
}

// Every signal that can be caught and whose default action ends the
// process, sent while fftgen overwrites FFT196608.cpp: the moment its staging
// file appears and, for SIGTERM and SIGINT, at random moments. Each run leaves
// either the old file or the complete new one, and never a staging file.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;  // and the sanitizers have SIGSEGV, SIGBUS and SIGFPE
#else
constexpr bool kSanitized = false;
#endif

std::vector<int> endingSignals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP,   SIGABRT,
                              SIGUSR1, SIGUSR2, SIGPIPE,   SIGALRM, SIGTERM,   SIGSTKFLT,
                              SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,    SIGSYS};
  if (!kSanitized) signals.insert(signals.end(), {SIGSEGV, SIGBUS, SIGFPE});
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  return signals;
}

TEST_F(FftgenFiles, SignalsDuringTheWriteLeaveTheOldFileOrTheNewOne) {
  const std::string name = "FFT196608.cpp";
  const std::string expected = libraryFileText(196608);
  std::mt19937 random(20261222);
  for (const int signal : endingSignals()) {
    // The two of the terminal and the session are tried most.
    const bool often = signal == SIGTERM || signal == SIGINT;
    const int tries = often ? 60 : 4;
    int endedBySignal = 0;
    for (const bool atStaging : {true, false}) {
      if (!atStaging && !often) continue;
      int oldKept = 0;
      int newInPlace = 0;
      for (int attempt = 0; attempt < tries; ++attempt) {
        SCOPED_TRACE(std::string(strsignal(signal)) +
                     (atStaging ? " at the staging file, try " : " at random, try ") +
                     std::to_string(attempt));
        writeFileBytes(name, kOld);
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, ".", IN_CREATE), 0);
        FftgenChild child = startFftgen({"-q", "-y", "196608"});
        if (atStaging) {
          EXPECT_TRUE(stagingFileAppeared(watch, name));
        } else {
          std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        }
        ::kill(child.pid, signal);
        ::close(watch);
        const FftgenRun run = finishFftgen(child, 60);
        EXPECT_TRUE(run.status == 0 || run.status == 128 + signal) << run;
        if (run.status == 128 + signal) ++endedBySignal;
        const std::string bytes = readFileBytes(name);
        EXPECT_TRUE(bytes == kOld || bytes == expected) << bytes.size() << " bytes";
        oldKept += bytes == kOld;
        newInPlace += bytes == expected;
        ASSERT_EQ(filesHere(), std::vector<std::string>{name});
      }
      if (often)
        std::cout << strsignal(signal) << (atStaging ? " at the staging file: " : " at random: ")
                  << tries << " tries, " << oldKept << " left the old file, " << newInPlace
                  << " the new one\n";
    }
    EXPECT_GT(endedBySignal, 0) << strsignal(signal) << ": none arrived while fftgen ran";
  }
}

// Memory running out at any point of a large fast-style file, the address
// space limited as `ulimit -v` does from too little to start with to enough:
// each run either writes the whole file or says it could not, with status 4,
// the old file whole and no staging file left; never a crash.
TEST_F(FftgenFiles, OutOfMemoryIsAToldFailure) {
  if (kSanitized) GTEST_SKIP() << "the address sanitizer needs more address space than it limits";
  const std::string name = "FFT196608.cpp";
  const std::string expected = fastLibraryFileText(196608);
  int failed = 0;
  int written = 0;
  for (long long kib = 3000; kib <= 12000; kib += 250) {
    SCOPED_TRACE(std::to_string(kib) + " KiB");
    writeFileBytes(name, kOld);
    FftgenOptions options;
    options.memoryLimit = kib * 1024;
    const FftgenRun run = runFftgenWith({"-q", "-y", "--fast", "196608"}, options);
    ASSERT_FALSE(run.timedOut);
    // Too little for the program to start at all: the loader cannot map
    // the libraries (127), or the C++ runtime has no memory left for the
    // very exception that would say so and aborts. Nothing is written then.
    const bool notStarted =
        run.status == 127 ||
        (run.status == 128 + SIGABRT && run.err.starts_with("terminate called without"));
    if (notStarted) {
      EXPECT_EQ(written + failed, 0) << "at a higher limit than a run that started\n" << run;
      EXPECT_EQ(readFileBytes(name), kOld);
      EXPECT_EQ(filesHere(), std::vector<std::string>{name});
      continue;
    }
    const std::string bytes = readFileBytes(name);
    if (run.status == 0) {
      ++written;
      EXPECT_EQ(bytes, expected);
      EXPECT_EQ(run.err, "");
    } else {
      ++failed;
      EXPECT_EQ(run.status, 4) << run;
      EXPECT_EQ(bytes, kOld);
      // The write-failure message, or the line of a run that ran out
      // elsewhere; so short of memory, the charset's conversion may have
      // failed and left question marks for the Japanese.
      EXPECT_TRUE(run.err.ends_with("\n") && run.err.size() > 1) << run;
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run;
    }
    EXPECT_EQ(filesHere(), std::vector<std::string>{name});
  }
  EXPECT_GT(failed, 0) << "no limit was low enough";
  EXPECT_GT(written, 0) << "no limit was high enough";
}

// Memory running out outside the write, here while an answer is read (a
// line of 64 MiB typed at a terminal that does not take lines, fed while it
// is read, the address space limited to 40 MiB): the one out-of-memory
// line, status 4, nothing written.
TEST_F(FftgenFiles, OutOfMemoryOutsideTheWriteIsStatus4) {
  if (kSanitized) GTEST_SKIP() << "the address sanitizer needs more address space than it limits";
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  termios modes{};
  ASSERT_EQ(::tcgetattr(slave, &modes), 0);
  ::cfmakeraw(&modes);
  ASSERT_EQ(::tcsetattr(slave, TCSANOW, &modes), 0);
  FftgenOptions options;
  options.inputFd = slave;
  options.memoryLimit = 40ll << 20;
  FftgenChild child = startFftgen({"60"}, options);
  ::close(slave);
  std::atomic<bool> done = false;
  std::thread typist([&] {
    const std::string chunk(1 << 16, 'y');
    for (std::size_t typed = 0; !done && typed < (64u << 20);) {
      pollfd ready{master, POLLOUT, 0};
      if (::poll(&ready, 1, 50) <= 0) continue;
      const ssize_t written = ::write(master, chunk.data(), chunk.size());
      if (written > 0) typed += static_cast<std::size_t>(written);
    }
  });
  const FftgenRun run = finishFftgen(child);
  done = true;
  typist.join();
  ::close(master);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 4) << run;
  EXPECT_EQ(run.err, "fftgen: out of memory\n") << run;
  EXPECT_EQ(filesHere(), std::vector<std::string>{});
}

// A run killed by a signal no process can hold (SIGKILL; likewise the two
// the C library keeps for itself) leaves its staging file; the next run in
// that directory removes it, whatever file it writes, but not one of another
// user's.
TEST_F(FftgenFiles, StagingFileOfAKilledRunIsRemovedByTheNext) {
  const std::string name = "FFT196608.cpp";
  writeFileBytes(name, kOld);
  std::vector<std::string> left;
  for (int attempt = 0; attempt < 10 && left.empty(); ++attempt) {
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, ".", IN_CREATE), 0);
    FftgenChild child = startFftgen({"-q", "-y", "196608"});
    EXPECT_TRUE(stagingFileAppeared(watch, name));
    ::kill(child.pid, SIGKILL);
    ::close(watch);
    // Or done before the signal came, on a busy machine: then again.
    const FftgenRun run = finishFftgen(child, 60);
    EXPECT_TRUE(run.status == 128 + SIGKILL || run.status == 0) << run;
    for (const std::string& file : filesHere())
      if (file.starts_with("." + name + ".")) left.push_back(file);
    writeFileBytes(name, kOld);
  }
  ASSERT_EQ(left.size(), 1u) << "no run was killed before its file was in place";
  std::string others;
  if (runningAsRoot()) {
    // As a killed run of daemon's would have left it: its process gone.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    others = ".FFT60.cpp." + std::to_string(ended) + ".k3Zq9w";
    writeFileBytes(others, "part");
    ASSERT_EQ(::chown(others.c_str(), 1, 1), 0);
  }
  const FftgenRun run = runFftgen({"-q", "-y", "60"});
  EXPECT_EQ(run.status, 0) << run;
  std::vector<std::string> expected = {"FFT196608.cpp", "FFT60.cpp"};
  if (!others.empty()) expected.insert(expected.begin(), others);
  EXPECT_EQ(filesHere(), expected);
  EXPECT_EQ(readFileBytes(name), kOld);
}

// -C and -o through links: one's own, relative or absolute, to a directory
// of one's own is followed; another user's in a sticky directory that
// everyone may write is not, in -C as in -o (root is held to it too).
TEST_F(FftgenFiles, DirectoriesAndOutputThroughLinks) {
  if (!runningAsRoot()) GTEST_SKIP() << "another user's link needs root to make";
  const std::string root = fs::current_path().string();
  fs::create_directory("real");
  fs::create_directory("stk");
  ASSERT_EQ(::chmod("stk", 01777), 0);
  fs::create_symlink("real", "own");
  fs::create_symlink(root + "/real", "abs");
  fs::create_symlink("../real", "stk/mine");
  fs::create_symlink("../real", "stk/planted");
  ASSERT_EQ(::lchown("stk/planted", 1, 1), 0);  // daemon's
  struct Case {
    Args args;
    int status;
    const char* written;  // in real/; nullptr: nothing
  };
  const Case kCases[] = {
      {{"-C", "own"}, 0, "FFT60.cpp"},
      {{"-C", "abs"}, 0, "FFT60.cpp"},
      {{"-C", "stk/mine"}, 0, "FFT60.cpp"},
      {{"-C", "stk", "-C", "mine"}, 0, "FFT60.cpp"},
      {{"-o", "own/new.cpp"}, 0, "new.cpp"},
      {{"-o", "abs/new.cpp"}, 0, "new.cpp"},
      {{"-o", "stk/mine/new.cpp"}, 0, "new.cpp"},
      {{"-C", "stk/planted"}, 2, nullptr},
      {{"-C", "stk", "-C", "planted"}, 2, nullptr},
      {{"-C", "stk", "-o", "planted/new.cpp"}, 4, nullptr},
      {{"-o", "stk/planted/FFT60.cpp"}, 4, nullptr},
  };
  for (const Case& c : kCases) {
    std::string trace;
    for (const std::string& arg : c.args) trace += arg + " ";
    SCOPED_TRACE(trace);
    Args args = {"-q", "-y"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("60");
    const FftgenRun run = runFftgen(args);
    EXPECT_EQ(run.status, c.status) << run;
    std::vector<std::string> inReal;
    for (const auto& entry : fs::directory_iterator("real"))
      inReal.push_back(entry.path().filename().string());
    EXPECT_EQ(inReal, c.written != nullptr ? std::vector<std::string>{c.written}
                                           : std::vector<std::string>{});
    if (c.status == 2) {
      EXPECT_EQ(run.err, "fftgen: cannot change to directory '" + c.args.back() +
                             "': Permission denied\n");
    }
    for (const auto& entry : fs::directory_iterator("real")) fs::remove(entry.path());
    EXPECT_EQ(filesHere(), (std::vector<std::string>{"abs", "own", "real", "stk"}));
  }
}

// The executable under a hostile swapper: nobody exchanges a directory of
// theirs in a sticky directory with a link of theirs to daemon's directory
// while root runs fftgen into the first, by -C and by -o, in turn. Every run
// writes there or is refused; none writes into daemon's directory.
TEST_F(FftgenFiles, SwappedDirectoryRedirectsNoRun) {
  if (!runningAsRoot()) GTEST_SKIP() << "the other users' names need root to make";
  ASSERT_EQ(::chmod(".", 0755), 0);  // for nobody to reach stk
  fs::create_directory("stk");
  ASSERT_EQ(::chmod("stk", 01777), 0);
  fs::create_directory("stk/sub");
  ASSERT_EQ(::chown("stk/sub", 65534, 65534), 0);
  fs::create_directory("other");
  ASSERT_EQ(::chown("other", 1, 1), 0);
  fs::create_symlink("../other", "stk/evil");
  ASSERT_EQ(::lchown("stk/evil", 65534, 65534), 0);
  writeFileBytes("other/FFT60.cpp", kOld);
  const pid_t swapper = startNameSwapper(65534, 65534, "stk/sub", "stk/evil");
  ASSERT_GT(swapper, 0);
  constexpr int kRuns = 300;
  int redirected = 0;
  int written = 0;
  for (int run = 0; run < kRuns; ++run) {
    const Args args = run % 2 == 0 ? Args{"-q", "-y", "-C", "stk/sub", "60"}
                                   : Args{"-q", "-y", "-o", "stk/sub/FFT64.cpp", "64"};
    written += runFftgen(args).status == 0;
    std::vector<std::string> inOther;
    for (const auto& entry : fs::directory_iterator("other"))
      inOther.push_back(entry.path().filename().string());
    if (inOther != std::vector<std::string>{"FFT60.cpp"} ||
        readFileBytes("other/FFT60.cpp") != kOld) {
      ++redirected;
      for (const std::string& name : inOther) fs::remove("other/" + name);
      writeFileBytes("other/FFT60.cpp", kOld);
    }
  }
  ::kill(swapper, SIGKILL);
  ASSERT_EQ(::waitpid(swapper, nullptr, 0), swapper);
  std::cout << kRuns << " runs: " << written << " written, " << redirected << " redirected\n";
  EXPECT_EQ(redirected, 0);
  EXPECT_GT(written, 0) << "no run got through: the test shows nothing";
}

// Signals are held only while the file is written, and nothing else is
// written then: a standard output whose reader has gone still ends fftgen by
// SIGPIPE at its first line, the factors, which with --yes come once the
// whole file is in place, and no staging file is left.
TEST_F(FftgenFiles, ClosedPipeOnStandardOutputStillEndsTheRun) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ::close(pipeEnds[0]);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(pipeEnds[1], 1);
    ::signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execl(FFTGEN_EXECUTABLE, FFTGEN_EXECUTABLE, "-y", "60", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
  EXPECT_EQ(filesHere(), std::vector<std::string>{"FFT60.cpp"});
  EXPECT_EQ(readFileBytes("FFT60.cpp"), libraryFileText(60));
}

// Descriptors closed before the start: standard output with nothing to
// write to it, and all three.
TEST_F(FftgenFiles, ClosedStandardDescriptorsAtTheStart) {
  FftgenOptions options;
  options.closed = {1};
  FftgenRun run = runFftgenWith({"-q", "-y", "60"}, options);
  EXPECT_EQ(run.status, 0) << run;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readFileBytes("FFT60.cpp"), libraryFileText(60));
  fs::remove("FFT60.cpp");

  // With all three closed, the staging file must not become one of them:
  // stopped while it exists, fftgen has 0, 1 and 2 elsewhere.
  options.closed = {0, 1, 2};
  int seen = 0;
  for (int attempt = 0; attempt < 20 && seen < 3; ++attempt) {
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, ".", IN_CREATE), 0);
    FftgenChild child = startFftgen({"-q", "-y", "196608"}, options);
    EXPECT_TRUE(stagingFileAppeared(watch, "FFT196608.cpp"));
    ::kill(child.pid, SIGSTOP);
    ::close(watch);
    bool staging = false;
    std::vector<std::string> standard;
    const fs::path fds = "/proc/" + std::to_string(child.pid) + "/fd";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fds, error)) {
      const std::string target = fs::read_symlink(entry.path(), error).filename().string();
      if (target.starts_with(".FFT196608.cpp.")) staging = true;
      if (std::stoi(entry.path().filename().string()) <= 2) standard.push_back(target);
    }
    ::kill(child.pid, SIGCONT);
    const FftgenRun run = finishFftgen(child, 60);
    EXPECT_EQ(run.status, 0) << run;
    EXPECT_EQ(readFileBytes("FFT196608.cpp"), libraryFileText(196608));
    if (!staging) continue;  // stopped too late: try again
    ++seen;
    EXPECT_EQ(standard, (std::vector<std::string>{"null", "null", "null"}));
  }
  EXPECT_GT(seen, 0) << "never stopped while the staging file existed";
  EXPECT_EQ(filesHere(), std::vector<std::string>{"FFT196608.cpp"});
}

}  // namespace
