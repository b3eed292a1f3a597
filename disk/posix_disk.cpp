// The disk of a POSIX system: the writer's only system calls.

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <new>
#include <random>
#include <string_view>
#include <thread>
#include <vector>

#include "disk/disk.h"
#include "disk/posix_disk_calls.h"

namespace {

using Kind = DiskTarget::Kind;

int openFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

const PosixDiskCalls kRealCalls = {
    openFile,  ::write,  ::fsync,      ::close,     ::rename,       ::fchown,
    ::fchmod,  ::flistxattr, ::fgetxattr, ::fsetxattr, ::fremovexattr,
};

PosixDiskCalls calls = kRealCalls;

std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Every signal that can be caught and whose default action ends the process.
sigset_t endingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1,
                     SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM,
                     SIGPROF, SIGIO, SIGSYS})
    sigaddset(&set, signal);
#ifdef SIGSTKFLT
  sigaddset(&set, SIGSTKFLT);
#endif
#ifdef SIGPWR
  sigaddset(&set, SIGPWR);
#endif
#ifdef SIGRTMIN
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&set, signal);
#endif
  return set;
}

// How many staging files exist (counted from before each is created until it
// is renamed or removed): the signal keeper waits for none before it ends
// the process, and holds the lock meanwhile so that no new one is begun.
struct StagedWrites {
  std::mutex lock;
  std::condition_variable none;
  int open = 0;
};

StagedWrites& stagedWrites() {
  static StagedWrites writes;
  return writes;
}

