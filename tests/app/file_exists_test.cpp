// fileExists answers whether the file can be opened for update, and touches
// nothing while it finds out.

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/generate_command.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Case files carry bare relative names, so a test here relies on its scratch directory being the
// current one.
class FileExistsTest : public ScratchDirTest {};

TEST_F(FileExistsTest, TellsWhetherTheFileOpensForUpdate) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    bool exists;
  };
  // Opening alone decides: /dev/full can be opened for writing and fails only when bytes are
  // written, so a link to it counts as existing, while a directory has a name on disk but cannot
  // be opened for update.
  const Case cases[] = {
      {"missing", [] {}, false},
      {"regular file", [] { writeFileBytes("FFT60.cpp", "old\r\n"); }, true},
      {"empty file", [] { writeFileBytes("FFT60.cpp", ""); }, true},
      {"directory", [] { fs::create_directory("FFT60.cpp"); }, false},
      {"symlink to a writable device", [] { fs::create_symlink("/dev/full", "FFT60.cpp"); }, true},
      {"dangling symlink", [] { fs::create_symlink("nowhere.cpp", "FFT60.cpp"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case uses the same name, FFT60.cpp, so each needs a directory of its own or the
    // previous setup would still be there.
    ScratchDir dir;
    c.setUp();
    EXPECT_EQ(fileExists("FFT60.cpp"), c.exists);
  }
}

TEST_F(FileExistsTest, ReadOnlyFileCountsAsAbsent) {
  // Root bypasses the permission bits, so the false expected below would not hold.
  if (runningAsRoot()) GTEST_SKIP() << "root opens read-only files for update";
  writeFileBytes("FFT60.cpp", "old");
  fs::permissions("FFT60.cpp", fs::perms::owner_read);
  EXPECT_FALSE(fileExists("FFT60.cpp"));
}

TEST_F(FileExistsTest, ChangesNothing) {
  writeFileBytes("FFT60.cpp", "old\r\n");
  // Taken before the calls, so a probe that rewrote or truncated the file would show up as a later
  // time.
  const fs::file_time_type written = fs::last_write_time("FFT60.cpp");
  EXPECT_TRUE(fileExists("FFT60.cpp"));
  EXPECT_FALSE(fileExists("FFT50.cpp"));
  EXPECT_EQ(readFileBytes("FFT60.cpp"), "old\r\n");
  EXPECT_EQ(fs::last_write_time("FFT60.cpp"), written);
  // Probing a missing name must not create it, as opening in a creating mode would.
  EXPECT_FALSE(fs::exists("FFT50.cpp"));
}

}  // namespace
