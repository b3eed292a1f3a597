// The whole generated file on disk: written beside its name and put in place
// whole, or not at all, whatever fails and whatever the name holds.

#include "disk/write_source_file.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/faulty_disk.h"
#include "support/plan_for.h"
#include "support/refused_names.h"
#include "support/scratch_dir.h"
#include "support/unprivileged.h"
#include "text/japanese_texts.h"


namespace {

namespace fs = std::filesystem;
using Failure = WriteResult::Failure;
using Point = DiskFault::Point;

// Differs from the generated text, so a byte comparison tells a kept file from a replaced one.
const std::string kOld = "old contents\r\n";

// Sorted because directory iteration has no fixed order. Names that begin with a dot are listed
// too, so a staging file left behind makes the comparisons below fail.
std::vector<std::string> filesIn(const fs::path& directory = ".") {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Masks off the file type and keeps the permission bits with setuid, setgid and sticky. A symbolic
// link is followed, so the mode is that of the file it leads to.
unsigned modeOf(const fs::path& path) {
  struct stat st;
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// A FIFO or a device can block an open for ever; a test that hangs there
// ends by SIGALRM instead.
class Deadline {
 public:
  // A process has a single alarm: a second Deadline would replace the first, and the end of either
  // cancels it. The cancel at scope end keeps a finished case from ending a later one.
  explicit Deadline(unsigned seconds) { ::alarm(seconds); }
  ~Deadline() { ::alarm(0); }
};

class SourceFileTest : public ScratchDirTest {};

TEST_F(SourceFileTest, EveryFailurePointGivesItsMessageAndKeepsTheOldFile) {
  struct Case {
    const char* name;
    DiskFault fault;
    Failure failure;
    std::string_view message;
  };
  // Taken from the generator, so the last-byte fault moves with the text: with size - 1 bytes
  // accepted, just the final byte has no room.
  const size_t size = sourceFileText(planFor(60)).size();
  const Case kCases[] = {
      {"staging file cannot be created", {Point::kCreate, 0}, Failure::kOpenFailed,
       jp::kHeaderOpenFailedMessage},
      {"disk full from the start", {Point::kFullAfter, 0}, Failure::kWriteFailed,
       jp::kWriteFailedMessage},
      {"disk full in the forward transform", {Point::kFullAfter, 2000}, Failure::kWriteFailed,
       jp::kWriteFailedMessage},
      {"disk full at the last byte", {Point::kFullAfter, size - 1}, Failure::kWriteFailed,
       jp::kWriteFailedMessage},
      {"short write", {Point::kShortWrite, 100}, Failure::kWriteFailed, jp::kWriteFailedMessage},
      {"fsync fails", {Point::kClose, 0}, Failure::kWriteFailed, jp::kWriteFailedMessage},
      {"rename fails", {Point::kRename, 0}, Failure::kWriteFailed, jp::kWriteFailedMessage},
  };
  // The seven faults run twice. Over an old file its bytes must survive; under a new name the
  // directory must end up empty.
  for (const bool oldFile : {false, true}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + (oldFile ? ", over an old file" : ", new name"));
      if (oldFile) writeFileBytes("FFT60.cpp", kOld);
      FaultyDisk disk(c.fault);
      const WriteResult result = writeSourceFile("FFT60.cpp", planFor(60), disk);
      EXPECT_FALSE(result);
      EXPECT_EQ(result.failure, c.failure);
      EXPECT_EQ(result.message, c.message);
      if (oldFile) {
        EXPECT_EQ(readFileBytes("FFT60.cpp"), kOld);
        EXPECT_EQ(filesIn(), std::vector<std::string>{"FFT60.cpp"});
      } else {
        EXPECT_EQ(filesIn(), std::vector<std::string>{});
      }
      // Gives the next case a clean start. Removing a name that does not exist is no error, so the
      // same line serves both branches.
      fs::remove("FFT60.cpp");
    }
  }
  // The same disk without a fault writes the file.
  FaultyDisk disk({});
  // Shows that the failures above come from the faults and not from the plan, the name or the disk
  // class itself.
  EXPECT_TRUE(writeSourceFile("FFT60.cpp", planFor(60), disk));
  EXPECT_EQ(disk.bytesWritten(), size);
  EXPECT_EQ(readFileBytes("FFT60.cpp"), sourceFileText(planFor(60)));
}

TEST_F(SourceFileTest, RefusesWhatCanOnlyGoWrongAndCreatesNothing) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* written;  // the name handed to the writer
  };
  std::vector<Case> kCases;
  // Each of these arrangements is tried under the name FFT60.cpp; the two cases added below differ
  // in the path handed to the writer instead.
  for (const RefusedName& refused : refusedNames())
    kCases.push_back({refused.name, refused.arrange, "FFT60.cpp"});
  kCases.push_back({"missing directory", [] {}, "missing/FFT60.cpp"});
  kCases.push_back({"below a file", [] { writeFileBytes("file", kOld); }, "file/FFT60.cpp"});
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    c.arrange();
    // Taken after the arrangement, which may itself create entries, so the later comparison shows
    // just what the writer added or removed.
    const std::vector<std::string> before = filesIn();
    const Deadline deadline(30);
    const WriteResult result = writeSourceFile(c.written, planFor(60));
    EXPECT_EQ(result.failure, Failure::kOpenFailed);
    EXPECT_EQ(result.message, jp::kHeaderOpenFailedMessage);
    EXPECT_EQ(filesIn(), before);
    // symlink_status looks at the name itself, so a link to a directory does not count as one
    // here.
    if (fs::is_directory(fs::symlink_status("FFT60.cpp"))) {
      EXPECT_EQ(readFileBytes("FFT60.cpp/kept"), kKeptInRefusedDirectory);
    }
  }
}

