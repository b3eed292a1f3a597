#pragma once
// What the generate button does: from the count text to the finished file.

#include <cstdint>
#include <string>
#include <vector>

#include "app/command_ui.h"
#include "disk/write_source_file.h"
#include "plan/transform_plan.h"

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
/// against the style's limits (showing a refusal) and builds the plan. Shows
/// no factors, asks nothing, writes nothing; kPlanned when the count was
/// accepted. The fast style takes primes: a prime's plan has itself as its
/// one factor.
GenerateOutcome planCount(CommandUi& ui, TransformPlan& plan,
                          OutputStyle style = OutputStyle::kClassic);

/// Each factor in decimal followed by a full-width space, all joined.
void buildFactorText(const std::vector<int32_t>& factors, std::string& text);
