// The disk of a POSIX system: the writer's only system calls.

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>

#include "writer/disk.h"

namespace {

using Kind = DiskTarget::Kind;

std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The signals that end a process from a terminal or a session are held back
// from before a staging file exists until it is renamed or removed, and arrive
// then: the process never ends with a staging file left. SIGXFSZ (a write
// beyond `ulimit -f`) is held back as well, so that such a write fails as a
// write, and is then dropped. The mask is this thread's.
class HeldSignals {
 public:
  HeldSignals() {
    sigemptyset(&held_);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ}) sigaddset(&held_, signal);
    pthread_sigmask(SIG_BLOCK, &held_, &previous_);
  }
  ~HeldSignals() {
    if (!sigismember(&previous_, SIGXFSZ)) dropPending(SIGXFSZ);
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  static void dropPending(int signal) {
    sigset_t pending;
    if (sigpending(&pending) != 0 || !sigismember(&pending, signal)) return;
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    int taken;
    sigwait(&one, &taken);
  }

  sigset_t held_;
  sigset_t previous_;
};

void syncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Best effort: the rename has happened and cannot be undone, and some file
  // systems do not sync directories.
  ::fsync(fd);
  ::close(fd);
}

// ".FFT60.cpp.k3Zq9w" beside FFT60.cpp: hidden, and named after its target.
std::string stagingName(const std::string& target, std::random_device& random) {
  static const char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const size_t slash = target.rfind('/');
  std::string name = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  name += '.';
  name += target.substr(slash == std::string::npos ? 0 : slash + 1);
  name += '.';
  for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

class PosixStagingFile final : public StagingFile {
 public:
  explicit PosixStagingFile(const DiskTarget& target) : target_(target.path) {
    struct stat old;
    const bool replacing = target.kind == Kind::kUpdatable &&
                           ::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    std::random_device random;
    // O_EXCL with a fresh name until one is free, as mkstemp does, but with
    // the mode a new file gets (0666 less the umask and any default ACL).
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      name_ = stagingName(target_, random);
      fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
      name_.clear();
      return;
    }
    if (!replacing) return;
    if (::fchown(fd_, old.st_uid, old.st_gid) != 0) {
      // Not permitted: the new file belongs to this user.
    }
    if (::fchmod(fd_, old.st_mode & 07777) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }

  ~PosixStagingFile() override {
    if (fd_ >= 0) ::close(fd_);
    if (!name_.empty() && !inPlace_) ::unlink(name_.c_str());
  }

  bool created() const { return fd_ >= 0; }

  std::size_t write(const char* data, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t written = ::write(fd_, data + done, size - done);
      if (written > 0) {
        done += static_cast<std::size_t>(written);
      } else if (written < 0 && errno == EINTR) {
        continue;
      } else {
        break;
      }
    }
    return done;
  }

  bool close() override {
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return synced && closed;
  }

  bool putInPlace() override {
    if (fd_ >= 0 || ::rename(name_.c_str(), target_.c_str()) != 0) return false;
    inPlace_ = true;
    syncDirectory(directoryOf(target_));
    return true;
  }

 private:
  HeldSignals held_;  // first in, last out: around the whole life of the file
  std::string target_;
  std::string name_;  // empty until created
  int fd_ = -1;
  bool inPlace_ = false;
};

// As the kernel's protected_symlinks: in a sticky directory that everyone may
// write (/tmp), a link is followed only when it is this user's or the
// directory owner's, so nobody can point another user's run at a file.
bool plantedByAnother(const std::string& name, const struct stat& link) {
  struct stat directory;
  if (::stat(directoryOf(name).c_str(), &directory) != 0) return true;
  const bool shared = (directory.st_mode & S_ISVTX) != 0 && (directory.st_mode & S_IWOTH) != 0;
  return shared && link.st_uid != ::geteuid() && link.st_uid != directory.st_uid;
}

class PosixDisk final : public Disk {
 public:
  DiskTarget inspect(const std::string& name) override {
    const DiskTarget refused{Kind::kRefused, name};
    struct stat link;
    if (::lstat(name.c_str(), &link) != 0)
      return errno == ENOENT ? DiskTarget{Kind::kAbsent, name} : refused;
    std::string path = name;
    if (S_ISLNK(link.st_mode)) {
      if (plantedByAnother(name, link)) return refused;
      char* resolved = ::realpath(name.c_str(), nullptr);
      if (resolved == nullptr) return refused;  // dangling, or a loop
      path = resolved;
      std::free(resolved);
    }
    struct stat file;
    if (::stat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return refused;
    // Opened for update as "r+" would, to learn whether the user may write it.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refused;
    ::close(fd);
    return {Kind::kUpdatable, path};
  }

  std::unique_ptr<StagingFile> createStaging(const DiskTarget& target) override {
    if (target.kind == Kind::kRefused) return nullptr;
    auto file = std::make_unique<PosixStagingFile>(target);
    if (!file->created()) return nullptr;
    return file;
  }
};

}  // namespace

Disk& realDisk() {
  static PosixDisk disk;
  return disk;
}
