#pragma once
// Every system call the POSIX disk makes, from looking at a name to putting
// the file in place, as one table: the real calls unless a test puts a
// failing one in its place (and puts the real one back). The signal masks
// of posix_held_signals.cpp are the process's, not the disk's, and stay
// outside.

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

struct PosixDiskCalls {
  // Who runs: the user the sticky-directory rules and the killed runs' files
  // are judged for, and the process named in its own staging files.
  uid_t (*geteuid)();
  pid_t (*getpid)();
  // Looking at a name: each step from a held directory.
  int (*openat)(int directory, const char* path, int flags, mode_t mode);
  int (*fstat)(int fd, struct stat* status);
  int (*fstatat)(int directory, const char* path, struct stat* status, int flags);
  ssize_t (*readlinkat)(int directory, const char* path, char* target, std::size_t size);
  int (*faccessat)(int directory, const char* path, int mode, int flags);
  int (*duplicate)(int fd);  // as F_DUPFD_CLOEXEC
  int (*fchdir)(int fd);
  // Finding the staging files of runs that were killed.
  DIR* (*fdopendir)(int fd);
  dirent* (*readdir)(DIR* directory);
  int (*closedir)(DIR* directory);
  int (*kill)(pid_t process, int signal);
  int (*flock)(int fd, int operation);
  int (*unlinkat)(int directory, const char* name, int flags);
  // Writing the staging file and putting it in place.
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  int (*fsync)(int fd);  // the staging file's and, after the rename, its directory's
  int (*close)(int fd);
  int (*renameat)(int fromDirectory, const char* from, int toDirectory, const char* to);
  // What the new file keeps of the old one.
  int (*fchown)(int fd, uid_t owner, gid_t group);
  int (*fchmod)(int fd, mode_t mode);
  ssize_t (*flistxattr)(int fd, char* names, std::size_t size);
  ssize_t (*fgetxattr)(int fd, const char* name, void* value, std::size_t size);
  int (*fsetxattr)(int fd, const char* name, const void* value, std::size_t size, int flags);
  int (*fremovexattr)(int fd, const char* name);
};

/// The table the disk calls through.
PosixDiskCalls& posixDiskCalls();

/// The real calls, to put back.
const PosixDiskCalls& realPosixDiskCalls();
