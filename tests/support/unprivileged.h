#pragma once
// Runs a part of a test as a user without privileges. Root may write a
// read-only file, so a test of what a user cannot write would pass for the
// wrong reason (or be skipped) when the suite runs as root, as in CI: there
// the part runs in a child process switched to "nobody", in the current
// directory, which is opened to that user for the purpose.

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

/// Runs body in a child as the user uid of group gid and the supplementary
/// groups given (as `setpriv --reuid --regid --groups` would start it), in the
/// current directory; the child's failures are reported by the parent. For
/// root only.
inline void runAsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
                      const std::function<void()>& body) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 ||
        ::setuid(uid) != 0)
      ::_exit(3);
    // The child's own failures only, not those the test had before the fork.
    const ::testing::TestResult& result =
        *::testing::UnitTest::GetInstance()->current_test_info()->result();
    const int before = result.total_part_count();
    body();
    std::fflush(stdout);
    bool failed = false;
    for (int i = before; i < result.total_part_count(); ++i)
      failed = failed || result.GetTestPartResult(i).failed();
    ::_exit(failed ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the other user's part ended by a signal";
  EXPECT_NE(WEXITSTATUS(status), 3) << "cannot become user " << uid;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user's part failed (its failures are above)";
}

/// Runs body as this user when it is not root, else as nobody in a child;
/// the child's failures are reported by the parent.
inline void runUnprivileged(const std::function<void()>& body) {
  if (::geteuid() != 0) {
    body();
    return;
  }
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr) << "no user nobody";
  ASSERT_EQ(::chmod(".", 0777), 0);
  runAsUser(nobody->pw_uid, nobody->pw_gid, {nobody->pw_gid}, body);
}
