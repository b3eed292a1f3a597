/*
 * Exercises OutputFile against a string in memory, the real disk and a disk that fails at a chosen
 * point. On disk the calls go open, write, commit: the text gathers in a staging file beside the
 * target, and only a successful commit gives it the target's name. The tests compare the bytes and
 * the names left in the scratch directory, so both a damaged old file and a forgotten staging file
 * show up. A failure sticks to the object, and the tests rely on commit to report it.
 */
#include "writer/output_file.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/faulty_disk.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using Point = DiskFault::Point;

// 2000 lines of 101 bytes on disk: several writes' worth.
constexpr std::size_t kLinesBytes = 2000 * 101;
// Each line is 99 letters and a line feed that grows to CRLF, hence 101 bytes. The results of
// write are dropped here; callers learn of a failure from commit.
void writeLines(OutputFile& file) {
  for (int i = 0; i < 2000; ++i) file.write(std::string(99, 'y') + "\n");
}

class OutputFileTest : public ScratchDirTest {};

TEST_F(OutputFileTest, TranslatesLineEndsAndWritesEverythingElseVerbatim) {
  // The percent signs would show any use of the text as a format string, and the carriage return
  // without a line feed must stay single.
  const std::string text = "a\nb\n\n%d %s %n\\\r\x81\x40\n";
  const std::string bytes = "a\r\nb\r\n\r\n%d %s %n\\\r\x81\x40\r\n";
  std::string memory;
  OutputFile inMemory(memory);
  EXPECT_TRUE(inMemory.write(text));
  EXPECT_TRUE(inMemory.commit());
  EXPECT_EQ(memory, bytes);

  OutputFile onDisk(realDisk());
  ASSERT_TRUE(onDisk.open(realDisk().inspect("out.cpp")));
  // The same text in two pieces, so that the result must not depend on how it is divided among
  // calls.
  EXPECT_TRUE(onDisk.write("a\nb\n\n"));
  EXPECT_TRUE(onDisk.write("%d %s %n\\\r\x81\x40\n"));
  EXPECT_TRUE(onDisk.commit());
  EXPECT_EQ(readFileBytes("out.cpp"), bytes);
  EXPECT_EQ(filesHere(), std::vector<std::string>{"out.cpp"});
}

TEST_F(OutputFileTest, NameKeepsTheOldFileUntilCommitThenHoldsTheNewOneWhole) {
  writeFileBytes("out.cpp", "old contents");
  OutputFile file(realDisk());
  ASSERT_TRUE(file.open(realDisk().inspect("out.cpp")));
  file.write(std::string(300000, 'x'));  // more than one write's worth
  EXPECT_EQ(readFileBytes("out.cpp"), "old contents");
  const std::vector<std::string> during = filesHere();
  // The staging file and the target; the staging name comes first because '.' sorts before 'o'.
  // Its name is the target's between dots plus six more characters.
  ASSERT_EQ(during.size(), 2u);
  EXPECT_TRUE(during[0].starts_with(".out.cpp.")) << during[0];
  EXPECT_EQ(during[0].size(), std::string(".out.cpp.").size() + 6);
  ASSERT_TRUE(file.commit());
  EXPECT_EQ(readFileBytes("out.cpp"), std::string(300000, 'x'));
  EXPECT_EQ(filesHere(), std::vector<std::string>{"out.cpp"});
}

TEST_F(OutputFileTest, AbandonedFileIsRemovedAndTheOldOneStays) {
  writeFileBytes("out.cpp", "old contents");
  {
    // The inner block ends the object's life without a commit, so its destructor has to remove the
    // staging file.
    OutputFile file(realDisk());
    ASSERT_TRUE(file.open(realDisk().inspect("out.cpp")));
    file.write("new\n");
  }
  EXPECT_EQ(readFileBytes("out.cpp"), "old contents");
  EXPECT_EQ(filesHere(), std::vector<std::string>{"out.cpp"});
}

// Every point at which the disk can fail, for a new name and for an old file:
// the commit fails, the old file keeps every byte, no staging file is left.
TEST_F(OutputFileTest, EveryFailurePointLeavesTheNameAsItWas) {
  // The number in a fault is a byte position for kFullAfter and kShortWrite, and opens is what
  // open must return under that fault.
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
      // Declared after the disk, so it is destroyed first and the disk it writes to outlives it.
      OutputFile file(disk);
      EXPECT_EQ(file.open(disk.inspect("out.cpp")), c.opens);
      // Also done when open has failed: writing to an unopened file must be harmless and commit
      // must still return false.
      writeLines(file);
      EXPECT_FALSE(file.commit());
      EXPECT_FALSE(file.good());
      // Only these two faults cut the data short; a failing close or rename can come after all
      // 202000 bytes are written.
      if (c.fault.point == Point::kFullAfter || c.fault.point == Point::kShortWrite) {
        EXPECT_LT(disk.bytesWritten(), kLinesBytes);
      }
      // The file object is still alive here, so the failed commit itself must have removed the
      // staging file, not the destructor.
      if (oldFile) {
        EXPECT_EQ(readFileBytes("out.cpp"), "old contents");
        EXPECT_EQ(filesHere(), std::vector<std::string>{"out.cpp"});
      } else {
        EXPECT_EQ(filesHere(), std::vector<std::string>{});
      }
      // Gives the next case an empty directory; removing a name that does not exist is no error.
      fs::remove("out.cpp");
    }
  }
}

TEST_F(OutputFileTest, WritingGoesOnFailingOnceItHasFailed) {
  FaultyDisk disk({Point::kShortWrite, 10});
  OutputFile file(disk);
  ASSERT_TRUE(file.open(disk.inspect("out.cpp")));
  // Large enough to reach the disk within this call, so the failure shows here and not first at
  // commit.
  EXPECT_FALSE(file.write(std::string(100000, 'z')));
  EXPECT_FALSE(file.write("more\n"));
  EXPECT_FALSE(writeIndentedLine(file, 1, "x;\n"));
  EXPECT_FALSE(file.commit());
  // Still the 10 bytes of the short write: after the failure neither the later writes nor commit
  // sent anything to the disk.
  EXPECT_EQ(disk.bytesWritten(), 10u);
  EXPECT_EQ(filesHere(), std::vector<std::string>{});
}

TEST_F(OutputFileTest, RefusedTargetOpensNothing) {
  FaultyDisk disk({});
  OutputFile file(disk);
  EXPECT_FALSE(file.open({DiskTarget::Kind::kRefused, "out.cpp"}));
  EXPECT_FALSE(file.write("x\n"));
  EXPECT_FALSE(file.commit());
  // The refusal has to come before a staging file is created, not be cleaned up afterwards.
  EXPECT_EQ(disk.stagingFilesCreated(), 0);
  EXPECT_EQ(filesHere(), std::vector<std::string>{});
}

TEST_F(OutputFileTest, IndentedLines) {
  struct Case {
    int depth;
    const char* text;
    const char* bytes;
  };
  // A negative depth gives no tabs, just like 0, and the text's own "%d" comes through unchanged.
  const Case kCases[] = {
      {3, "}\n", "\t\t\t}\r\n"},
      {0, "}\n", "}\r\n"},
      {-2, "}\n", "}\r\n"},
      {1, "printf(\"%d\\n\", i);\n", "\tprintf(\"%d\\n\", i);\r\n"},
      {19, "x;\n", "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tx;\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.depth);
    std::string memory;
    OutputFile file(memory);
    EXPECT_TRUE(writeIndentedLine(file, c.depth, c.text));
    EXPECT_EQ(memory, c.bytes);
  }
}

}  // namespace
