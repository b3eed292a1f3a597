/*
 * Turns a command's outcome into the process exit status; a printed plan counts as success.
 */
#include "cli/exit_status.h"

int exitStatusFor(GenerateOutcome outcome) {
  switch (outcome) {
    case GenerateOutcome::kCreated:
    case GenerateOutcome::kPlanned: return kExitCreated;
    case GenerateOutcome::kDeclined: return kExitDeclined;
    case GenerateOutcome::kWriteFailed: return kExitWriteFailed;
    case GenerateOutcome::kEmpty:
    case GenerateOutcome::kRefused: return kExitRefused;
  }
  // Reached only by values outside the cases above.
  return kExitRefused;
}
