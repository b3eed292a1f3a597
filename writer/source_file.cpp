#include "writer/source_file.h"

#include "text/japanese_texts.h"
#include "writer/forward_transform.h"
#include "writer/header_section.h"
#include "writer/inverse_transform.h"
#include "writer/output_file.h"

namespace {

using Failure = WriteResult::Failure;
using EmitSection = void (*)(OutputFile&, const TransformPlan&);

// In the order of the file.
const EmitSection kSections[] = {emitHeaderSection, emitForwardTransform, emitInverseTransform};

}  // namespace

WriteResult writeSourceFile(const DiskTarget& target, const TransformPlan& plan, Disk& disk) {
  const WriteResult writeFailed{Failure::kWriteFailed, jp::kWriteFailedMessage};
  OutputFile file(disk);
  // The header writer is the one that creates the file, so a file that
  // cannot be created is its failure, in its words.
  if (!file.open(target)) return {Failure::kOpenFailed, jp::kHeaderOpenFailedMessage};
  for (EmitSection emit : kSections) {
    emit(file, plan);
    if (!file.good()) return writeFailed;
  }
  if (!file.commit()) return writeFailed;
  return {};
}

WriteResult writeSourceFile(const std::string& name, const TransformPlan& plan, Disk& disk) {
  return writeSourceFile(disk.inspect(name), plan, disk);
}

std::string sourceFileText(const TransformPlan& plan) {
  std::string text;
  OutputFile file(text);
  for (EmitSection emit : kSections) emit(file, plan);
  return text;
}

std::string sourceFileName(const TransformPlan& plan) {
  return "FFT" + std::to_string(plan.pointCount) + ".cpp";
}
