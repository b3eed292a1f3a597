// What the disk finds at a name before anything is written: only a regular
// file that opens for update is replaced (after the overwrite question), a
// link is followed to it, nothing else is touched.

#include <fcntl.h>
#include <pwd.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "disk/posix_disk_calls.h"
#include "disk/write_source_file.h"
#include "support/plan_for.h"
#include "support/refused_names.h"
#include "support/scratch_dir.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using Kind = DiskTarget::Kind;
using Failure = WriteResult::Failure;

const std::string kOld = "old\r\n";

uid_t uidOf(const char* user) {
  const passwd* entry = ::getpwnam(user);
  EXPECT_NE(entry, nullptr) << user;
  return entry != nullptr ? entry->pw_uid : 0;
}

// A link made by owner, as another user would have planted it.
void linkOf(const char* owner, const std::string& target, const std::string& link) {
  fs::create_symlink(target, link);
  const uid_t uid = uidOf(owner);
  ASSERT_EQ(::lchown(link.c_str(), uid, uid), 0) << link;
}

WriteResult write60(const std::string& name) { return writeSourceFile(name, planFor(60), realDisk()); }

WriteResult writeCount(int32_t n) {
  return writeSourceFile("FFT" + std::to_string(n) + ".cpp", planFor(n), realDisk());
}

class PosixDiskTest : public ScratchDirTest {};

TEST_F(PosixDiskTest, InspectTellsWhatTheNameHolds) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    Kind kind;
    std::string path;  // relative to the scratch directory; "" for the name itself
  };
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
    ScratchDir dir;
    c.setUp();
    const DiskTarget target = realDisk().inspect("FFT60.cpp");
    EXPECT_EQ(target.kind, c.kind);
    if (c.path.empty()) {
      EXPECT_EQ(target.path, "FFT60.cpp");
    } else {
      EXPECT_TRUE(fs::equivalent(target.path, c.path)) << target.path;
    }
  }
}

TEST_F(PosixDiskTest, EveryNameThatCanOnlyGoWrongIsRefused) {
  for (const RefusedName& refused : refusedNames()) {
    SCOPED_TRACE(refused.name);
    ScratchDir dir;
    refused.arrange();
    const DiskTarget target = realDisk().inspect("FFT60.cpp");
    EXPECT_EQ(target.kind, Kind::kRefused);
    EXPECT_EQ(target.error, refused.error) << std::strerror(target.error);
  }
}

// A link to the root, looked at only: a name that ends in a directory
// through a link is refused, as a directory is.
TEST_F(PosixDiskTest, LinkToTheRootIsRefused) {
  for (const char* target : {"/", "/.", "//", "/tmp/.."}) {
    SCOPED_TRACE(target);
    ScratchDir dir;
    fs::create_symlink(target, "FFT60.cpp");
    const DiskTarget found = realDisk().inspect("FFT60.cpp");
    EXPECT_EQ(found.kind, Kind::kRefused);
    EXPECT_EQ(found.error, EISDIR);
  }
}

TEST_F(PosixDiskTest, ReadOnlyFileIsRefused) {
  runUnprivileged([] {
    writeFileBytes("FFT60.cpp", "old");
    fs::permissions("FFT60.cpp", fs::perms::owner_read);
    EXPECT_EQ(realDisk().inspect("FFT60.cpp").kind, Kind::kRefused);
  });
}

TEST_F(PosixDiskTest, InspectChangesNothing) {
  writeFileBytes("FFT60.cpp", "old\r\n");
  const fs::file_time_type written = fs::last_write_time("FFT60.cpp");
  EXPECT_EQ(realDisk().inspect("FFT60.cpp").kind, Kind::kUpdatable);
  EXPECT_EQ(realDisk().inspect("FFT50.cpp").kind, Kind::kAbsent);
  EXPECT_EQ(readFileBytes("FFT60.cpp"), "old\r\n");
  EXPECT_EQ(fs::last_write_time("FFT60.cpp"), written);
  EXPECT_FALSE(fs::exists("FFT50.cpp"));
}

