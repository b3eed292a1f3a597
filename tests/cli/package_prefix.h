#pragma once
// A prefix holding the CMake package as find_package(fftgen) reads it: the
// project's own config and function files, with fftgen::fftgen imported from
// this build's fftgen. Cheaper than installing, and the build tree stays as
// it was.

#include <filesystem>
#include <string>

#include "support/scratch_dir.h"

inline void makePackagePrefix(const std::filesystem::path& prefix) {
  namespace fs = std::filesystem;
  const fs::path package = prefix / "lib/cmake/fftgen";
  fs::create_directories(package);
  for (const char* name : {"fftgenConfig.cmake", "fftgen_add_transform.cmake"})
    fs::copy_file(fs::path(FFTGEN_SOURCE_DIR) / "cmake" / name, package / name);
  fs::copy_file(fs::path(FFTGEN_BINARY_DIR) / "fftgenConfigVersion.cmake",
                package / "fftgenConfigVersion.cmake");
  writeFileBytes(package / "fftgenTargets.cmake",
                 "add_executable(fftgen::fftgen IMPORTED)\n"
                 "set_target_properties(fftgen::fftgen PROPERTIES IMPORTED_LOCATION \"" +
                     std::string(FFTGEN_EXECUTABLE) + "\")\n");
}
