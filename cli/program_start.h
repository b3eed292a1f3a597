#pragma once
// What both programs do first and last around everything else: standard
// descriptors that were closed at the start are taken up, and memory running
// out anywhere is a failure with its one line and status 4.

#include <cstdio>
#include <new>

#include "cli/exit_status.h"
#include "cli/usage.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

/// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null, so that
/// no file the program opens later (a staging file) becomes its standard
/// input or output. As on a closed descriptor, reading standard input or
/// writing standard output then fails (0 is opened only for writing, 1 and 2
/// only for reading), so lost output is still reported as lost.
inline void takeUpClosedStandardDescriptors() {
#ifndef _WIN32
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1) continue;
    const int opened = ::open("/dev/null", (fd == 0 ? O_WRONLY : O_RDONLY) | O_NOCTTY);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
#endif
}

/// run(), or its one line and kExitWriteFailed when memory runs out.
template <typename Run>
int runToldOutOfMemory(Run run) {
  try {
    return run();
  } catch (const std::bad_alloc&) {
    std::fputs(kOutOfMemoryLine.data(), stderr);
    return kExitWriteFailed;
  }
}