// In a sticky directory that everyone may write, a link of neither this user
// nor the directory's owner is not followed, wherever it comes in a chain:
// the user (nobody) has a link to it, or a name under a planted link to a
// directory. The file at the end is the user's own either way.
TEST_F(PosixDiskTest, StickyRuleHoldsAtEveryLinkOfAChain) {
  if (!runningAsRoot()) GTEST_SKIP() << "other users' links need root to make";
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string written;  // the name handed to the disk
    Kind kind;
  };
  const Case kCases[] = {
      {"planted link behind the user's own",
       [] {
         linkOf("daemon", "../real/FFT60.cpp", "shared/planted");
         linkOf("nobody", "shared/planted", "FFT60.cpp");
       },
       "FFT60.cpp", Kind::kRefused},
      {"planted link to a directory",
       [] {
         linkOf("daemon", "../real", "shared/dir");
         linkOf("nobody", "shared/dir/FFT60.cpp", "FFT60.cpp");
       },
       "FFT60.cpp", Kind::kRefused},
      {"planted link at the end of a chain",
       [] {
         linkOf("daemon", "../real/FFT60.cpp", "shared/planted");
         linkOf("nobody", "planted", "shared/mine");
         linkOf("nobody", "shared/mine", "FFT60.cpp");
       },
       "FFT60.cpp", Kind::kRefused},
      {"planted link as the name", [] { linkOf("daemon", "../real/FFT60.cpp", "shared/FFT60.cpp"); },
       "shared/FFT60.cpp", Kind::kRefused},
      {"the user's own link there",
       [] {
         linkOf("nobody", "../real/FFT60.cpp", "shared/mine");
         linkOf("nobody", "shared/mine", "FFT60.cpp");
       },
       "FFT60.cpp", Kind::kUpdatable},
      {"the directory owner's link there",
       [] {
         linkOf("root", "../real/FFT60.cpp", "shared/owners");
         linkOf("nobody", "shared/owners", "FFT60.cpp");
       },
       "FFT60.cpp", Kind::kUpdatable},
      {"another's link where not everyone may write",
       [] {
         linkOf("daemon", "../real/FFT60.cpp", "closed/planted");
         linkOf("nobody", "closed/planted", "FFT60.cpp");
       },
       "FFT60.cpp", Kind::kUpdatable},
  };
  const uid_t nobody = uidOf("nobody");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    fs::create_directory("shared");
    fs::create_directory("closed");
    fs::create_directory("real");
    ASSERT_EQ(::chmod("shared", 01777), 0);
    ASSERT_EQ(::chmod("closed", 01755), 0);
    ASSERT_EQ(::chmod("real", 0777), 0);
    writeFileBytes("real/FFT60.cpp", kOld);
    ASSERT_EQ(::chown("real/FFT60.cpp", nobody, nobody), 0);
    c.arrange();
    // Root is held to the rule as well: no link of daemon's is followed.
    if (c.kind == Kind::kRefused) {
      EXPECT_EQ(realDisk().inspect(c.written).kind, Kind::kRefused);
    }
    runUnprivileged([&c] {
      const DiskTarget target = realDisk().inspect(c.written);
      EXPECT_EQ(target.kind, c.kind);
      const WriteResult result = write60(c.written);
      if (c.kind == Kind::kRefused) {
        EXPECT_EQ(result.failure, Failure::kOpenFailed);
        EXPECT_EQ(readFileBytes("real/FFT60.cpp"), kOld);
      } else {
        EXPECT_TRUE(fs::equivalent(target.path, "real/FFT60.cpp")) << target.path;
        EXPECT_TRUE(result);
        EXPECT_TRUE(readFileBytes("real/FFT60.cpp") == sourceFileText(planFor(60)));
      }
      EXPECT_EQ(std::distance(fs::directory_iterator("real"), fs::directory_iterator()), 1);
    });
  }
}

