#pragma once
// Runs the real fftgen as a child process in the current directory, with a
// bare environment (no display), the given standard input, and captures its
// exit status, standard output and standard error.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

struct FftgenRun {
  int status;  // exit status; 128 + signal number when killed
  std::string out;
  std::string err;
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

/// environment holds NAME=value entries; PATH is always set, DISPLAY never.
inline FftgenRun runFftgen(const std::vector<std::string>& args, const std::string& input = "",
                           std::vector<std::string> environment = {"LC_ALL=C"}) {
  using namespace fftgen_run_detail;
  environment.push_back("PATH=/usr/bin:/bin");
  const int in = scratchFile(input);
  const int out = scratchFile("");
  const int err = scratchFile("");

  std::vector<std::string> argvText{FFTGEN_EXECUTABLE};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : argvText) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  int wstatus = 0;
  EXPECT_EQ(::waitpid(child, &wstatus, 0), child);
  ::close(in);
  FftgenRun run;
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  run.out = readAll(out);
  run.err = readAll(err);
  return run;
}

inline std::ostream& operator<<(std::ostream& os, const FftgenRun& run) {
  return os << "status " << run.status << "\n--- stdout:\n" << run.out << "--- stderr:\n"
            << run.err;
}
