#include "cli/standard_output_disk.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Writes all of bytes to descriptor 1, past stdout's buffer: a failure here
// is the file's, reported as such, and leaves the report's stream clean.
bool writeToStandardOutput(const std::string& bytes) {
  std::fflush(stdout);
#ifdef _WIN32
  // Text mode would put a CR before each LF, and the lines end in CR LF already.
  const int mode = _setmode(1, _O_BINARY);
#endif
  bool whole = true;
  for (std::size_t at = 0; whole && at < bytes.size();) {
    const std::size_t chunk = std::min<std::size_t>(bytes.size() - at, 1 << 20);
#ifdef _WIN32
    const int written = _write(1, bytes.data() + at, static_cast<unsigned>(chunk));
#else
    const ssize_t written = ::write(1, bytes.data() + at, chunk);
    if (written < 0 && errno == EINTR) continue;
#endif
    whole = written > 0;
    if (whole) at += static_cast<std::size_t>(written);
  }
#ifdef _WIN32
  if (mode != -1) _setmode(1, mode);
#endif
  return whole;
}

class StandardOutputFile final : public StagingFile {
 public:
  std::size_t write(const char* data, std::size_t size) override {
    bytes_.append(data, size);
    return size;
  }

  bool close() override { return writeToStandardOutput(bytes_); }

  bool putInPlace() override { return true; }

 private:
  std::string bytes_;
};

}  // namespace

DiskTarget StandardOutputDisk::inspect(const std::string& name) {
  return {DiskTarget::Kind::kAbsent, name};
}

std::unique_ptr<StagingFile> StandardOutputDisk::createStaging(const DiskTarget&) {
  return std::make_unique<StandardOutputFile>();
}