// A file of another user in a sticky directory may be opened for writing,
// but not renamed over: it is refused before anything is written, as a
// file that cannot be replaced.
TEST_F(PosixDiskTest, StickyDirectoryThatBarsTheRenameIsRefused) {
  if (!runningAsRoot()) GTEST_SKIP() << "another user's file needs root to make";
  fs::create_directory("shared");
  ASSERT_EQ(::chmod("shared", 01777), 0);
  writeFileBytes("shared/FFT60.cpp", kOld);
  ASSERT_EQ(::chmod("shared/FFT60.cpp", 0666), 0);
  ASSERT_EQ(::chown("shared/FFT60.cpp", uidOf("daemon"), uidOf("daemon")), 0);
  runUnprivileged([] {
    EXPECT_EQ(realDisk().inspect("shared/FFT60.cpp").kind, Kind::kRefused);
    EXPECT_EQ(write60("shared/FFT60.cpp").failure, Failure::kOpenFailed);
    EXPECT_EQ(readFileBytes("shared/FFT60.cpp"), kOld);
    EXPECT_EQ(std::distance(fs::directory_iterator("shared"), fs::directory_iterator()), 1);
  });
}

// Links with relative targets, up to the kernel's limit of 40 in one name, a
// target name of 250 characters, and a working directory deeper than
// PATH_MAX, where no absolute name of the file could be used.
TEST_F(PosixDiskTest, LinksAreFollowedOneByOne) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* file;  // where the bytes go; nullptr: refused
  };
  const std::string longName(250, 'x');
  const auto chain = [](int links) {
    writeFileBytes("FFT.cpp", kOld);
    std::string target = "FFT.cpp";
    for (int i = 1; i < links; ++i) {
      const std::string link = "l" + std::to_string(i);
      fs::create_symlink(target, link);
      target = link;
    }
    fs::create_symlink(target, "FFT60.cpp");
  };
  const Case kCases[] = {
      {"relative targets through ..",
       [] {
         fs::create_directories("a/b");
         fs::create_directory("c");
         writeFileBytes("c/FFT.cpp", kOld);
         fs::create_symlink("../../c/FFT.cpp", "a/b/link");
         fs::create_symlink("a/b/link", "FFT60.cpp");
       },
       "c/FFT.cpp"},
      {"a link to a directory on the way",
       [] {
         fs::create_directories("a/b");
         writeFileBytes("a/b/FFT.cpp", kOld);
         fs::create_symlink("b", "a/d");
         fs::create_symlink("d/../b/FFT.cpp", "a/link");
         fs::create_symlink("a/link", "FFT60.cpp");
       },
       "a/b/FFT.cpp"},
      {"a long target name",
       [longName] {
         writeFileBytes(longName, kOld);
         fs::create_symlink(longName, "FFT60.cpp");
       },
       nullptr},
      {"40 links", [chain] { chain(40); }, "FFT.cpp"},
      {"41 links", [chain] { chain(41); }, nullptr},
      {"a loop", [] { fs::create_symlink("FFT60.cpp", "FFT60.cpp"); }, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    c.arrange();
    const std::string file =
        c.file != nullptr ? c.file : std::string(c.name) == "a long target name" ? longName : "";
    const DiskTarget target = realDisk().inspect("FFT60.cpp");
    EXPECT_EQ(target.kind, file.empty() ? Kind::kRefused : Kind::kUpdatable);
    if (file.empty()) continue;
    EXPECT_TRUE(fs::equivalent(target.path, file)) << target.path;
    EXPECT_TRUE(write60("FFT60.cpp"));
    EXPECT_TRUE(fs::is_symlink("FFT60.cpp"));
    EXPECT_TRUE(readFileBytes(file) == sourceFileText(planFor(60)));
  }
}

TEST_F(PosixDiskTest, LinkIsFollowedInAWorkingDirectoryDeeperThanPathMax) {
  const std::string level(200, 'd');
  int depth = 0;
  for (; depth * (level.size() + 1) <= PATH_MAX + 200; ++depth) {
    ASSERT_EQ(::mkdir(level.c_str(), 0755), 0);
    ASSERT_EQ(::chdir(level.c_str()), 0);
  }
  writeFileBytes("real.cpp", kOld);
  fs::create_symlink("real.cpp", "FFT60.cpp");
  const DiskTarget target = realDisk().inspect("FFT60.cpp");
  EXPECT_EQ(target.kind, Kind::kUpdatable);
  EXPECT_TRUE(write60("FFT60.cpp"));
  EXPECT_TRUE(readFileBytes("real.cpp") == sourceFileText(planFor(60)));
  EXPECT_TRUE(fs::is_symlink("FFT60.cpp"));
  // Taken down from below: no absolute name reaches this deep.
  ::unlink("FFT60.cpp");
  ::unlink("real.cpp");
  for (; depth > 0; --depth) {
    ASSERT_EQ(::chdir(".."), 0);
    ASSERT_EQ(::rmdir(level.c_str()), 0);
  }
}

