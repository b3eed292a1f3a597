// A staging file in a held directory.

#include "disk/posix_staging_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "disk/posix_attributes.h"
#include "disk/posix_disk_calls.h"
#include "disk/posix_held_signals.h"
#include "disk/posix_staging_names.h"

namespace {

using Kind = DiskTarget::Kind;

class PosixStagingFile final : public StagingFile {
 public:
  explicit PosixStagingFile(const DiskTarget& target) : target_(target.name) {
    PosixDiskCalls& calls = posixDiskCalls();
    directory_ = HeldDirectory(calls.duplicate(target.directory.fd()));
    if (directory_.fd() < 0) return;
    HeldDirectory old;  // the file replaced, to copy from
    struct stat oldStat;
    if (target.kind == Kind::kUpdatable) {
      old = HeldDirectory(calls.openat(directory_.fd(), target_.c_str(),
                                       O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0));
      if (old.fd() < 0 || calls.fstat(old.fd(), &oldStat) != 0) return;
      if (!S_ISREG(oldStat.st_mode)) {
        errno = EINVAL;
        return;
      }
    }
    std::random_device random;
    const pid_t self = posixDiskCalls().getpid();
    // O_EXCL with a fresh name until one is free, as mkstemp does, but with
    // the mode a new file gets (0666 less the umask and any default ACL).
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      name_ = stagingName(target_, self, random);
      fd_ = calls.openat(directory_.fd(), name_.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
      name_.clear();
      return;
    }
    // Locked while it is written: a later run in another process namespace,
    // which cannot see this process, leaves it alone all the same.
    calls.flock(fd_, LOCK_EX | LOCK_NB);
    if (old.fd() >= 0 && !keepWhatTheOldFileHad(old.fd(), oldStat, fd_, after_)) {
      const int error = errno;
      calls.close(fd_);
      fd_ = -1;
      errno = error;
    }
  }

  ~PosixStagingFile() override {
    PosixDiskCalls& calls = posixDiskCalls();
    if (fd_ >= 0) calls.close(fd_);
    if (!name_.empty() && !inPlace_) calls.unlinkat(directory_.fd(), name_.c_str(), 0);
  }

  bool created() const { return fd_ >= 0; }

  std::size_t write(const char* data, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t written = posixDiskCalls().write(fd_, data + done, size - done);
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
    PosixDiskCalls& calls = posixDiskCalls();
    bool whole = putBackAfterWriting(fd_, after_);
    int error = errno;
    if (calls.fsync(fd_) != 0 && whole) {
      whole = false;
      error = errno;
    }
    if (calls.close(fd_) != 0 && whole) {
      whole = false;
      error = errno;
    }
    fd_ = -1;
    errno = error;
    return whole;
  }

  bool putInPlace() override {
    PosixDiskCalls& calls = posixDiskCalls();
    if (fd_ >= 0 ||
        calls.renameat(directory_.fd(), name_.c_str(), directory_.fd(), target_.c_str()) != 0)
      return false;
    inPlace_ = true;
    // Best effort: the rename has happened and cannot be undone, and some
    // file systems do not sync directories (nor does a directory that may
    // only be searched open for it).
    calls.fsync(directory_.fd());
    return true;
  }

 private:
  HeldSignals held_;  // first in, last out: around the whole life of the file
  HeldDirectory directory_;
  std::string target_;  // the name in directory_
  std::string name_;    // empty until created
  int fd_ = -1;
  AttributesAfterWriting after_;
  bool inPlace_ = false;
};

}  // namespace

std::unique_ptr<StagingFile> createPosixStaging(const DiskTarget& target) {
  auto file = std::make_unique<PosixStagingFile>(target);
  if (!file->created()) return nullptr;
  return file;
}
