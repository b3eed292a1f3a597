#pragma once
// The generated file as the writers see it: texts go in verbatim, each "\n"
// reaches the disk as CR LF on every platform, and the file remembers whether
// every byte arrived.

#include <cstdio>
#include <string>
#include <string_view>

class OutputFile {
 public:
  enum class Mode { kCreate, kAppend };  // "w" and "a"

  OutputFile() = default;
  /// An in-memory file: everything written is appended to sink.
  explicit OutputFile(std::string& sink) : sink_(&sink) {}
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Opens name on disk; false when it cannot be opened in that mode.
  bool open(const std::string& name, Mode mode);

  /// Writes text as one write; 0 when every byte was accepted, -1 otherwise.
  int write(std::string_view text);

  /// Closes the file; true when the open, every write and the close succeeded.
  bool close();

  /// Whether nothing has failed so far.
  bool good() const { return good_; }

 private:
  std::FILE* stream_ = nullptr;
  std::string* sink_ = nullptr;
  std::string line_;  // reused translation buffer
  bool good_ = true;
};

/// Writes depth tabs and then text (which brings its own "\n") as one write;
/// returns the write's status, 0 or -1.
int writeIndentedLine(OutputFile& file, int depth, std::string_view text);
