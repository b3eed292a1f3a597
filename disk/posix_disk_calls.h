#pragma once
// The system calls the POSIX disk makes on a staging file and its target, as
// one table: the real calls unless a test puts a failing one in its place
// (and puts the real one back).

#include <sys/types.h>

#include <cstddef>

struct PosixDiskCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  int (*fsync)(int fd);  // the staging file's and, after the rename, its directory's
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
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
