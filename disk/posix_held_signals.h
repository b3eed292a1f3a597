#pragma once
// The signals that would end the process, held back while a staging file
// exists.

#include <signal.h>

// The signals that end a process are held back from before a staging file
// exists until it is renamed or removed, and arrive then: the process never
// ends with a staging file left. Sent by another process they are held;
// caused by the write itself (SIGPIPE cannot be, on a file) they arrive at
// the end. SIGXFSZ (a write beyond `ulimit -f`) is held so that such a write
// fails as a write, and is then dropped. A fault (SIGSEGV from a bad access)
// is never held: the kernel delivers it regardless, and neither is SIGKILL
// or the two signals the C library keeps for itself (32 and 33). The mask is
// this thread's; in a process with other threads keepEndingSignals blocks
// them there too.
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t previous_;
};
