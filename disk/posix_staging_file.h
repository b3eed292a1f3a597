#pragma once
// The POSIX staging file: made, written, flushed and renamed over its target
// in the directory the target's walk held, never by path.

#include <memory>

#include "disk/disk.h"

/// A staging file for target (not refused); nullptr when it cannot be made
/// or given what the target has, with errno saying why.
std::unique_ptr<StagingFile> createPosixStaging(const DiskTarget& target);
