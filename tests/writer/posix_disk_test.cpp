// What the disk finds at a name before anything is written: only a regular
// file that opens for update is replaced (after the overwrite question), a
// link is followed to it, nothing else is touched.

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/refused_names.h"
#include "support/scratch_dir.h"
#include "support/unprivileged.h"
#include "writer/disk.h"

namespace {

namespace fs = std::filesystem;
using Kind = DiskTarget::Kind;

class PosixDiskTest : public ScratchDirTest {};

TEST_F(PosixDiskTest, InspectTellsWhatTheNameHolds) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    Kind kind;
    std::string path;  // relative to the scratch directory; "" for the name itself
  };
  // The set-ups are only stored here; each runs later, once its case has a directory. An empty
  // file is updatable too, so size plays no part in the kind.
  const Case cases[] = {
      {"missing", [] {}, Kind::kAbsent, ""},
      {"regular file", [] { writeFileBytes("FFT60.cpp", "old\r\n"); }, Kind::kUpdatable, ""},
      {"empty file", [] { writeFileBytes("FFT60.cpp", ""); }, Kind::kUpdatable, ""},
      {"link to a file",
       [] {
         fs::create_directory("sub");
         writeFileBytes("sub/real.cpp", "old");
         fs::create_symlink("sub/real.cpp", "FFT60.cpp");
       },
       Kind::kUpdatable, "sub/real.cpp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case: an FFT60.cpp left by the one before would make create_symlink
    // throw, as the name would be taken.
    ScratchDir dir;
    c.setUp();
    const DiskTarget target = realDisk().inspect("FFT60.cpp");
    EXPECT_EQ(target.kind, c.kind);
    if (c.path.empty()) {
      EXPECT_EQ(target.path, "FFT60.cpp");
    } else {
      // equivalent compares the files reached, not the spelling, so the path may come back
      // relative or absolute.
      EXPECT_TRUE(fs::equivalent(target.path, c.path)) << target.path;
    }
  }
}

TEST_F(PosixDiskTest, EveryNameThatCanOnlyGoWrongIsRefused) {
  for (const RefusedName& refused : refusedNames()) {
    SCOPED_TRACE(refused.name);
    ScratchDir dir;
    refused.arrange();
    EXPECT_EQ(realDisk().inspect("FFT60.cpp").kind, Kind::kRefused);
  }
}

TEST_F(PosixDiskTest, ReadOnlyFileIsRefused) {
  // Root can write to a file whatever its permission bits say, so run as root the file would open
  // for update and the refusal would not show.
  runUnprivileged([] {
    writeFileBytes("FFT60.cpp", "old");
    fs::permissions("FFT60.cpp", fs::perms::owner_read);
    EXPECT_EQ(realDisk().inspect("FFT60.cpp").kind, Kind::kRefused);
  });
}

TEST_F(PosixDiskTest, InspectChangesNothing) {
  writeFileBytes("FFT60.cpp", "old\r\n");
  // Taken after the set-up write, so a rewrite by inspect would show in the time even if it put
  // back the same bytes.
  const fs::file_time_type written = fs::last_write_time("FFT60.cpp");
  EXPECT_EQ(realDisk().inspect("FFT60.cpp").kind, Kind::kUpdatable);
  EXPECT_EQ(realDisk().inspect("FFT50.cpp").kind, Kind::kAbsent);
  EXPECT_EQ(readFileBytes("FFT60.cpp"), "old\r\n");
  EXPECT_EQ(fs::last_write_time("FFT60.cpp"), written);
  // Probing the name by opening it with creation would leave an empty file here.
  EXPECT_FALSE(fs::exists("FFT50.cpp"));
}

}  // namespace
