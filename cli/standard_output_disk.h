#pragma once
// The disk behind "-o -": the generated file goes to standard output, byte
// for byte what the file on disk would hold.

#include "disk/disk.h"

/// Every name is new; the file's bytes are kept until the whole file is
/// there and then written to standard output in one go, so a file that
/// fails part way prints nothing.
class StandardOutputDisk final : public Disk {
 public:
  DiskTarget inspect(const std::string& name) override;
  std::unique_ptr<StagingFile> createStaging(const DiskTarget& target) override;
};
