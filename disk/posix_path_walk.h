#pragma once
// A name walked one component at a time from a held directory, each link on
// the way followed one hop at a time under the sticky-directory rule.

#include <string>

#include "disk/disk.h"

/// What name holds, with the directory the file goes into held.
DiskTarget walkToTarget(const std::string& name);

/// The directory path leads to, held as a descriptor in directory; 0, or
/// the system's reason (an errno) why not.
int walkToDirectory(const std::string& path, HeldDirectory& directory);