TEST_F(SourceFileTest, LinkToAFileIsFollowedAndStaysALink) {
  fs::create_directory("real");
  writeFileBytes("real/FFT60.cpp", kOld);
  fs::create_symlink("real/FFT60.cpp", "link");
  // A relative link is resolved from the directory that holds it, so the path runs FFT60.cpp,
  // link, real/FFT60.cpp. Replacing the first name instead of the last would turn a link into a
  // plain file, which the read_symlink checks would catch.
  fs::create_symlink("link", "FFT60.cpp");  // a chain of two
  ASSERT_TRUE(writeSourceFile("FFT60.cpp", planFor(60)));
  EXPECT_EQ(fs::read_symlink("FFT60.cpp"), "link");
  EXPECT_EQ(fs::read_symlink("link"), "real/FFT60.cpp");
  EXPECT_EQ(readFileBytes("real/FFT60.cpp"), sourceFileText(planFor(60)));
  EXPECT_EQ(filesIn(), (std::vector<std::string>{"FFT60.cpp", "link", "real"}));
  EXPECT_EQ(filesIn("real"), std::vector<std::string>{"FFT60.cpp"});
}

TEST_F(SourceFileTest, KeepsThePermissionBitsOfTheFileItReplaces) {
  // 0664 and 0002 carry write bits that a umask of 022 would clear, so the new file cannot simply
  // keep the mode it was created with.
  for (const unsigned mode : {0600u, 0640u, 0664u, 0755u, 0200u, 0002u}) {
    SCOPED_TRACE(mode);
    // Of these modes just 0002 lacks the owner's write bit, so it is the one skipped without root.
    if ((mode & 0200u) == 0 && !runningAsRoot()) continue;  // the owner may not write it
    writeFileBytes("FFT60.cpp", kOld);
    ASSERT_EQ(::chmod("FFT60.cpp", mode), 0);
    ASSERT_TRUE(writeSourceFile("FFT60.cpp", planFor(60)));
    EXPECT_EQ(modeOf("FFT60.cpp"), mode);
    EXPECT_EQ(readFileBytes("FFT60.cpp"), sourceFileText(planFor(60)));
  }
}

TEST_F(SourceFileTest, NewFileGetsTheModeOfTheUmask) {
  for (const mode_t mask : {022u, 077u, 002u}) {
    SCOPED_TRACE(mask);
    // The umask belongs to the whole process. It is put back before the assertion, which would
    // leave the test at once on failure and pass the changed mask on to later tests.
    const mode_t previous = ::umask(mask);
    const WriteResult result = writeSourceFile("FFT60.cpp", planFor(60));
    ::umask(previous);
    ASSERT_TRUE(result);
    // For example, 022 gives 0644, 077 gives 0600 and 002 gives 0664.
    EXPECT_EQ(modeOf("FFT60.cpp"), 0666u & ~mask);
    // Without this the next round would replace a file and take over its mode instead of applying
    // the new umask.
    fs::remove("FFT60.cpp");
  }
}

TEST_F(SourceFileTest, KeepsTheOwnerWherePermitted) {
  if (!runningAsRoot()) GTEST_SKIP() << "only root may give a file to another user";
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  writeFileBytes("FFT60.cpp", kOld);
  // A file newly created by root would belong to root, so the ids checked below must have been
  // carried over from the old file.
  ASSERT_EQ(::chown("FFT60.cpp", nobody->pw_uid, nobody->pw_gid), 0);
  ASSERT_TRUE(writeSourceFile("FFT60.cpp", planFor(60)));
  struct stat st;
  ASSERT_EQ(::stat("FFT60.cpp", &st), 0);
  EXPECT_EQ(st.st_uid, nobody->pw_uid);
  EXPECT_EQ(st.st_gid, nobody->pw_gid);
}