// What a replaced file keeps of the old one's mode: its permission bits, not
// the setuid, setgid and sticky bits, which make no sense on a source file and
// would be dangerous on one put in place with new contents.
TEST_F(PosixDiskTest, ReplacedFileKeepsThePermissionBitsOnly) {
  struct Case {
    mode_t old;
    mode_t kept;
  };
  for (const Case c : {Case{0640, 0640}, Case{0604, 0604}, Case{04755, 0755}, Case{02775, 0775},
                       Case{01666, 0666}, Case{07777, 0777}}) {
    SCOPED_TRACE(c.old);
    ScratchDir dir;
    writeFileBytes("FFT60.cpp", kOld);
    ASSERT_EQ(::chmod("FFT60.cpp", c.old), 0);
    EXPECT_TRUE(write60("FFT60.cpp"));
    struct stat st;
    ASSERT_EQ(::stat("FFT60.cpp", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.kept);
  }
}

std::string attribute(const char* path, const char* name) {
  std::string value(256, '\0');
  const ssize_t size = ::getxattr(path, name, value.data(), value.size());
  if (size < 0) return errno == ENODATA ? "(none)" : "(error)";
  value.resize(static_cast<size_t>(size));
  return value;
}

bool userAttributesWork() {
  writeFileBytes("probe", "");
  const bool works = ::setxattr("probe", "user.probe", "1", 1, 0) == 0;
  fs::remove("probe");
  return works;
}

int shell(const std::string& command) { return std::system(command.c_str()); }

// The ACL and the other extended attributes of the old file go to the new
// one: a group held to reading by the ACL, with more in the mask and so in
// the mode bits, stays held; an access ACL the new file would inherit from
// the directory's default one and the old file had not is not given to it.
TEST_F(PosixDiskTest, ReplacedFileKeepsItsAclAndAttributes) {
  if (!userAttributesWork()) GTEST_SKIP() << "no extended attributes here";
  writeFileBytes("FFT60.cpp", kOld);
  ASSERT_EQ(::chmod("FFT60.cpp", 0640), 0);
  ASSERT_EQ(shell("setfacl -m u:daemon:rw-,g::r--,m::rw- FFT60.cpp"), 0);
  ASSERT_EQ(::setxattr("FFT60.cpp", "user.origin", "by hand", 7, 0), 0);
  const std::string acl = attribute("FFT60.cpp", "system.posix_acl_access");
  ASSERT_NE(acl, "(none)");
  EXPECT_TRUE(write60("FFT60.cpp"));
  EXPECT_TRUE(readFileBytes("FFT60.cpp") == sourceFileText(planFor(60)));
  EXPECT_EQ(attribute("FFT60.cpp", "system.posix_acl_access"), acl);
  EXPECT_EQ(attribute("FFT60.cpp", "user.origin"), "by hand");
  struct stat st;
  ASSERT_EQ(::stat("FFT60.cpp", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0660u);  // the mask shows as the group's bits

  writeFileBytes("FFT50.cpp", kOld);
  ASSERT_EQ(::chmod("FFT50.cpp", 0600), 0);
  ASSERT_EQ(shell("setfacl -d -m u::rw-,g::rw-,o::rw-,u:daemon:rw- ."), 0);
  EXPECT_TRUE(writeSourceFile("FFT50.cpp", planFor(50), realDisk()));
  EXPECT_EQ(attribute("FFT50.cpp", "system.posix_acl_access"), "(none)");
  ASSERT_EQ(::stat("FFT50.cpp", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The disk's own system calls failing one at a time, under the real code.
struct FailingCall {
  enum class Which {
    kWrite, kStagingFsync, kStagingClose, kRename, kFchmod, kFchown, kListAttributes,
    kSetAttribute, kDirectoryFsync,
  };
  static inline Which which;

  static bool isDirectory(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
  }
  static bool isStaging(int fd) {
    return !isDirectory(fd) && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_WRONLY;
  }
  static int fail(int error) {
    errno = error;
    return -1;
  }
  static ssize_t write(int fd, const void* data, std::size_t size) {
    return which == Which::kWrite ? fail(ENOSPC) : ::write(fd, data, size);
  }
  static int fsync(int fd) {
    if (which == Which::kStagingFsync && isStaging(fd)) return fail(EIO);
    if (which == Which::kDirectoryFsync && isDirectory(fd)) return fail(EIO);
    return ::fsync(fd);
  }
  static int close(int fd) {
    const bool staging = isStaging(fd);
    const int closed = ::close(fd);
    return which == Which::kStagingClose && staging ? fail(EIO) : closed;
  }
  static int renameat(int fromDirectory, const char* from, int toDirectory, const char* to) {
    return which == Which::kRename ? fail(EXDEV) : ::renameat(fromDirectory, from, toDirectory, to);
  }
  static int fchmod(int fd, mode_t mode) {
    return which == Which::kFchmod ? fail(EPERM) : ::fchmod(fd, mode);
  }
  static int fchown(int fd, uid_t owner, gid_t group) {
    return which == Which::kFchown ? fail(EPERM) : ::fchown(fd, owner, group);
  }
  static ssize_t flistxattr(int fd, char* names, std::size_t size) {
    return which == Which::kListAttributes ? fail(EIO) : ::flistxattr(fd, names, size);
  }
  static int fsetxattr(int fd, const char* name, const void* value, std::size_t size, int flags) {
    return which == Which::kSetAttribute ? fail(EPERM) : ::fsetxattr(fd, name, value, size, flags);
  }

  explicit FailingCall(Which failing) {
    which = failing;
    PosixDiskCalls& calls = posixDiskCalls();
    calls.write = write;
    calls.fsync = fsync;
    calls.close = close;
    calls.renameat = renameat;
    calls.fchmod = fchmod;
    calls.fchown = fchown;
    calls.flistxattr = flistxattr;
    calls.fsetxattr = fsetxattr;
  }
  ~FailingCall() { posixDiskCalls() = realPosixDiskCalls(); }
  FailingCall(const FailingCall&) = delete;
  FailingCall& operator=(const FailingCall&) = delete;
};

TEST_F(PosixDiskTest, EachFailingCallLeavesTheOldFileAndNoStagingFile) {
  using Which = FailingCall::Which;
  struct Case {
    const char* name;
    Which which;
    Failure failure;  // kNone: written all the same
  };
  const Case kCases[] = {
      {"write", Which::kWrite, Failure::kWriteFailed},
      {"fsync of the staging file", Which::kStagingFsync, Failure::kWriteFailed},
      {"close of the staging file", Which::kStagingClose, Failure::kWriteFailed},
      {"rename", Which::kRename, Failure::kWriteFailed},
      {"fchmod", Which::kFchmod, Failure::kOpenFailed},
      // Not permitted to a user: the new file is then this user's.
      {"fchown", Which::kFchown, Failure::kNone},
      {"listing the attributes", Which::kListAttributes, Failure::kOpenFailed},
      {"copying an attribute", Which::kSetAttribute, Failure::kOpenFailed},
      // After the rename, which cannot be undone: some file systems do not
      // sync directories at all.
      {"fsync of the directory", Which::kDirectoryFsync, Failure::kNone},
  };
  const bool attributes = userAttributesWork();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.which == Which::kSetAttribute && !attributes) continue;
    ScratchDir dir;
    writeFileBytes("FFT60.cpp", kOld);
    if (attributes) {
      ASSERT_EQ(::setxattr("FFT60.cpp", "user.origin", "x", 1, 0), 0);
    }
    WriteResult result;
    {
      FailingCall failing(c.which);
      result = write60("FFT60.cpp");
    }
    EXPECT_EQ(result.failure, c.failure);
    EXPECT_TRUE(readFileBytes("FFT60.cpp") ==
                (c.failure == Failure::kNone ? sourceFileText(planFor(60)) : kOld));
    EXPECT_EQ(filesHere(), std::vector<std::string>{"FFT60.cpp"});
  }
}

// A process with threads of its own, as the window has Qt's: the signals
// that end it, sent the moment a staging file appears, may reach any thread;
// kept, they end it only once the file is in place.
TEST_F(PosixDiskTest, KeptSignalsWaitForTheStagedWriteInEveryThread) {
  const std::string expected = sourceFileText(planFor(196608));
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGPIPE, SIGALRM, SIGRTMIN}) {
    int endedBySignal = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
      SCOPED_TRACE(std::string(strsignal(signal)) + ", try " + std::to_string(attempt));
      writeFileBytes("FFT196608.cpp", kOld);
      const int watch = ::inotify_init1(IN_CLOEXEC);
      ASSERT_GE(watch, 0);
      ASSERT_GE(::inotify_add_watch(watch, ".", IN_CREATE), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::signal(signal, SIG_DFL);
        keepEndingSignals();
        std::atomic<bool> done = false;
        std::vector<std::thread> others;
        for (int i = 0; i < 4; ++i)
          others.emplace_back([&done] {
            while (!done) std::this_thread::sleep_for(std::chrono::microseconds(50));
          });
        const bool written = static_cast<bool>(writeCount(196608));
        // Going on after the write, as the window does: a signal kept during
        // it ends the process now, from the keeper's thread, which a busy
        // machine may not run before an exit straight after the write.
        for (int wait = 0; wait < 200; ++wait)
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        done = true;
        for (std::thread& other : others) other.join();
        ::_exit(written ? 0 : 1);
      }
      alignas(inotify_event) char events[4096];
      pollfd ready{watch, POLLIN, 0};
      EXPECT_EQ(::poll(&ready, 1, 30000), 1);
      EXPECT_GT(::read(watch, events, sizeof events), 0);
      ::kill(child, signal);
      ::close(watch);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
                  (WIFSIGNALED(status) && WTERMSIG(status) == signal))
          << status;
      endedBySignal += WIFSIGNALED(status);
      const std::string bytes = readFileBytes("FFT196608.cpp");
      EXPECT_TRUE(bytes == kOld || bytes == expected) << bytes.size() << " bytes";
      ASSERT_EQ(filesHere(), std::vector<std::string>{"FFT196608.cpp"});
    }
    EXPECT_GT(endedBySignal, 0) << strsignal(signal) << ": none arrived during the run";
  }
}

