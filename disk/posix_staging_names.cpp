// Naming staging files, and finding those a killed run left.

#include "disk/posix_staging_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "disk/posix_disk_calls.h"

namespace {

constexpr std::string_view kLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kRandomLetters = 6;
// One name is at most NAME_MAX (255) bytes: the two dots, the process
// number's ten digits, a dot and the letters leave 236 for the target's.
constexpr std::size_t kLongestTarget = 255 - 1 - 1 - 10 - 1 - kRandomLetters;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string stagingName(const std::string& target, pid_t process, std::random_device& random) {
  std::string name = ".";
  name += target.substr(0, kLongestTarget);
  name += '.';
  name += std::to_string(process);
  name += '.';
  for (std::size_t i = 0; i < kRandomLetters; ++i) name += kLetters[random() % kLetters.size()];
  return name;
}

bool isStagingName(std::string_view name, pid_t& process) {
  // "." target "." digits "." letters, the target not empty.
  if (name.size() < 1 + 1 + 1 + 1 + 1 + kRandomLetters || name[0] != '.') return false;
  const std::size_t letters = name.size() - kRandomLetters;
  for (std::size_t i = letters; i < name.size(); ++i)
    if (kLetters.find(name[i]) == std::string_view::npos) return false;
  if (name[letters - 1] != '.') return false;
  std::size_t digits = letters - 1;
  while (digits > 0 && isDigit(name[digits - 1])) --digits;
  const std::size_t count = letters - 1 - digits;
  if (count == 0 || count > 10 || name[digits] == '0' || digits < 3 || name[digits - 1] != '.')
    return false;
  long long number = 0;
  for (std::size_t i = digits; i < letters - 1; ++i) number = number * 10 + (name[i] - '0');
  if (number <= 0 || number > 0x7fffffff) return false;
  process = static_cast<pid_t>(number);
  return true;
}

void removeKilledRunsStagingFiles(int directory) {
  PosixDiskCalls& calls = posixDiskCalls();
  const int listing = calls.openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (listing < 0) return;
  DIR* entries = calls.fdopendir(listing);
  if (entries == nullptr) {
    calls.close(listing);
    return;
  }
  std::vector<std::string> names;
  pid_t process;
  while (const dirent* entry = calls.readdir(entries))
    if (isStagingName(entry->d_name, process)) names.emplace_back(entry->d_name);
  calls.closedir(entries);
  const pid_t self = posixDiskCalls().getpid();
  const uid_t user = posixDiskCalls().geteuid();
  for (const std::string& name : names) {
    isStagingName(name, process);
    // A process there (even another user's, EPERM) may be writing it.
    if (process == self || calls.kill(process, 0) == 0 || errno != ESRCH) continue;
    const int fd = calls.openat(directory, name.c_str(),
                                O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) continue;
    struct stat st;
    struct stat there;
    // Unlocked: no writer in another process namespace holds it. Still at
    // the name once locked: the file looked at is the file removed (in a
    // sticky directory nobody else can rename over it; elsewhere whoever
    // could may remove it as well).
    if (calls.fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == user &&
        st.st_nlink == 1 && calls.flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        calls.fstatat(directory, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        there.st_dev == st.st_dev && there.st_ino == st.st_ino)
      calls.unlinkat(directory, name.c_str(), 0);
    calls.close(fd);
  }
}
