#include "app/generate_command.h"

#include "plan/count_text.h"
#include "plan/fast/fast_plan.h"
#include "text/japanese_texts.h"
#include "writer/source_file.h"

namespace {

// A message's text is lead, the file name (for the messages that name it) and
// tail.
struct MessageRow {
  MessageKind kind;
  std::string_view lead;
  std::string_view tail;
  std::string_view caption;
  MessageButtons buttons;
};

// In the order of MessageId, up to the writers' failures.
const MessageRow kMessages[] = {
    {MessageKind::kRefusal, jp::kUpperLimitMessage, "", "", kButtonsOk},
    {MessageKind::kRefusal, jp::kLowerLimitMessage, "", "", kButtonsOk},
    {MessageKind::kRefusal, jp::kPrimeMessage, "", "", kButtonsOk},
    {MessageKind::kRefusal, jp::kFastUpperLimitMessage, "", "", kButtonsOk},
    {MessageKind::kRefusal, jp::kFastLowerLimitMessage, "", "", kButtonsOk},
    {MessageKind::kQuestion, jp::kSourceFilePrefix, jp::kConfirmSuffix, jp::kConfirmCaption,
     kButtonsYesNo},
    {MessageKind::kQuestion, "", jp::kOverwriteSuffix, "", kButtonsYesNo},
    {MessageKind::kCompletion, jp::kSourceFilePrefix, jp::kCreatedSuffix, "", kButtonsOk},
};

MessageAnswer show(CommandUi& ui, MessageId id, const std::string& fileName = "") {
  // The id is the row index, so the table must keep the enum's order. It ends at kCreated:
  // kOpenFailed and kWriteFailed have no row and must not be passed here.
  const MessageRow& row = kMessages[static_cast<int>(id)];
  std::string text(row.lead);
  text += fileName;
  text += row.tail;
  // The name starts right after lead, so its byte offset is lead's length: 0 for the overwrite
  // question, whose lead is empty.
  return ui.showMessage({row.kind, id, text, std::string(row.caption), row.buttons, fileName,
                         fileName.empty() ? std::string::npos : row.lead.size()});
}

}  // namespace

void buildFactorText(const std::vector<int32_t>& factors, std::string& text) {
  text.clear();
  for (int32_t factor : factors) {
    text += std::to_string(factor);
    // The last factor gets a separator too, so the text ends with one.
    text += jp::kFactorSeparator;
  }
}

namespace {

// The fast style takes every count from 2 to 2^24, a prime as its own only
// factor (the file takes a prime above 19 through its chirp).
GenerateOutcome planFastCount(CommandUi& ui, TransformPlan& plan, const std::string& countText,
                              int32_t n) {
  if (n > kFastMaxPointCount) {
    show(ui, MessageId::kFastUpperLimit);
    return GenerateOutcome::kRefused;
  }
  if (countText.empty()) return GenerateOutcome::kEmpty;
  if (n < kFastMinPointCount) {
    show(ui, MessageId::kFastLowerLimit);
    return GenerateOutcome::kRefused;
  }
  if (!buildTransformPlan(plan, n)) {
    plan.factors = {n};
    loadRadixTable(plan, 1);
    computeProductTables(plan);
  }
  return GenerateOutcome::kPlanned;
}

}  // namespace

GenerateOutcome planCount(CommandUi& ui, TransformPlan& plan, OutputStyle style) {
  const std::string countText = cutCountText(ui.readCountText());
  const int32_t n = convertCountText(countText);
  plan.pointCount = n;
  if (isFastStyle(style)) return planFastCount(ui, plan, countText, n);
  if (n > kMaxPointCount) {
    show(ui, MessageId::kUpperLimit);
    return GenerateOutcome::kRefused;
  }
  if (countText.empty()) return GenerateOutcome::kEmpty;
  if (n < kMinPointCount) {
    show(ui, MessageId::kLowerLimit);
    return GenerateOutcome::kRefused;
  }
  if (!buildTransformPlan(plan, n)) {
    show(ui, MessageId::kPrime);
    return GenerateOutcome::kRefused;
  }
  return GenerateOutcome::kPlanned;
}

GenerateOutcome runGenerateCommand(CommandUi& ui, TransformPlan& plan, Disk& disk,
                                   OutputStyle style, const std::string& outputName) {
  const GenerateOutcome planned = planCount(ui, plan, style);
  if (planned != GenerateOutcome::kPlanned) return planned;

  std::string factorText;
  buildFactorText(plan.factors, factorText);
  ui.setFactorText(factorText);

  const std::string outputFileName =
      outputName.empty() ? sourceFileName(plan, style) : outputName;
  // What the name holds is looked at before the questions, and its directory
  // held until the file is in place: a directory that cannot take the new
  // file is refused without a question, a name that can never be written
  // without the overwrite question.
  const DiskTarget target = disk.inspect(outputFileName);
  if (!target.directoryClosed) {
    if (show(ui, MessageId::kConfirm, outputFileName) == kAnswerNo)
      return GenerateOutcome::kDeclined;
    if (target.kind == DiskTarget::Kind::kUpdatable &&
        show(ui, MessageId::kOverwrite, outputFileName) != kAnswerYes)
      return GenerateOutcome::kDeclined;
  }

  const WriteResult written = writeSourceFile(target, plan, disk, style);
  if (!written) {
    const MessageId id = written.failure == WriteResult::Failure::kOpenFailed
                             ? MessageId::kOpenFailed
                             : MessageId::kWriteFailed;
    ui.showMessage({MessageKind::kWriteFailure, id, std::string(written.message), "", kButtonsOk,
                    outputFileName, std::string::npos, written.error});
    return GenerateOutcome::kWriteFailed;
  }
  show(ui, MessageId::kCreated, outputFileName);
  return GenerateOutcome::kCreated;
}
