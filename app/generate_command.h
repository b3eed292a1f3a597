#pragma once
// What the generate button does: from the count text to the finished file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_ui.h"
#include "plan/transform_plan.h"
#include "writer/disk.h"
#include "writer/source_file.h"

/// How one command ended, for front ends that report it (the window does not).
enum class GenerateOutcome {
  kEmpty,        // the count text was empty: nothing happened
  kRefused,      // above or below the limits, or prime
  kDeclined,     // the confirmation or the overwrite question was answered No
  kWriteFailed,  // the file could not be written; the writer's message was shown
  kCreated,      // the whole file was written and announced
  kPlanned,      // planCount only: the count was accepted and its plan built
};

/// Runs one generate command against ui, rewriting plan; the file of the
/// style goes through disk, to outputName (by default FFT<N>.cpp), which the
/// messages name.
GenerateOutcome runGenerateCommand(CommandUi& ui, TransformPlan& plan, Disk& disk = realDisk(),
                                   OutputStyle style = OutputStyle::kClassic,
                                   const std::string& outputName = "");

/// The command up to its plan and no further: reads and checks the count
/// (showing a refusal) and builds the plan. Shows no factors, asks nothing,
/// writes nothing; kPlanned when the count was accepted.
GenerateOutcome planCount(CommandUi& ui, TransformPlan& plan);

/// The most bytes of the count box's text that the command looks at.
inline constexpr std::size_t kCountTextCapacity = 78;

/// The count text as a 79-byte zero-terminated buffer would hold it: up to
/// the first zero byte, cut to kCountTextCapacity bytes.
std::string cutCountText(std::string_view boxText);

/// The digits of the number atoi reads from text: after leading white space
/// and one optional sign, up to the first non-digit (empty where none).
std::string_view countDigits(std::string_view text);

/// The absolute value of the number atoi reads from text (leading white
/// space, one optional sign, digits up to the first non-digit; none give 0).
/// Defined for every text: a magnitude beyond 32 bits gives INT32_MAX, which
/// is above the upper limit like every such number.
int32_t convertCountText(std::string_view text);

/// Each factor in decimal followed by a full-width space, all joined.
void buildFactorText(const std::vector<int32_t>& factors, std::string& text);
