// A name on the way to the file swapped while the file is written: another
// user exchanges a directory of theirs with a link of theirs to a directory
// of a third user's, in a loop, while root writes into the first. Every write
// lands in the directory the walk held, or is refused; none reaches the
// third user's directory.

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "disk/write_source_file.h"
#include "support/name_swapper.h"
#include "support/plan_for.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kOld = "old\r\n";

std::vector<std::string> namesIn(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  return names;
}

class SwappedDirectoryTest : public ScratchDirTest {};

TEST_F(SwappedDirectoryTest, NoWriteFollowsASwappedName) {
  if (!runningAsRoot()) GTEST_SKIP() << "the other users' names need root to make";
  const passwd* nobody = ::getpwnam("nobody");
  const passwd* daemon = ::getpwnam("daemon");
  ASSERT_NE(nobody, nullptr);
  ASSERT_NE(daemon, nullptr);
  ASSERT_EQ(::chmod(".", 0755), 0);  // for nobody to reach stk
  // stk: sticky, everyone's; stk/sub and stk/evil nobody's; other daemon's.
  fs::create_directory("stk");
  ASSERT_EQ(::chmod("stk", 01777), 0);
  fs::create_directory("stk/sub");
  ASSERT_EQ(::chown("stk/sub", nobody->pw_uid, nobody->pw_gid), 0);
  fs::create_directory("other");
  ASSERT_EQ(::chown("other", daemon->pw_uid, daemon->pw_gid), 0);
  fs::create_symlink("../other", "stk/evil");
  ASSERT_EQ(::lchown("stk/evil", nobody->pw_uid, nobody->pw_gid), 0);
  writeFileBytes("other/FFT60.cpp", kOld);
  writeFileBytes("stk/sub/FFT60.cpp", kOld);

  const TransformPlan plan60 = planFor(60);
  const TransformPlan plan64 = planFor(64);
  const pid_t swapper = startNameSwapper(nobody->pw_uid, nobody->pw_gid, "stk/sub", "stk/evil");
  ASSERT_GT(swapper, 0);
  constexpr int kRuns = 1000;
  int redirected = 0;
  int written = 0;
  for (int run = 0; run < kRuns; ++run) {
    // A file replaced and a new one, in turn.
    const bool replace = run % 2 == 0;
    const WriteResult result = writeSourceFile(replace ? "stk/sub/FFT60.cpp" : "stk/sub/FFT64.cpp",
                                               replace ? plan60 : plan64);
    written += static_cast<bool>(result);
    if (namesIn("other") != std::vector<std::string>{"FFT60.cpp"} ||
        readFileBytes("other/FFT60.cpp") != kOld) {
      ++redirected;
      for (const std::string& name : namesIn("other")) fs::remove("other/" + name);
      writeFileBytes("other/FFT60.cpp", kOld);
    }
  }
  ::kill(swapper, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(swapper, &status, 0), swapper);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the swapper ended by itself: " << status;
  std::cout << kRuns << " runs: " << written << " written, " << redirected << " redirected\n";
  EXPECT_EQ(redirected, 0);
  EXPECT_GT(written, 0) << "no run got through: the test shows nothing";
}

}  // namespace
