#pragma once
// Every disk operation behind the generated file, as one small interface, so
// that tests can put a fault between the writers and the disk. A file is
// written beside its name as a staging file and put in place whole.

#include <cstddef>
#include <memory>
#include <string>

#include "writer/output_file.h"

/// What a name holds when a file is about to be written there.
struct DiskTarget {
  enum class Kind {
    kAbsent,     // nothing: a new file
    kUpdatable,  // a regular file, perhaps through links, that opens for update
                 // and may be renamed over
    kRefused,    // anything else: a dangling link, a link another user planted in
                 // a sticky directory, a directory, a FIFO, a device, a socket, a
                 // file that does not open for update or that a sticky directory
                 // keeps from being renamed over
  };
  Kind kind = Kind::kAbsent;
  std::string path;  // where the bytes go: the name, or the file a link leads to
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

  /// Looks at name without changing anything.
  virtual DiskTarget inspect(const std::string& name) = 0;

  /// Creates an empty staging file in the directory of target.path, with a
  /// name that cannot collide and, when the target exists, its permission bits
  /// (not the setuid, setgid and sticky bits), its ACL and other extended
  /// attributes, and its owner where allowed; nullptr when it cannot be
  /// created or cannot be given what the target has.
  virtual std::unique_ptr<StagingFile> createStaging(const DiskTarget& target) = 0;
};

/// The disk of this system.
Disk& realDisk();

/// For a process with threads of its own (the window's): blocks the signals
/// that would end the process in this thread and in every thread started
/// from it afterwards, and lets a thread of its own end the process by them
/// as they would have, but never while a staging file exists. Call it before
/// any other thread starts. A signal that is ignored or handled stays so.
void keepEndingSignals();