// Links with absolute and relative targets, of one hop and several, into
// other directories: a relative target goes on from the link's own
// directory, an absolute one from the root, never from the link's directory.
TEST_F(PosixDiskTest, LinksWithAbsoluteAndRelativeTargetsLeadIntoOtherDirectories) {
  struct Case {
    const char* name;
    std::function<void(const std::string& root)> arrange;  // root: the scratch directory
    std::string written;                                    // the name handed to the disk
    const char* file;                                       // where the bytes go
  };
  const auto file = [](const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    writeFileBytes(path, kOld);
  };
  const Case kCases[] = {
      {"relative, one hop, into a sibling",
       [file](const std::string&) {
         file("b/FFT.cpp");
         fs::create_directory("a");
         fs::create_symlink("../b/FFT.cpp", "a/FFT60.cpp");
       },
       "a/FFT60.cpp", "b/FFT.cpp"},
      {"absolute, one hop",
       [file](const std::string& root) {
         file("b/FFT.cpp");
         fs::create_directory("a");
         fs::create_symlink(root + "/b/FFT.cpp", "a/FFT60.cpp");
       },
       "a/FFT60.cpp", "b/FFT.cpp"},
      // Taken from the link's directory, the absolute target would name
      // a/<root>/b/FFT.cpp, which is there too, with other bytes.
      {"absolute, beside a copy of its path under the link's directory",
       [file](const std::string& root) {
         file("b/FFT.cpp");
         file("a" + root + "/b/FFT.cpp");
         fs::create_symlink(root + "/b/FFT.cpp", "a/FFT60.cpp");
       },
       "a/FFT60.cpp", "b/FFT.cpp"},
      {"several hops, absolute and relative in turn",
       [file](const std::string& root) {
         file("d/FFT.cpp");
         fs::create_directories("a");
         fs::create_directories("b");
         fs::create_directories("c");
         fs::create_symlink("../b/one", "a/FFT60.cpp");
         fs::create_symlink(root + "/c/two", "b/one");
         fs::create_symlink("../d/FFT.cpp", "c/two");
       },
       "a/FFT60.cpp", "d/FFT.cpp"},
      {"absolute link to a directory on the way",
       [file](const std::string& root) {
         file("real/FFT60.cpp");
         fs::create_directory("a");
         fs::create_symlink(root + "/real", "a/dir");
       },
       "a/dir/FFT60.cpp", "real/FFT60.cpp"},
      {"relative links to directories, one leading to the next",
       [file](const std::string&) {
         file("x/y/FFT60.cpp");
         fs::create_directory("a");
         fs::create_symlink("../x", "a/up");
         fs::create_symlink("up/y", "a/down");
       },
       "a/down/FFT60.cpp", "x/y/FFT60.cpp"},
      {"a new file through a link to a directory",
       [](const std::string& root) {
         fs::create_directory("real");
         fs::create_symlink(root + "/real", "dir");
       },
       "dir/FFT60.cpp", "real/FFT60.cpp"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string root = fs::current_path().string();
    c.arrange(root);
    const std::vector<std::string> before = filesHere();
    const DiskTarget target = realDisk().inspect(c.written);
    ASSERT_NE(target.kind, Kind::kRefused);
    EXPECT_TRUE(write60(c.written));
    EXPECT_TRUE(readFileBytes(c.file) == sourceFileText(planFor(60)));
    EXPECT_EQ(filesHere(), before);
    // Every other file keeps its bytes.
    for (const auto& entry : fs::recursive_directory_iterator(".")) {
      if (!entry.is_regular_file() || fs::equivalent(entry.path(), c.file)) continue;
      EXPECT_EQ(readFileBytes(entry.path()), kOld) << entry.path();
    }
  }
}

// A user who may not give the new file to the old one's owner, but is a
// member of its group, keeps the group; the mode stays as it was.
TEST_F(PosixDiskTest, GroupIsKeptWhereTheOwnerCannotBe) {
  if (!runningAsRoot()) GTEST_SKIP() << "other users' files need root to make";
  struct Case {
    const char* name;
    std::vector<gid_t> groups;  // of the writer, uid 1001
    gid_t kept;
  };
  const Case kCases[] = {
      {"a member of the file's group", {2000}, 2000},
      {"a member of other groups", {1001, 3000}, 1001},
  };
  ASSERT_EQ(::chmod(".", 0755), 0);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    fs::create_directory("g");
    ASSERT_EQ(::chown("g", 1000, 2000), 0);
    ASSERT_EQ(::chmod("g", 0777), 0);
    writeFileBytes("g/FFT60.cpp", kOld);
    ASSERT_EQ(::chown("g/FFT60.cpp", 1000, 2000), 0);
    ASSERT_EQ(::chmod("g/FFT60.cpp", 0666), 0);
    runAsUser(1001, 1001, c.groups, [] { EXPECT_TRUE(write60("g/FFT60.cpp")); });
    struct stat st;
    ASSERT_EQ(::stat("g/FFT60.cpp", &st), 0);
    EXPECT_EQ(st.st_uid, 1001u);
    EXPECT_EQ(st.st_gid, c.kept);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_TRUE(readFileBytes("g/FFT60.cpp") == sourceFileText(planFor(60)));
    fs::remove_all("g");
  }
}

