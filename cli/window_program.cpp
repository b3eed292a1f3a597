// The window program on POSIX: found beside the running executable (the
// build tree, an install prefix or the Debian package alike) and exec'd, so
// that its exit status is fftgen's.

#include "cli/window_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "cli/exit_status.h"

namespace {

#ifdef FFTGEN_WINDOW_PROGRAM
std::filesystem::path windowProgramPath() {
  std::error_code error;
  // The executable itself, with any symbolic link to it resolved.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return self.parent_path() / FFTGEN_WINDOW_PROGRAM;
}
#endif

}  // namespace

bool windowProgramAvailable() {
#ifdef FFTGEN_WINDOW_PROGRAM
  const std::filesystem::path path = windowProgramPath();
  return !path.empty() && ::access(path.c_str(), X_OK) == 0;
#else
  return false;
#endif
}

std::string windowProgramName() {
#ifdef FFTGEN_WINDOW_PROGRAM
  const std::filesystem::path path = windowProgramPath();
  return path.empty() ? FFTGEN_WINDOW_PROGRAM : path.string();
#else
  return "";
#endif
}

int runWindowProgram(int, [[maybe_unused]] char** argv) {
#ifdef FFTGEN_WINDOW_PROGRAM
  const std::filesystem::path path = windowProgramPath();
  ::execv(path.c_str(), argv);
  std::fprintf(stderr, "fftgen: cannot start %s: %s\n", path.c_str(), std::strerror(errno));
#endif
  return kExitUsage;
}
