// Holding the signals that end the process while a staging file exists, in
// this thread and, for a process with threads of its own, in all of them.

#include "disk/posix_held_signals.h"

#include <pthread.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "disk/disk.h"

namespace {

// Every signal that can be caught and whose default action ends the process.
sigset_t endingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1,
                     SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM,
                     SIGPROF, SIGIO, SIGSYS})
    sigaddset(&set, signal);
#ifdef SIGSTKFLT
  sigaddset(&set, SIGSTKFLT);
#endif
#ifdef SIGPWR
  sigaddset(&set, SIGPWR);
#endif
#ifdef SIGRTMIN
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&set, signal);
#endif
  return set;
}

// How many staging files exist (counted from before each is created until it
// is renamed or removed): the signal keeper waits for none before it ends
// the process, and holds the lock meanwhile so that no new one is begun.
struct StagedWrites {
  std::mutex lock;
  std::condition_variable none;
  int open = 0;
};

StagedWrites& stagedWrites() {
  static StagedWrites writes;
  return writes;
}

void dropPending(int signal) {
  sigset_t pending;
  if (sigpending(&pending) != 0 || !sigismember(&pending, signal)) return;
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, signal);
  int taken;
  sigwait(&one, &taken);
}

}  // namespace

HeldSignals::HeldSignals() {
  const sigset_t ending = endingSignals();
  pthread_sigmask(SIG_BLOCK, &ending, &previous_);
  const std::lock_guard<std::mutex> counting(stagedWrites().lock);
  ++stagedWrites().open;
}

HeldSignals::~HeldSignals() {
  {
    const std::lock_guard<std::mutex> counting(stagedWrites().lock);
    if (--stagedWrites().open == 0) stagedWrites().none.notify_all();
  }
  if (!sigismember(&previous_, SIGXFSZ)) dropPending(SIGXFSZ);
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void keepEndingSignals() {
  sigset_t kept = endingSignals();
  // Those ignored or handled already stay as they are.
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction action;
    if (sigismember(&kept, signal) == 1 &&
        (sigaction(signal, nullptr, &action) != 0 || (action.sa_flags & SA_SIGINFO) != 0 ||
         action.sa_handler != SIG_DFL))
      sigdelset(&kept, signal);
  }
  pthread_sigmask(SIG_BLOCK, &kept, nullptr);
  std::thread([kept] {
    int taken = 0;
    while (sigwait(&kept, &taken) != 0) {
    }
    // Once no staging file exists, and with none begun after.
    std::unique_lock<std::mutex> writes(stagedWrites().lock);
    stagedWrites().none.wait(writes, [] { return stagedWrites().open == 0; });
    ::signal(taken, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, taken);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    ::raise(taken);
    std::_Exit(128 + taken);  // a signal whose default action is not to end
  }).detach();
}
