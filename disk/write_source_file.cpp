#include "disk/write_source_file.h"

#include <cerrno>
#include <memory>
#include <new>

#include "text/japanese_texts.h"
#include "writer/output_file.h"

namespace {

using Failure = WriteResult::Failure;

}  // namespace

WriteResult writeSourceFile(const DiskTarget& target, const TransformPlan& plan, Disk& disk,
                            OutputStyle style) {
  const auto writeFailed = [] { return WriteResult{Failure::kWriteFailed, jp::kWriteFailedMessage, errno}; };
  // The header writer is the one that creates the file, so a file that
  // cannot be created is its failure, in its words.
  // Memory running out while the file is written is a failed write: the
  // staging file goes with `staging`, and the old one stays.
  try {
    if (target.kind == DiskTarget::Kind::kRefused)
      return {Failure::kOpenFailed, jp::kHeaderOpenFailedMessage, target.error};
    errno = 0;
    const std::unique_ptr<StagingFile> staging = disk.createStaging(target);
    if (staging == nullptr) return {Failure::kOpenFailed, jp::kHeaderOpenFailedMessage, errno};
    OutputFile file(*staging);
    if (!emitSourceFile(file, plan, style) || !file.flush() || !staging->close() ||
        !staging->putInPlace())
      return writeFailed();
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return writeFailed();
  }
  return {};
}

WriteResult writeSourceFile(const std::string& name, const TransformPlan& plan, Disk& disk,
                            OutputStyle style) {
  return writeSourceFile(disk.inspect(name), plan, disk, style);
}
