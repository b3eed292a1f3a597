#pragma once
// A hostile user's loop: a child process, switched to another user, that
// exchanges two names of theirs (renameat2 with RENAME_EXCHANGE) until it is
// killed, or a minute has gone should the test die first.

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdio.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <string>

/// The swapper's process, as the user uid of group gid; for root only.
inline pid_t startNameSwapper(uid_t uid, gid_t gid, const std::string& one,
                              const std::string& other) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  ::alarm(60);
  if (::setgroups(1, &gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(3);
  for (;;) ::renameat2(AT_FDCWD, one.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
}
