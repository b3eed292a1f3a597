#include "writer/source_file.h"

#include <new>
#include <span>

#include "text/japanese_texts.h"
#include "writer/fast/fast_source_file.h"
#include "writer/forward_transform.h"
#include "writer/header_section.h"
#include "writer/inverse_transform.h"
#include "writer/output_file.h"

namespace {

using Failure = WriteResult::Failure;
using EmitSection = void (*)(OutputFile&, const TransformPlan&);

// In the order of the file; the fast style is written whole by one writer.
const EmitSection kSections[] = {emitHeaderSection, emitForwardTransform, emitInverseTransform};
const EmitSection kFastSections[] = {emitFastSourceFile};

std::span<const EmitSection> sectionsOf(OutputStyle style) {
  if (style == OutputStyle::kFast) return kFastSections;
  return kSections;
}

}  // namespace

WriteResult writeSourceFile(const DiskTarget& target, const TransformPlan& plan, Disk& disk,
                            OutputStyle style) {
  const WriteResult writeFailed{Failure::kWriteFailed, jp::kWriteFailedMessage};
  OutputFile file(disk);
  // The header writer is the one that creates the file, so a file that
  // cannot be created is its failure, in its words.
  // Memory running out while the file is written is a failed write: the
  // staging file goes with `file`, and the old one stays.
  try {
    if (!file.open(target)) return {Failure::kOpenFailed, jp::kHeaderOpenFailedMessage};
    for (EmitSection emit : sectionsOf(style)) {
      emit(file, plan);
      if (!file.good()) return writeFailed;
    }
    if (!file.commit()) return writeFailed;
  } catch (const std::bad_alloc&) {
    return writeFailed;
  }
  return {};
}

WriteResult writeSourceFile(const std::string& name, const TransformPlan& plan, Disk& disk,
                            OutputStyle style) {
  return writeSourceFile(disk.inspect(name), plan, disk, style);
}

std::string sourceFileText(const TransformPlan& plan, OutputStyle style) {
  std::string text;
  OutputFile file(text);
  for (EmitSection emit : sectionsOf(style)) emit(file, plan);
  return text;
}

std::string sourceFileName(const TransformPlan& plan) {
  return "FFT" + std::to_string(plan.pointCount) + ".cpp";
}