// The signals that end a process are held back from before a staging file
// exists until it is renamed or removed, and arrive then: the process never
// ends with a staging file left. Sent by another process they are held;
// caused by the write itself (SIGPIPE cannot be, on a file) they arrive at
// the end. SIGXFSZ (a write beyond `ulimit -f`) is held so that such a write
// fails as a write, and is then dropped. A fault (SIGSEGV from a bad access)
// is never held: the kernel delivers it regardless. The mask is this
// thread's; in a process with other threads keepEndingSignals blocks them
// there too.
class HeldSignals {
 public:
  HeldSignals() {
    const sigset_t ending = endingSignals();
    pthread_sigmask(SIG_BLOCK, &ending, &previous_);
    const std::lock_guard<std::mutex> counting(stagedWrites().lock);
    ++stagedWrites().open;
  }
  ~HeldSignals() {
    {
      const std::lock_guard<std::mutex> counting(stagedWrites().lock);
      if (--stagedWrites().open == 0) stagedWrites().none.notify_all();
    }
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

  sigset_t previous_;
};

void syncDirectory(const std::string& directory) {
  const int fd = calls.open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return;
  // Best effort: the rename has happened and cannot be undone, and some file
  // systems do not sync directories.
  calls.fsync(fd);
  calls.close(fd);
}

// ".FFT60.cpp.k3Zq9w" beside FFT60.cpp: hidden, and named after its target,
// as much of its name as fits in one of NAME_MAX (255) bytes.
std::string stagingName(const std::string& target, std::random_device& random) {
  static const char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  constexpr size_t kLongestName = 255 - 8;
  const size_t slash = target.rfind('/');
  std::string name = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  name += '.';
  name += target.substr(slash == std::string::npos ? 0 : slash + 1, kLongestName);
  name += '.';
  for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

// The names of fd's extended attributes into names; false when they cannot
// be listed. A file system without extended attributes has none.
bool attributeNames(int fd, std::vector<std::string>& names) {
  std::vector<char> list;
  for (;;) {
    const ssize_t size = calls.flistxattr(fd, nullptr, 0);
    if (size < 0) return errno == ENOTSUP;
    list.resize(static_cast<size_t>(size));
    const ssize_t got = size == 0 ? 0 : calls.flistxattr(fd, list.data(), list.size());
    if (got < 0 && errno == ERANGE) continue;  // grew meanwhile
    if (got < 0) return false;
    list.resize(static_cast<size_t>(got));
    break;
  }
  for (size_t at = 0; at < list.size();) {
    const std::string name(list.data() + at);
    at += name.size() + 1;
    if (!name.empty()) names.push_back(name);
  }
  return true;
}

bool attributeValue(int fd, const std::string& name, std::string& value) {
  for (;;) {
    const ssize_t size = calls.fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0) return false;
    value.resize(static_cast<size_t>(size));
    const ssize_t got = size == 0 ? 0 : calls.fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (got < 0 && errno == ERANGE) continue;
    if (got < 0) return false;
    value.resize(static_cast<size_t>(got));
    return true;
  }
}

// Gives to the extended attributes of from, among them its access ACL, and
// takes away an access ACL that to inherited and from has not; false when
// any of that fails, and then to may grant more than from did.
bool copyAttributes(int from, int to) {
  constexpr std::string_view kAccessAcl = "system.posix_acl_access";
  std::vector<std::string> names;
  if (!attributeNames(from, names)) return false;
  bool hasAcl = false;
  for (const std::string& name : names) {
    std::string value;
    if (!attributeValue(from, name, value) ||
        calls.fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
      return false;
    hasAcl = hasAcl || name == kAccessAcl;
  }
  if (hasAcl) return true;
  return calls.fremovexattr(to, kAccessAcl.data()) == 0 || errno == ENODATA || errno == ENOTSUP;
}

// What a replaced file keeps of the old one: its owner where the process may
// set it, its permission bits, its ACL and other extended attributes. Not
// the setuid, setgid and sticky bits: the new file is a regenerated source
// file, and a set-ID bit surviving a change of contents is how a program
// gains rights it should not have.
constexpr mode_t kKeptModeBits = 0777;

class PosixStagingFile final : public StagingFile {
 public:
  explicit PosixStagingFile(const DiskTarget& target) : target_(target.path) {
    int old = -1;
    struct stat oldStat;
    if (target.kind == Kind::kUpdatable) {
      old = calls.open(target_.c_str(),
                       O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0);
      if (old < 0 || ::fstat(old, &oldStat) != 0 || !S_ISREG(oldStat.st_mode)) {
        if (old >= 0) calls.close(old);
        return;
      }
    }
    std::random_device random;
    // O_EXCL with a fresh name until one is free, as mkstemp does, but with
    // the mode a new file gets (0666 less the umask and any default ACL).
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      name_ = stagingName(target_, random);
      fd_ = calls.open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) name_.clear();
    if (fd_ >= 0 && old >= 0 && !keepWhatTheOldFileHad(old, oldStat)) {
      calls.close(fd_);
      fd_ = -1;
    }
    if (old >= 0) calls.close(old);
  }

  ~PosixStagingFile() override {
    if (fd_ >= 0) calls.close(fd_);
    if (!name_.empty() && !inPlace_) ::unlink(name_.c_str());
  }

  bool created() const { return fd_ >= 0; }

  std::size_t write(const char* data, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t written = calls.write(fd_, data + done, size - done);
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
    const bool synced = calls.fsync(fd_) == 0;
    const bool closed = calls.close(fd_) == 0;
    fd_ = -1;
    return synced && closed;
  }

  bool putInPlace() override {
    if (fd_ >= 0 || calls.rename(name_.c_str(), target_.c_str()) != 0) return false;
    inPlace_ = true;
    syncDirectory(directoryOf(target_));
    return true;
  }

 private:
  bool keepWhatTheOldFileHad(int old, const struct stat& oldStat) {
    if (calls.fchown(fd_, oldStat.st_uid, oldStat.st_gid) != 0) {
      // Not permitted: the new file belongs to this user.
    }
    try {
      return calls.fchmod(fd_, oldStat.st_mode & kKeptModeBits) == 0 && copyAttributes(old, fd_);
    } catch (const std::bad_alloc&) {
      return false;  // thrown out of the constructor, the file would stay
    }
  }

  HeldSignals held_;  // first in, last out: around the whole life of the file
  std::string target_;
  std::string name_;  // empty until created
  int fd_ = -1;
  bool inPlace_ = false;
};

// As the kernel's protected_symlinks: in a sticky directory that everyone may
// write (/tmp), a link is followed only when it is this user's or the
// directory owner's, so nobody can point another user's run at a file.
bool plantedByAnother(const std::string& directory, const struct stat& link) {
  struct stat dir;
  if (::stat(directory.c_str(), &dir) != 0) return true;
  const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
  return shared && link.st_uid != ::geteuid() && link.st_uid != dir.st_uid;
}

// In a sticky directory only the file's owner, the directory's owner and a
// privileged process may rename over a file.
bool renameBarred(const std::string& path, const struct stat& file) {
  struct stat dir;
  if (::stat(directoryOf(path).c_str(), &dir) != 0) return true;
  const uid_t self = ::geteuid();
  return (dir.st_mode & S_ISVTX) != 0 && self != 0 && file.st_uid != self && dir.st_uid != self;
}

bool readLink(const std::string& link, off_t sizeHint, std::string& target) {
  std::string buffer(static_cast<size_t>(sizeHint > 0 ? sizeHint : 255) + 1, '\0');
  for (;;) {
    const ssize_t got = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (got < 0) return false;
    if (static_cast<size_t>(got) < buffer.size()) {
      target.assign(buffer.data(), static_cast<size_t>(got));
      return !target.empty();
    }
    buffer.resize(buffer.size() * 2);
  }
}

void pushComponents(std::deque<std::string>& into, const std::string& path) {
  std::vector<std::string> parts;
  for (size_t at = 0; at <= path.size();) {
    size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    if (end > at && path.compare(at, end - at, ".") != 0) parts.push_back(path.substr(at, end - at));
    at = end + 1;
  }
  into.insert(into.begin(), parts.begin(), parts.end());
}

std::string joined(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  return directory.ends_with('/') ? directory + name : directory + "/" + name;
}

// done is free of links, so its parent is its last component taken off.
std::string parentOf(const std::string& done) {
  if (done == "/") return done;
  if (done.empty() || done == ".." || done.ends_with("/..")) return joined(done, "..");
  const size_t slash = done.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : done.substr(0, slash);
}

// How many links one name may lead through, as the kernel's limit.
constexpr int kMaxLinks = 40;

// Follows the links in name one by one, applying the sticky-directory rule
// to each, and keeping the path relative where name is, so that a deep
// working directory does not matter. kAbsent when nothing is at name itself.
DiskTarget followLinks(const std::string& name) {
  const DiskTarget refused{Kind::kRefused, name};
  std::deque<std::string> rest;
  pushComponents(rest, name);
  std::string done = name.starts_with('/') ? "/" : "";
  int links = 0;
  while (!rest.empty()) {
    const std::string part = rest.front();
    rest.pop_front();
    if (part == "..") {
      done = parentOf(done);
      continue;
    }
    const std::string here = joined(done, part);
    struct stat st;
    if (::lstat(here.c_str(), &st) != 0)
      return errno == ENOENT && links == 0 ? DiskTarget{Kind::kAbsent, name} : refused;
    if (!S_ISLNK(st.st_mode)) {
      done = here;
      continue;
    }
    std::string target;
    if (++links > kMaxLinks || plantedByAnother(done.empty() ? "." : done, st) ||
        !readLink(here, st.st_size, target))
      return refused;
    if (target.starts_with('/')) done.assign(1, '/');  // GCC 12 warns wrongly of = "/"
    pushComponents(rest, target);
  }
  if (done.empty()) return refused;  // "." or a name that ends above where it started
  return {Kind::kUpdatable, links == 0 ? name : done};
}

class PosixDisk final : public Disk {
 public:
  DiskTarget inspect(const std::string& name) override {
    const DiskTarget refused{Kind::kRefused, name};
    const DiskTarget found = followLinks(name);
    if (found.kind != Kind::kUpdatable) return found;
    struct stat file;
    if (::lstat(found.path.c_str(), &file) != 0 || !S_ISREG(file.st_mode) ||
        renameBarred(found.path, file))
      return refused;
    // Opened for update as "r+" would, to learn whether the user may write it.
    const int fd =
        ::open(found.path.c_str(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refused;
    ::close(fd);
    return found;
  }

  std::unique_ptr<StagingFile> createStaging(const DiskTarget& target) override {
    if (target.kind == Kind::kRefused) return nullptr;
    auto file = std::make_unique<PosixStagingFile>(target);
    if (!file->created()) return nullptr;
    return file;
  }
};

}  // namespace

PosixDiskCalls& posixDiskCalls() { return calls; }

const PosixDiskCalls& realPosixDiskCalls() { return kRealCalls; }

Disk& realDisk() {
  static PosixDisk disk;
  return disk;
}

void keepEndingSignals() {
  sigset_t kept = endingSignals();
  // Those ignored or handled already stay as they are.
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction action;
    if (sigismember(&kept, signal) == 1 &&
        (sigaction(signal, nullptr, &action) != 0 || (action.sa_flags & SA_SIGINFO) != 0 ||
         action.sa_handler != SIG_DFL))
      sigdelset(&kept, signal);
  }
  pthread_sigmask(SIG_BLOCK, &kept, nullptr);
  std::thread([kept] {
    int taken = 0;
    while (sigwait(&kept, &taken) != 0) {
    }
    // Once no staging file exists, and with none begun after.
    std::unique_lock<std::mutex> writes(stagedWrites().lock);
    stagedWrites().none.wait(writes, [] { return stagedWrites().open == 0; });
    ::signal(taken, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, taken);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    ::raise(taken);
    std::_Exit(128 + taken);  // a signal whose default action is not to end
  }).detach();
}