// A file capability is cleared by the kernel at every write to the file:
// root, who may set one, has it on the new file as on the old; a user who
// may not is refused, the old file kept with it. An attribute of the trusted
// namespace is kept by root.
TEST_F(PosixDiskTest, CapabilitiesAndTrustedAttributesAreKeptOrTheFileRefused) {
  if (!runningAsRoot()) GTEST_SKIP() << "setting a file capability needs root";
  // cap_net_bind_service=ep, as the kernel stores it (revision 2).
  const unsigned char kCapability[20] = {0x01, 0, 0, 0x02, 0x00, 0x04};
  const std::string capability(reinterpret_cast<const char*>(kCapability), sizeof kCapability);
  writeFileBytes("FFT60.cpp", kOld);
  if (::setxattr("FFT60.cpp", "security.capability", capability.data(), capability.size(), 0) !=
      0)
    GTEST_SKIP() << "no file capabilities here: " << std::strerror(errno);
  const bool trusted = ::setxattr("FFT60.cpp", "trusted.origin", "kept", 4, 0) == 0;
  ASSERT_EQ(attribute("FFT60.cpp", "security.capability"), capability);
  EXPECT_TRUE(write60("FFT60.cpp"));
  EXPECT_TRUE(readFileBytes("FFT60.cpp") == sourceFileText(planFor(60)));
  EXPECT_EQ(attribute("FFT60.cpp", "security.capability"), capability);
  if (trusted) {
    EXPECT_EQ(attribute("FFT60.cpp", "trusted.origin"), "kept");
  }

  writeFileBytes("FFT50.cpp", kOld);
  ASSERT_EQ(::chown("FFT50.cpp", uidOf("nobody"), uidOf("nobody")), 0);  // which clears one
  ASSERT_EQ(::setxattr("FFT50.cpp", "security.capability", capability.data(), capability.size(), 0),
            0);
  runUnprivileged([&capability] {
    const WriteResult result = writeSourceFile("FFT50.cpp", planFor(50), realDisk());
    EXPECT_EQ(result.failure, Failure::kOpenFailed);
    EXPECT_EQ(readFileBytes("FFT50.cpp"), kOld);
    EXPECT_EQ(attribute("FFT50.cpp", "security.capability"), capability);
  });
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"FFT50.cpp", "FFT60.cpp"}));
}

