#pragma once
// Every disk operation behind the generated file, as one small interface, so
// that tests can put a fault between the writers and the disk. A file is
// written beside its name as a staging file and put in place whole.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "writer/output_file.h"

/// A directory held open from the moment a name is looked at until the file
/// is in place, so that no name on the way to it can be changed to lead the
/// write elsewhere: on POSIX its descriptor; Windows holds none. Closed when
/// its owner goes.
class HeldDirectory {
 public:
  HeldDirectory() = default;
  explicit HeldDirectory(int fd) : fd_(fd) {}
  HeldDirectory(HeldDirectory&& other) noexcept : fd_(other.release()) {}
  HeldDirectory& operator=(HeldDirectory&& other) noexcept {
    if (this != &other) {
      close();
      fd_ = other.release();
    }
    return *this;
  }
  ~HeldDirectory() { close(); }

  int fd() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  void close();  // of the platform's disk

  int fd_ = -1;
};

/// What a name holds when a file is about to be written there.
struct DiskTarget {
  enum class Kind {
    kAbsent,     // nothing: a new file
    kUpdatable,  // a regular file, perhaps through links, that opens for update
                 // and may be renamed over
    kRefused,    // anything else: a dangling link, a link another user planted in
                 // a sticky directory, a directory, a FIFO, a device, a socket, a
                 // file that does not open for update, that has no write
                 // permission bit, or that a sticky directory keeps from being
                 // renamed over, a directory that cannot take a new file
  };
  DiskTarget() = default;
  DiskTarget(Kind kind, std::string path) : kind(kind), path(std::move(path)) {}

  Kind kind = Kind::kAbsent;
  std::string path;  // where the bytes go, as text: the name, or the file a link leads to
  HeldDirectory directory;  // POSIX: the directory the file goes into
  std::string name;         // POSIX: the file's name in it
  bool directoryClosed = false;  // refused because the directory cannot take a new file
  int error = 0;                 // refused: the system's reason (an errno), when there is one
};

/// A new file beside a target, open for writing. Destroyed before it is put in
/// place, it is closed and removed.
class StagingFile : public ByteSink {
 public:
  /// Flushes the bytes to the device and closes the file; false when either fails.
  virtual bool close() = 0;

  /// Renames the closed file over its target; false when that fails.
  virtual bool putInPlace() = 0;
};

class Disk {
 public:
  virtual ~Disk() = default;

  /// Looks at name without changing anything, and holds the directory the
  /// file would go into.
  virtual DiskTarget inspect(const std::string& name) = 0;

  /// Creates an empty staging file in the directory of target (as this
  /// disk's inspect found it, its directory still held), with a
  /// name that cannot collide and, when the target exists, its permission bits
  /// (not the setuid, setgid and sticky bits), its ACL and other extended
  /// attributes, and its owner where allowed; nullptr when it cannot be
  /// created or cannot be given what the target has.
  virtual std::unique_ptr<StagingFile> createStaging(const DiskTarget& target) = 0;
};

/// The disk of this system.
Disk& realDisk();

/// Makes path the working directory, each link on the way followed under the
/// rule a file's name is (never another user's link in a sticky directory
/// that everyone may write); 0, or the system's reason (an errno) why not.
int enterDirectory(const std::string& path);

/// For a process with threads of its own (the window's): blocks the signals
/// that would end the process in this thread and in every thread started
/// from it afterwards, and lets a thread of its own end the process by them
/// as they would have, but never while a staging file exists. Call it before
/// any other thread starts. A signal that is ignored or handled stays so.
void keepEndingSignals();

