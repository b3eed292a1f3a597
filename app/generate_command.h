#pragma once
// What the generate button does: from the count text to the finished file.

#include <string>

#include "app/command_ui.h"
#include "plan/transform_plan.h"

/// How one command ended, for front ends that report it (the window does not).
enum class GenerateOutcome {
  kIgnored,      // another command was still under way
  kEmpty,        // the count text was empty: nothing happened
  kRefused,      // above or below the limits, or prime
  kDeclined,     // the confirmation or the overwrite question was answered No
  kWriteFailed,  // a writer failed and told the user
  kCreated,      // the whole file was written and announced
};

/// Runs one generate command against ui, rewriting plan.
GenerateOutcome runGenerateCommand(CommandUi& ui, TransformPlan& plan);

/// Whether name can be opened for update (mode "r+").
bool fileExists(const std::string& name);
