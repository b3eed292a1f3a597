#pragma once
// Runs the real fftgen as a child process in the current directory, with a
// bare environment (no display unless asked for), the given standard input
// (typed at a terminal unless asked otherwise), and captures its exit status, standard output and standard error, within a
// time limit.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>
#include <string>
#include <vector>

#include <gtest/gtest.h>

struct FftgenRun {
  int status;  // exit status; 128 + signal number when killed
  std::string out;
  std::string err;
  bool timedOut = false;  // killed for taking too long
};

namespace fftgen_run_detail {

inline int scratchFile(const std::string& contents) {
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  const int fd = ::dup(::fileno(file));
  std::fclose(file);
  if (!contents.empty()) {
    EXPECT_EQ(::write(fd, contents.data(), contents.size()),
              static_cast<ssize_t>(contents.size()));
  }
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}

// The slave side of a new pseudo-terminal, from which contents can be read
// as typed, and then the end of input; master is the other side, to be
// closed once the reader is done. Nothing is echoed, and a CR stays a CR.
inline int terminalInput(const std::string& contents, int& master) {
  master = ::posix_openpt(O_RDWR | O_NOCTTY);
  EXPECT_GE(master, 0);
  EXPECT_EQ(::grantpt(master), 0);
  EXPECT_EQ(::unlockpt(master), 0);
  const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  EXPECT_GE(slave, 0);
  termios modes{};
  EXPECT_EQ(::tcgetattr(slave, &modes), 0);
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);
  EXPECT_EQ(::tcsetattr(slave, TCSANOW, &modes), 0);
  // End of input is the EOF character at the start of a line; after an
  // unended line the first one only ends the line.
  std::string typed = contents;
  if (!typed.empty() && !typed.ends_with('\n')) typed += static_cast<char>(modes.c_cc[VEOF]);
  typed += static_cast<char>(modes.c_cc[VEOF]);
  EXPECT_EQ(::write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  return slave;
}

inline std::string readAll(int fd) {
  ::lseek(fd, 0, SEEK_SET);
  std::string text;
  char chunk[4096];
  ssize_t got;
  while ((got = ::read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, got);
  ::close(fd);
  return text;
}

}  // namespace fftgen_run_detail

/// A Japanese user's environment, in which fftgen prints its documented
/// Japanese texts: in UTF-8 whether or not the system has the locale (without
/// it the C locale's charset stays, which cannot hold Japanese).
inline const std::vector<std::string> kJapaneseEnvironment = {"LC_ALL=ja_JP.UTF-8"};

/// How fftgen is started.
struct FftgenOptions {
  std::string input;
  bool inputIsTerminal = true;       // input typed at a pseudo-terminal; false: a file
  int inputFd = -1;                  // standard input from this descriptor instead of input
  std::vector<std::string> environment = kJapaneseEnvironment;  // PATH is always set, DISPLAY if given
  std::string stdoutPath;            // opened as the shell's ">" would; empty: captured
  long long fileSizeLimit = -1;      // bytes, as `ulimit -f` sets it; -1: none
  bool ignoreFileSizeSignal = false; // SIGXFSZ ignored, as a shell may leave it
  long long memoryLimit = -1;        // address space in bytes, as `ulimit -v` sets it; -1: none
  std::vector<int> closed;           // standard descriptors closed, as the shell's ">&-"
  int timeoutSeconds = 120;          // then the child is killed and the run has timedOut
};

/// A started fftgen, to be finished with finishFftgen.
struct FftgenChild {
  pid_t pid = -1;
  int out = -1;
  int err = -1;
  int terminal = -1;  // the master side of standard input's terminal, if it is one
};

inline FftgenChild startFftgen(const std::vector<std::string>& args,
                               const FftgenOptions& options = {}) {
  using namespace fftgen_run_detail;
  std::vector<std::string> environment = options.environment;
  environment.push_back("PATH=/usr/bin:/bin");
  FftgenChild child;
  const int in = options.inputFd >= 0     ? ::dup(options.inputFd)
                 : options.inputIsTerminal ? terminalInput(options.input, child.terminal)
                                           : scratchFile(options.input);
  child.out = options.stdoutPath.empty() ? scratchFile("") : -1;
  child.err = scratchFile("");

  std::vector<std::string> argvText{FFTGEN_EXECUTABLE};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : argvText) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  child.pid = ::fork();
  if (child.pid == 0) {
    const int out = options.stdoutPath.empty()
                        ? child.out
                        : ::open(options.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (out < 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(child.err, 2);
    for (const int fd : options.closed) ::close(fd);
    // A signal that dumps core leaves no core file in the test's directory.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    if (options.memoryLimit >= 0) {
      const rlimit limit{static_cast<rlim_t>(options.memoryLimit),
                         static_cast<rlim_t>(options.memoryLimit)};
      ::setrlimit(RLIMIT_AS, &limit);
    }
    if (options.fileSizeLimit >= 0) {
      const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                         static_cast<rlim_t>(options.fileSizeLimit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // As from an interactive shell, whatever this test inherited (a
    // background job has SIGINT ignored): every signal as it comes...
    for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // ...unless the test says otherwise.
    if (options.ignoreFileSizeSignal) ::signal(SIGXFSZ, SIG_IGN);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(in);
  return child;
}

/// Waits for child (killing it once the timeout has passed) and collects
/// what it printed.
inline FftgenRun finishFftgen(FftgenChild& child, int timeoutSeconds = 120) {
  using namespace fftgen_run_detail;
  FftgenRun run{};
  int wstatus = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  pid_t ended;
  while ((ended = ::waitpid(child.pid, &wstatus, WNOHANG)) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      run.timedOut = true;
      ::kill(child.pid, SIGKILL);
      ended = ::waitpid(child.pid, &wstatus, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(ended, child.pid);
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  if (child.out >= 0) run.out = readAll(child.out);
  run.err = readAll(child.err);
  if (child.terminal >= 0) ::close(child.terminal);
  child = {};
  return run;
}

inline FftgenRun runFftgenWith(const std::vector<std::string>& args, const FftgenOptions& options) {
  FftgenChild child = startFftgen(args, options);
  return finishFftgen(child, options.timeoutSeconds);
}

/// environment holds NAME=value entries; PATH is always set, DISPLAY only if given.
inline FftgenRun runFftgen(const std::vector<std::string>& args, const std::string& input = "",
                           std::vector<std::string> environment = kJapaneseEnvironment) {
  FftgenOptions options;
  options.input = input;
  options.environment = std::move(environment);
  return runFftgenWith(args, options);
}

inline std::ostream& operator<<(std::ostream& os, const FftgenRun& run) {
  return os << "status " << run.status << (run.timedOut ? " (timed out)" : "")
            << "\n--- stdout:\n" << run.out << "--- stderr:\n" << run.err;
}
