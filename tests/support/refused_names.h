#pragma once
// What a name can hold that no file is ever written through. Every level
// that writes a file refuses each of them: the disk's inspection, the writer,
// the generate command and the terminal form; their tests all walk this one
// table, so a kind added here is checked at every level.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scratch_dir.h"
#include "support/test_devices.h"

/// What the directory case keeps inside the directory of the name.
inline const std::string kKeptInRefusedDirectory = "kept\r\n";

struct RefusedName {
  const char* name;
  std::function<void()> arrange;  // makes FFT60.cpp in the current directory
  int error;  // the errno that says why it is refused; 0 where none does
};

inline const std::vector<RefusedName>& refusedNames() {
  namespace fs = std::filesystem;
  static const std::vector<RefusedName> names = {
      {"directory",
       [] {
         fs::create_directory("FFT60.cpp");
         writeFileBytes("FFT60.cpp/kept", kKeptInRefusedDirectory);
       }, EISDIR},
      {"FIFO", [] { ASSERT_EQ(::mkfifo("FFT60.cpp", 0644), 0); }, 0},
      {"socket",
       [] {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strcpy(address.sun_path, "FFT60.cpp");
         ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         ::close(fd);
       }, 0},
      {"dangling symlink", [] { fs::create_symlink("elsewhere/FFT60.cpp", "FFT60.cpp"); }, ENOENT},
      {"symlink loop", [] { fs::create_symlink("FFT60.cpp", "FFT60.cpp"); }, ELOOP},
      {"symlink to a directory",
       [] {
         fs::create_directory("d");
         fs::create_symlink("d", "FFT60.cpp");
       }, EISDIR},
      {"symlink to its own directory", [] { fs::create_symlink(".", "FFT60.cpp"); }, EISDIR},
      {"symlink to its own directory by its absolute name",
       [] { fs::create_symlink(fs::current_path(), "FFT60.cpp"); }, EISDIR},
      {"symlink to a FIFO",
       [] {
         ASSERT_EQ(::mkfifo("f", 0644), 0);
         fs::create_symlink("f", "FFT60.cpp");
       }, 0},
      {"symlink to a device", [] { fs::create_symlink(testDevice("full"), "FFT60.cpp"); }, 0},
  };
  return names;
}
