#pragma once
// What a new file keeps of the one it replaces: its group, and its owner
// where the process may set them, its permission bits, its ACL and its other
// extended attributes.

#include <sys/stat.h>

#include <string>

/// What is put back on the new file once its bytes are written: a file
/// capability, which the kernel clears at every write.
struct AttributesAfterWriting {
  bool hasCapability = false;
  std::string capability;
};

/// Gives to (the new, empty file) what from (the old one, of status
/// fromStatus) has; false when any of it cannot be given, and then to may
/// grant more than from did. The owner and group are kept where the process
/// may: the owner as a privileged process, else the group where this user is
/// among its members; otherwise the new file is this user's.
bool keepWhatTheOldFileHad(int from, const struct stat& fromStatus, int to,
                           AttributesAfterWriting& after);

/// Puts back what writing took from to; false when it cannot.
bool putBackAfterWriting(int to, const AttributesAfterWriting& after);
