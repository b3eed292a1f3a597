// Looking at a name without following it by path: from the working (or the
// root) directory, each component is opened relative to the directory held
// before it, never through a link (O_NOFOLLOW). A link is read through a
// descriptor of the link itself, so the link that was checked is the one
// followed; its target's components go on from the directory the link is in
// (from the root for an absolute target). Whatever is renamed on the way
// afterwards, the directory held at the end is the one the file goes into.

#include "disk/posix_path_walk.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <vector>

#include "disk/posix_disk_calls.h"

namespace {

using Kind = DiskTarget::Kind;

// How many links one name may lead through, as the kernel's limit.
constexpr int kMaxLinks = 40;

constexpr int kPathFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;

void pushComponents(std::deque<std::string>& into, const std::string& path) {
  std::vector<std::string> parts;
  for (std::size_t at = 0; at <= path.size();) {
    std::size_t end = path.find('/', at);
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
  const std::size_t slash = done.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : done.substr(0, slash);
}

// As the kernel's protected_symlinks: in a sticky directory that everyone may
// write (/tmp), a link is followed only when it is this user's or the
// directory owner's, so nobody can point another user's run at a file.
bool plantedByAnother(int directory, const struct stat& link) {
  struct stat dir;
  if (posixDiskCalls().fstat(directory, &dir) != 0) return true;
  const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
  return shared && link.st_uid != posixDiskCalls().geteuid() && link.st_uid != dir.st_uid;
}

// In a sticky directory only the file's owner, the directory's owner and a
// privileged process may rename over a file.
bool renameBarred(int directory, const struct stat& file) {
  struct stat dir;
  if (posixDiskCalls().fstat(directory, &dir) != 0) return true;
  const uid_t self = posixDiskCalls().geteuid();
  return (dir.st_mode & S_ISVTX) != 0 && self != 0 && file.st_uid != self && dir.st_uid != self;
}

// The target of the link open as link, of status st.
bool readLink(int link, const struct stat& st, std::string& target) {
  std::string buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
  for (;;) {
    const ssize_t got = posixDiskCalls().readlinkat(link, "", buffer.data(), buffer.size());
    if (got < 0) return false;
    if (static_cast<std::size_t>(got) < buffer.size()) {
      target.assign(buffer.data(), static_cast<std::size_t>(got));
      if (target.empty()) errno = ENOENT;
      return !target.empty();
    }
    buffer.resize(buffer.size() * 2);
  }
}

class PathWalk {
 public:
  explicit PathWalk(const std::string& name) {
    pushComponents(rest_, name);
    const bool absolute = name.starts_with('/');
    if (absolute) done_.assign(1, '/');  // GCC 12 warns wrongly of = "/"
    at_ = HeldDirectory(
        posixDiskCalls().openat(AT_FDCWD, absolute ? "/" : ".", kPathFlags | O_DIRECTORY, 0));
    if (at_.fd() < 0) error_ = errno;
  }

  bool failed() const { return error_ != 0; }
  int error() const { return error_; }
  bool finished() const { return rest_.empty(); }
  int links() const { return links_; }
  bool lastFromLink() const { return lastFromLink_; }
  const std::string& done() const { return done_; }
  HeldDirectory& directory() { return at_; }

  std::string next() {
    std::string part = rest_.front();
    rest_.pop_front();
    return part;
  }

  // Goes up from the held directory: ".." is never a link.
  void up() {
    replace(posixDiskCalls().openat(at_.fd(), "..", kPathFlags | O_DIRECTORY, 0));
    done_ = parentOf(done_);
  }

  // Goes into part, a directory or a link the rule lets be followed.
  void enter(const std::string& part) {
    const bool last = rest_.empty();
    HeldDirectory entry(posixDiskCalls().openat(at_.fd(), part.c_str(), kPathFlags, 0));
    struct stat st;
    if (entry.fd() < 0 || posixDiskCalls().fstat(entry.fd(), &st) != 0) {
      error_ = errno;
    } else if (S_ISDIR(st.st_mode)) {
      at_ = std::move(entry);
      done_ = joined(done_, part);
    } else if (S_ISLNK(st.st_mode)) {
      follow(entry.fd(), st, last);
    } else {
      error_ = ENOTDIR;
    }
  }

  // Takes the link open as link, of status st, one hop.
  void follow(int link, const struct stat& st, bool last) {
    std::string target;
    if (++links_ > kMaxLinks) {
      error_ = ELOOP;
    } else if (plantedByAnother(at_.fd(), st)) {
      error_ = EACCES;
    } else if (!readLink(link, st, target)) {
      error_ = errno;
    } else {
      if (target.starts_with('/')) {
        replace(posixDiskCalls().openat(AT_FDCWD, "/", kPathFlags | O_DIRECTORY, 0));
        done_.assign(1, '/');  // GCC 12 warns wrongly of = "/"
      }
      pushComponents(rest_, target);
      lastFromLink_ = lastFromLink_ || last;
    }
  }

 private:
  void replace(int fd) {
    if (fd < 0) {
      error_ = errno;
      return;
    }
    at_ = HeldDirectory(fd);
  }

  std::deque<std::string> rest_;
  HeldDirectory at_;
  std::string done_;
  int links_ = 0;
  bool lastFromLink_ = false;  // the last component came from a link's target
  int error_ = 0;
};

// The held directory opened for reading as well, so that it can be synced
// after the rename and listed for a killed run's staging files; as it was
// where it may only be searched.
void openForReading(HeldDirectory& directory) {
  const int fd =
      posixDiskCalls().openat(directory.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd >= 0) directory = HeldDirectory(fd);
}

DiskTarget refusedTarget(const std::string& name, int error) {
  DiskTarget target;
  target.kind = Kind::kRefused;
  target.path = name;
  target.error = error;
  return target;
}

}  // namespace

DiskTarget walkToTarget(const std::string& name) {
  PosixDiskCalls& calls = posixDiskCalls();
  PathWalk walk(name);
  while (!walk.failed()) {
    // "." or "/", or a link to the directory it is in or to the root.
    if (walk.finished()) return refusedTarget(name, EISDIR);
    const std::string part = walk.next();
    if (!walk.finished()) {
      if (part == "..")
        walk.up();
      else
        walk.enter(part);
      continue;
    }
    // The last component: the file itself, or a link to follow on.
    if (part == "..") return refusedTarget(name, EISDIR);
    DiskTarget target;
    target.path = walk.links() == 0 ? name : joined(walk.done(), part);
    target.name = part;
    struct stat st;
    HeldDirectory file(calls.openat(walk.directory().fd(), part.c_str(), kPathFlags, 0));
    if (file.fd() < 0) {
      // Nothing there: a new file, unless a link led here (a dangling link).
      if (errno != ENOENT || walk.lastFromLink()) return refusedTarget(name, errno);
      target.kind = Kind::kAbsent;
    } else if (calls.fstat(file.fd(), &st) != 0) {
      return refusedTarget(name, errno);
    } else if (S_ISLNK(st.st_mode)) {
      walk.follow(file.fd(), st, true);
      continue;
    } else if (!S_ISREG(st.st_mode)) {
      // A FIFO, a device or a socket has no errno that says why (EINVAL
      // would say "Invalid argument"): the messages say what it is not.
      return refusedTarget(name, S_ISDIR(st.st_mode) ? EISDIR : 0);
    } else if ((st.st_mode & 0222) == 0) {
      // Read-only by its mode, for root as well, who could open it for writing.
      return refusedTarget(name, EACCES);
    } else if (renameBarred(walk.directory().fd(), st)) {
      return refusedTarget(name, EPERM);
    } else {
      // Opened for update as "r+" would, to learn whether the user may write it.
      const int update = calls.openat(walk.directory().fd(), part.c_str(),
                                      O_RDWR | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0);
      if (update < 0) return refusedTarget(name, errno);
      calls.close(update);
      target.kind = Kind::kUpdatable;
    }
    // The new file is made beside it: the directory must take one.
    if (calls.faccessat(walk.directory().fd(), ".", W_OK | X_OK, AT_EACCESS) != 0) {
      DiskTarget closed = refusedTarget(name, errno);
      closed.directoryClosed = true;
      return closed;
    }
    openForReading(walk.directory());
    target.directory = std::move(walk.directory());
    return target;
  }
  return refusedTarget(name, walk.error());
}

int walkToDirectory(const std::string& path, HeldDirectory& directory) {
  if (path.empty()) return ENOENT;
  PathWalk walk(path);
  while (!walk.failed() && !walk.finished()) {
    const std::string part = walk.next();
    if (part == "..")
      walk.up();
    else
      walk.enter(part);
  }
  if (walk.failed()) return walk.error();
  directory = std::move(walk.directory());
  return 0;
}
