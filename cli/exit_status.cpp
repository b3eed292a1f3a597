#include "cli/exit_status.h"

int exitStatusFor(GenerateOutcome outcome) {
  switch (outcome) {
    case GenerateOutcome::kCreated:
    case GenerateOutcome::kPlanned: return kExitCreated;
    case GenerateOutcome::kDeclined: return kExitDeclined;
    case GenerateOutcome::kWriteFailed: return kExitWriteFailed;
    case GenerateOutcome::kEmpty:
    case GenerateOutcome::kRefused:
    // Commands run one after the other here, so none is ever turned away;
    // should one be, nothing was written.
    case GenerateOutcome::kIgnored: return kExitRefused;
  }
  return kExitRefused;
}
