// The generated file's bytes through a staging file of the disk: the old file
// stays until the staging file is put in place, and any failure leaves the
// name as it was.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "disk/disk.h"
#include "support/faulty_disk.h"
#include "support/scratch_dir.h"
#include "writer/output_file.h"

namespace {

namespace fs = std::filesystem;
using Point = DiskFault::Point;

// An output file written into a staging file of disk, as the source-file
// writer does.
class StagedOutput {
 public:
  StagedOutput(Disk& disk, const DiskTarget& target) : staging_(disk.createStaging(target)) {
    if (staging_ != nullptr) file_.emplace(*staging_);
  }

  bool opened() const { return staging_ != nullptr; }

  bool write(const std::string& text) { return file_ && file_->write(text); }

  bool commit() {
    const bool done = file_ && file_->flush() && staging_->close() && staging_->putInPlace();
    staging_.reset();
    return done;
  }

 private:
  std::unique_ptr<StagingFile> staging_;  // removed with it unless put in place
  std::optional<OutputFile> file_;
};

// 2000 lines of 101 bytes on disk: several writes' worth.
constexpr std::size_t kLinesBytes = 2000 * 101;
void writeLines(StagedOutput& file) {
  for (int i = 0; i < 2000; ++i) file.write(std::string(99, 'y') + "\n");
}

class StagingFileTest : public ScratchDirTest {};

TEST_F(StagingFileTest, TakesTheTranslatedBytes) {
  StagedOutput file(realDisk(), realDisk().inspect("out.cpp"));
  ASSERT_TRUE(file.opened());
  EXPECT_TRUE(file.write("a\nb\n\n"));
  EXPECT_TRUE(file.write("%d %s %n\\\r\x81\x40\n"));
  EXPECT_TRUE(file.commit());
  EXPECT_EQ(readFileBytes("out.cpp"), "a\r\nb\r\n\r\n%d %s %n\\\r\x81\x40\r\n");
  EXPECT_EQ(filesHere(), std::vector<std::string>{"out.cpp"});
}

TEST_F(StagingFileTest, NameKeepsTheOldFileUntilCommitThenHoldsTheNewOneWhole) {
  writeFileBytes("out.cpp", "old contents");
  StagedOutput file(realDisk(), realDisk().inspect("out.cpp"));
  ASSERT_TRUE(file.opened());
  file.write(std::string(300000, 'x'));  // more than one write's worth
  EXPECT_EQ(readFileBytes("out.cpp"), "old contents");
  const std::vector<std::string> during = filesHere();
  ASSERT_EQ(during.size(), 2u);
  // Named after the target and the process that writes it.
  const std::string prefix = ".out.cpp." + std::to_string(::getpid()) + ".";
  EXPECT_TRUE(during[0].starts_with(prefix)) << during[0];
  EXPECT_EQ(during[0].size(), prefix.size() + 6);
  ASSERT_TRUE(file.commit());
  EXPECT_EQ(readFileBytes("out.cpp"), std::string(300000, 'x'));
  EXPECT_EQ(filesHere(), std::vector<std::string>{"out.cpp"});
}

TEST_F(StagingFileTest, AbandonedFileIsRemovedAndTheOldOneStays) {
  writeFileBytes("out.cpp", "old contents");
  {
    StagedOutput file(realDisk(), realDisk().inspect("out.cpp"));
    ASSERT_TRUE(file.opened());
    file.write("new\n");
  }
  EXPECT_EQ(readFileBytes("out.cpp"), "old contents");
  EXPECT_EQ(filesHere(), std::vector<std::string>{"out.cpp"});
}

// Every point at which the disk can fail, for a new name and for an old file:
// the commit fails, the old file keeps every byte, no staging file is left.
TEST_F(StagingFileTest, EveryFailurePointLeavesTheNameAsItWas) {
  struct Case {
    const char* name;
    DiskFault fault;
    bool opens;
  };
  const Case kCases[] = {
      {"staging file cannot be created", {Point::kCreate, 0}, false},
      {"disk full from the first byte", {Point::kFullAfter, 0}, true},
      {"disk full after 1000 bytes", {Point::kFullAfter, 1000}, true},
      {"disk full in the second write", {Point::kFullAfter, 70000}, true},
      {"disk full at the very last byte", {Point::kFullAfter, kLinesBytes - 1}, true},
      {"short write of one byte", {Point::kShortWrite, 0}, true},
      {"short write after 1000 bytes", {Point::kShortWrite, 1000}, true},
      {"short write in the second write", {Point::kShortWrite, 70000}, true},
      {"short write one byte short", {Point::kShortWrite, kLinesBytes - 1}, true},
      {"fsync or close fails", {Point::kClose, 0}, true},
      {"rename fails", {Point::kRename, 0}, true},
  };
  for (const bool oldFile : {false, true}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + (oldFile ? ", over an old file" : ", new name"));
      if (oldFile) writeFileBytes("out.cpp", "old contents");
      FaultyDisk disk(c.fault);
      StagedOutput file(disk, disk.inspect("out.cpp"));
      EXPECT_EQ(file.opened(), c.opens);
      writeLines(file);
      EXPECT_FALSE(file.commit());
      if (c.fault.point == Point::kFullAfter || c.fault.point == Point::kShortWrite) {
        EXPECT_LT(disk.bytesWritten(), kLinesBytes);
      }
      if (oldFile) {
        EXPECT_EQ(readFileBytes("out.cpp"), "old contents");
        EXPECT_EQ(filesHere(), std::vector<std::string>{"out.cpp"});
      } else {
        EXPECT_EQ(filesHere(), std::vector<std::string>{});
      }
      fs::remove("out.cpp");
    }
  }
}

TEST_F(StagingFileTest, ShortWriteStopsEverythingAfterIt) {
  FaultyDisk disk({Point::kShortWrite, 10});
  StagedOutput file(disk, disk.inspect("out.cpp"));
  ASSERT_TRUE(file.opened());
  EXPECT_FALSE(file.write(std::string(100000, 'z')));
  EXPECT_FALSE(file.write("more\n"));
  EXPECT_FALSE(file.commit());
  EXPECT_EQ(disk.bytesWritten(), 10u);
  EXPECT_EQ(filesHere(), std::vector<std::string>{});
}

TEST_F(StagingFileTest, RefusedTargetOpensNothing) {
  FaultyDisk disk({});
  StagedOutput file(disk, {DiskTarget::Kind::kRefused, "out.cpp"});
  EXPECT_FALSE(file.opened());
  EXPECT_FALSE(file.write("x\n"));
  EXPECT_FALSE(file.commit());
  EXPECT_EQ(disk.stagingFilesCreated(), 0);
  EXPECT_EQ(filesHere(), std::vector<std::string>{});
}

}  // namespace
