// The disk of a POSIX system: the writer's only system calls, each through
// the table of posix_disk_calls.h.

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

#include "disk/disk.h"
#include "disk/posix_disk_calls.h"
#include "disk/posix_path_walk.h"
#include "disk/posix_staging_file.h"
#include "disk/posix_staging_names.h"

namespace {

using Kind = DiskTarget::Kind;

// The C function is variadic, so its address does not fit the table's four-parameter pointer; mode
// counts only when flags create a file.
int openAt(int directory, const char* path, int flags, mode_t mode) {
  return ::openat(directory, path, flags, mode);
}

int duplicate(int fd) { return ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }

// Filled by position, so the order must follow the members of PosixDiskCalls: fsync and close
// share one type, and swapping them would still compile.
const PosixDiskCalls kRealCalls = {
    ::geteuid,  ::getpid,
    openAt,     ::fstat,      ::fstatat,   ::readlinkat, ::faccessat,  duplicate,
    ::fchdir,   ::fdopendir,  ::readdir,   ::closedir,   ::kill,       ::flock,
    ::unlinkat, ::write,      ::fsync,     ::close,      ::renameat,   ::fchown,
    ::fchmod,   ::flistxattr, ::fgetxattr, ::fsetxattr,  ::fremovexattr,
};

// A mutable copy, so that a replaced entry can be restored from kRealCalls.
PosixDiskCalls calls = kRealCalls;

class PosixDisk final : public Disk {
 public:
  DiskTarget inspect(const std::string& name) override { return walkToTarget(name); }

  std::unique_ptr<StagingFile> createStaging(const DiskTarget& target) override {
    if (target.kind == Kind::kRefused) {
      // The reason inspect stored, such as EISDIR for a directory, or 0 for a FIFO.
      errno = target.error;
      return nullptr;
    }
    removeKilledRunsStagingFiles(target.directory.fd());
    return createPosixStaging(target);
  }
};

}  // namespace

void HeldDirectory::close() {
  // The -1 set below makes a second close do nothing, rather than close a reused descriptor
  // number.
  if (fd_ >= 0) calls.close(fd_);
  fd_ = -1;
}

PosixDiskCalls& posixDiskCalls() { return calls; }

const PosixDiskCalls& realPosixDiskCalls() { return kRealCalls; }

Disk& realDisk() {
  static PosixDisk disk;
  return disk;
}

int enterDirectory(const std::string& path) {
  HeldDirectory directory;
  if (const int error = walkToDirectory(path, directory); error != 0) return error;
  // Changes to the descriptor the walk held, not to path again, so a rename in between cannot lead
  // elsewhere.
  return calls.fchdir(directory.fd()) == 0 ? 0 : errno;
}
