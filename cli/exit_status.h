#pragma once
// The terminal form's exit statuses, one per way a count can end.

#include "app/generate_command.h"

inline constexpr int kExitCreated = 0;   // every file was written (or plan printed)
inline constexpr int kExitRefused = 1;   // above or below the limits, prime, or empty
inline constexpr int kExitUsage = 2;     // bad options, no count, no display
inline constexpr int kExitDeclined = 3;  // a question was answered No
inline constexpr int kExitWriteFailed = 4;  // a file, or the terminal's own output, lost bytes
inline constexpr int kExitWindowLost = 1;  // the display went away under the window

/// The status of one generate command.
int exitStatusFor(GenerateOutcome outcome);
