#include "disk/write_source_file.h"

#include <memory>
#include <new>

#include "text/japanese_texts.h"
#include "writer/output_file.h"

namespace {

using Failure = WriteResult::Failure;

}  // namespace

WriteResult writeSourceFile(const DiskTarget& target, const TransformPlan& plan, Disk& disk,
                            OutputStyle style) {
  const WriteResult writeFailed{Failure::kWriteFailed, jp::kWriteFailedMessage};
  // The header writer is the one that creates the file, so a file that
  // cannot be created is its failure, in its words.
  // Memory running out while the file is written is a failed write: the
  // staging file goes with `staging`, and the old one stays.
  try {
    const std::unique_ptr<StagingFile> staging = disk.createStaging(target);
    if (staging == nullptr) return {Failure::kOpenFailed, jp::kHeaderOpenFailedMessage};
    OutputFile file(*staging);
    if (!emitSourceFile(file, plan, style) || !file.flush() || !staging->close() ||
        !staging->putInPlace())
      return writeFailed;
  } catch (const std::bad_alloc&) {
    return writeFailed;
  }
  return {};
}

WriteResult writeSourceFile(const std::string& name, const TransformPlan& plan, Disk& disk,
                            OutputStyle style) {
  return writeSourceFile(disk.inspect(name), plan, disk, style);
}
