#pragma once
// The generated file as the writers see it: texts go in verbatim, each "\n"
// reaches the disk as CR LF on every platform, and the file knows whether
// every byte arrived. On disk it is a staging file beside its name until
// commit puts it in place whole; until then the old file is untouched.

#include <memory>
#include <string>
#include <string_view>

#include "writer/disk.h"

class OutputFile {
 public:
  /// An in-memory file: everything written is appended to sink.
  explicit OutputFile(std::string& sink) : sink_(&sink) {}
  /// A file on disk, written through disk.
  explicit OutputFile(Disk& disk) : disk_(&disk) {}
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Creates the staging file for target; false when target is refused or
  /// nothing can be created beside it.
  bool open(const DiskTarget& target);

  /// Writes text; false once anything has failed.
  bool write(std::string_view text);

  /// Flushes and closes the staging file and renames it over the target;
  /// false when anything failed, and then the staging file is gone and the
  /// target as it was.
  bool commit();

  /// Whether nothing has failed so far.
  bool good() const { return good_; }

 private:
  bool flush();

  Disk* disk_ = nullptr;
  std::string* sink_ = nullptr;
  std::unique_ptr<StagingFile> staging_;  // removed with it unless committed
  std::string pending_;                   // translated bytes not yet written
  bool good_ = true;
};

/// Writes depth tabs and then text (which brings its own "\n") as one write;
/// false once anything has failed.
bool writeIndentedLine(OutputFile& file, int depth, std::string_view text);
