#pragma once
// A whole generated file written into one staging file and put in place
// whole.

#include <string>
#include <string_view>

#include "disk/disk.h"
#include "plan/transform_plan.h"
#include "writer/source_file.h"

/// How writing a file ended.
struct WriteResult {
  enum class Failure { kNone, kOpenFailed, kWriteFailed };
  Failure failure = Failure::kNone;
  std::string_view message;  // the failing writer's own text (CP932); empty when written
  int error = 0;  // the system's reason (an errno) when one is known, else 0

  /// True when the whole file is in place.
  explicit operator bool() const { return failure == Failure::kNone; }
};

/// Writes the file of the style for target (as disk.inspect found it) and
/// puts it in place. On a failure nothing more is written and whatever was at
/// the name is left as it was.
WriteResult writeSourceFile(const DiskTarget& target, const TransformPlan& plan, Disk& disk,
                            OutputStyle style = OutputStyle::kClassic);

/// The same for name, looked at first.
WriteResult writeSourceFile(const std::string& name, const TransformPlan& plan,
                            Disk& disk = realDisk(), OutputStyle style = OutputStyle::kClassic);