// A process that has ended: forked, and waited for.
pid_t endedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status;
  ::waitpid(child, &status, 0);
  return child;
}

// What a write finds of staging files left in its directory: those of a run
// that was killed, this user's, are removed; nothing else is touched.
TEST_F(PosixDiskTest, StagingFilesOfKilledRunsAreRemovedByTheNextWrite) {
  const std::string ended = std::to_string(endedProcess());
  const std::string alive = std::to_string(::getppid());
  struct Case {
    const char* name;
    std::string file;  // the name of what lies there
    std::function<void(const std::string&)> arrange;
    bool removed;
  };
  const auto regular = [](const std::string& name) { writeFileBytes(name, "part"); };
  const Case kCases[] = {
      {"of a killed run", ".FFT60.cpp." + ended + ".k3Zq9w", regular, true},
      {"of a killed run for another file", ".out.c." + ended + ".AAAAAA", regular, true},
      {"of a run still going", ".FFT60.cpp." + alive + ".k3Zq9w", regular, false},
      {"another user's", ".FFT60.cpp." + ended + ".k3Zq9w",
       [regular](const std::string& name) {
         regular(name);
         ASSERT_EQ(::chown(name.c_str(), uidOf("daemon"), uidOf("daemon")), 0);
       },
       false},
      {"a directory", ".FFT60.cpp." + ended + ".k3Zq9w",
       [](const std::string& name) { fs::create_directory(name); }, false},
      {"a link", ".FFT60.cpp." + ended + ".k3Zq9w",
       [](const std::string& name) { fs::create_symlink("FFT60.cpp", name); }, false},
      {"a FIFO", ".FFT60.cpp." + ended + ".k3Zq9w",
       [](const std::string& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); }, false},
      {"of two links", ".FFT60.cpp." + ended + ".k3Zq9w",
       [regular](const std::string& name) {
         regular(name);
         fs::create_hard_link(name, "hard");
       },
       false},
      {"locked by a process", ".FFT60.cpp." + ended + ".k3Zq9w",
       [regular](const std::string& name) {
         regular(name);
         const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::flock(fd, LOCK_EX), 0);  // held while the test runs: never closed
       },
       false},
      {"not of the pattern: no process", ".FFT60.cpp.k3Zq9w", regular, false},
      {"not of the pattern: five letters", ".FFT60.cpp." + ended + ".k3Zq9", regular, false},
      {"not of the pattern: not hidden", "FFT60.cpp." + ended + ".k3Zq9w", regular, false},
      {"not of the pattern: no name", ".." + ended + ".k3Zq9w", regular, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "another user's" && !runningAsRoot()) continue;
    ScratchDir dir;
    c.arrange(c.file);
    writeFileBytes("FFT60.cpp", kOld);
    EXPECT_TRUE(write60("FFT60.cpp"));
    EXPECT_EQ(fs::exists(fs::symlink_status(c.file)), !c.removed);
    if (!c.removed && fs::is_regular_file(fs::symlink_status(c.file))) {
      EXPECT_EQ(readFileBytes(c.file), "part");
    }
  }
}

}  // namespace
