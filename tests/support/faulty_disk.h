#pragma once
// The real disk with a fault put in at one point: the staging file cannot be
// created, a write takes only part of its bytes, the disk fills after K bytes,
// the flush to the device fails, or the rename does. Everything else reaches
// the real disk, so a test sees what a failure really leaves behind.

#include <cstddef>
#include <memory>
#include <string>

#include "disk/disk.h"

struct DiskFault {
  enum class Point {
    kNone,
    kCreate,     // the staging file cannot be created
    kFullAfter,  // every byte after the first `bytes` is refused
    kShortWrite, // the write that crosses `bytes` takes only up to it, but
                 // not nothing, and reports that honestly
    kClose,      // the flush to the device (fsync) or the close fails
    kRename,     // the rename over the target fails
  };
  Point point = Point::kNone;
  std::size_t bytes = 0;
};

class FaultyDisk final : public Disk {
 public:
  explicit FaultyDisk(DiskFault fault, Disk& real = realDisk()) : fault_(fault), real_(real) {}

  DiskTarget inspect(const std::string& name) override { return real_.inspect(name); }

  std::unique_ptr<StagingFile> createStaging(const DiskTarget& target) override {
    if (fault_.point == DiskFault::Point::kCreate) return nullptr;
    std::unique_ptr<StagingFile> real = real_.createStaging(target);
    if (real == nullptr) return nullptr;
    ++stagingFilesCreated_;
    return std::make_unique<FaultyStagingFile>(std::move(real), fault_, bytesWritten_);
  }

  /// Bytes that reached the real staging files.
  std::size_t bytesWritten() const { return bytesWritten_; }
  int stagingFilesCreated() const { return stagingFilesCreated_; }

 private:
  class FaultyStagingFile final : public StagingFile {
   public:
    FaultyStagingFile(std::unique_ptr<StagingFile> real, DiskFault fault, std::size_t& written)
        : real_(std::move(real)), fault_(fault), written_(written) {}

    std::size_t write(const char* data, std::size_t size) override {
      std::size_t take = size;
      const bool limited = fault_.point == DiskFault::Point::kFullAfter ||
                           fault_.point == DiskFault::Point::kShortWrite;
      if (limited && written_ + size > fault_.bytes) {
        take = fault_.bytes > written_ ? fault_.bytes - written_ : 0;
        // A short write takes something; a full disk may take nothing.
        if (fault_.point == DiskFault::Point::kShortWrite && take == 0) take = 1;
        if (take >= size) take = size - 1;
      }
      const std::size_t done = real_->write(data, take);
      written_ += done;
      return done;
    }

    bool close() override {
      const bool closed = real_->close();
      return closed && fault_.point != DiskFault::Point::kClose;
    }

    bool putInPlace() override {
      return fault_.point != DiskFault::Point::kRename && real_->putInPlace();
    }

   private:
    std::unique_ptr<StagingFile> real_;
    DiskFault fault_;
    std::size_t& written_;
  };

  DiskFault fault_;
  Disk& real_;
  std::size_t bytesWritten_ = 0;
  int stagingFilesCreated_ = 0;
};
