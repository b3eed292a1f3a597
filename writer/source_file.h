#pragma once
// A whole generated file: header, forward and inverse transform, written into
// one staging file and put in place whole.

#include <string>
#include <string_view>

#include "plan/transform_plan.h"
#include "writer/disk.h"

/// Which file: the classic one, or the fast style with the same interface.
enum class OutputStyle { kClassic, kFast };

/// How writing a file ended.
struct WriteResult {
  enum class Failure { kNone, kOpenFailed, kWriteFailed };
  Failure failure = Failure::kNone;
  std::string_view message;  // the failing writer's own text (CP932); empty when written

  /// True when the whole file is in place.
  explicit operator bool() const { return failure == Failure::kNone; }
};

/// Writes the file of the style for target (as disk.inspect found it; the
/// classic file's three sections in order) and puts it in place. On a failure
/// nothing more is written and whatever was at the name is left as it was.
WriteResult writeSourceFile(const DiskTarget& target, const TransformPlan& plan, Disk& disk,
                            OutputStyle style = OutputStyle::kClassic);

/// The same for name, looked at first.
WriteResult writeSourceFile(const std::string& name, const TransformPlan& plan,
                            Disk& disk = realDisk(), OutputStyle style = OutputStyle::kClassic);

/// The bytes writeSourceFile puts on disk, built in memory.
std::string sourceFileText(const TransformPlan& plan, OutputStyle style = OutputStyle::kClassic);

/// "FFT" + N + ".cpp".
std::string sourceFileName(const TransformPlan& plan);
