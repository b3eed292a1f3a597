#pragma once
// Device nodes for tests, never the machine's own: as root (as the suite runs
// in CI) a new node is made in the current directory, the test's scratch
// directory, so that even a writer that wrongly replaces a device replaces
// only that node. A user without privileges cannot make one, and cannot
// replace anything in /dev either: there the machine's node is used.

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

/// A character device like /dev/null or /dev/full ("null" 1,3; "full" 1,7),
/// as a name to open; made as `name` here when running as root.
inline std::string testDevice(const std::string& name) {
  const unsigned minor = name == "full" ? 7 : name == "zero" ? 5 : 3;
  if (::geteuid() != 0) return "/dev/" + name;
  const std::string here = "device-" + name;
  EXPECT_EQ(::mknod(here.c_str(), S_IFCHR | 0666, ::makedev(1, minor)), 0) << here;
  return here;
}