// A file whose mode lets nobody write it stays, for root as well, who could
// open it for writing.
TEST_F(SourceFileTest, ReadOnlyFileIsRefusedAndKept) {
  // Returns nothing because a failing ASSERT leaves the function with a plain return; it ends this
  // lambda, not the test.
  const auto refused = [] {
    for (const mode_t mode : {0444u, 0400u, 0000u, 0555u}) {
      SCOPED_TRACE(mode);
      writeFileBytes("FFT60.cpp", kOld);
      ASSERT_EQ(::chmod("FFT60.cpp", mode), 0);
      EXPECT_EQ(realDisk().inspect("FFT60.cpp").kind, DiskTarget::Kind::kRefused);
      const WriteResult result = writeSourceFile("FFT60.cpp", planFor(60));
      EXPECT_EQ(result.message, jp::kHeaderOpenFailedMessage);
      EXPECT_EQ(result.error, EACCES);
      // An unprivileged owner could not read back a file of mode 0000, so the mode is opened up
      // before the bytes are compared.
      ASSERT_EQ(::chmod("FFT60.cpp", 0600), 0);
      EXPECT_EQ(readFileBytes("FFT60.cpp"), kOld);
      EXPECT_EQ(filesIn(), std::vector<std::string>{"FFT60.cpp"});
      fs::remove("FFT60.cpp");
    }
  };
  refused();
  runUnprivileged(refused);
}

// The file is replaced by a new one beside it, so a directory that cannot
// take a new file cannot have its files replaced, writable or not: the
// inspection says so, before any question is asked.
TEST_F(SourceFileTest, FileInADirectoryThatTakesNoNewFileIsKept) {
  // Root is not held back by directory permissions, so the closed directory means something just
  // for an ordinary user.
  runUnprivileged([] {
    fs::create_directory("d");
    writeFileBytes("d/FFT60.cpp", kOld);
    // Entries can still be looked up, but none created, renamed or removed. The mode is put back
    // at the end so that the directory can be emptied again.
    ASSERT_EQ(::chmod("d", 0555), 0);
    // One name that exists and one that does not: both need a new entry in the directory, so both
    // are refused alike.
    for (const char* name : {"d/FFT60.cpp", "d/FFT64.cpp"}) {
      SCOPED_TRACE(name);
      const DiskTarget target = realDisk().inspect(name);
      EXPECT_EQ(target.kind, DiskTarget::Kind::kRefused);
      EXPECT_TRUE(target.directoryClosed);
      const WriteResult result = writeSourceFile(name, planFor(60));
      EXPECT_EQ(result.message, jp::kHeaderOpenFailedMessage);
      EXPECT_EQ(result.error, EACCES);
    }
    EXPECT_EQ(readFileBytes("d/FFT60.cpp"), kOld);
    EXPECT_EQ(filesIn("d"), std::vector<std::string>{"FFT60.cpp"});
    ::chmod("d", 0755);
  });
}

TEST_F(SourceFileTest, LinkPlantedByAnotherUserInASharedDirectoryIsNotFollowed) {
  if (!runningAsRoot()) GTEST_SKIP() << "planting a link as another user needs root";
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  ASSERT_EQ(::chmod(".", 01777), 0);  // as /tmp
  writeFileBytes("victim", kOld);
  fs::create_symlink("victim", "FFT60.cpp");
  // lchown changes the owner of the link itself; chown would follow it and give away victim
  // instead.
  ASSERT_EQ(::lchown("FFT60.cpp", nobody->pw_uid, nobody->pw_gid), 0);
  EXPECT_EQ(realDisk().inspect("FFT60.cpp").kind, DiskTarget::Kind::kRefused);
  EXPECT_EQ(writeSourceFile("FFT60.cpp", planFor(60)).failure, Failure::kOpenFailed);
  EXPECT_EQ(readFileBytes("victim"), kOld);
  // This user's own link there is followed.
  fs::create_symlink("victim", "FFT50.cpp");
  EXPECT_TRUE(writeSourceFile("FFT50.cpp", planFor(50)));
  EXPECT_EQ(readFileBytes("victim"), sourceFileText(planFor(50)));
  EXPECT_TRUE(fs::is_symlink("FFT50.cpp"));
}

// Putting a new file under the name leaves the old one reachable through its other link. Writing
// into the old file in place would change the bytes under both names.
TEST_F(SourceFileTest, HardLinksToTheOldFileKeepTheOldBytes) {
  writeFileBytes("FFT60.cpp", kOld);
  fs::create_hard_link("FFT60.cpp", "other");
  ASSERT_TRUE(writeSourceFile("FFT60.cpp", planFor(60)));
  EXPECT_EQ(readFileBytes("FFT60.cpp"), sourceFileText(planFor(60)));
  EXPECT_EQ(readFileBytes("other"), kOld);
}

}  // namespace
