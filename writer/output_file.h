#pragma once
// The generated file as the writers see it: texts go in verbatim, each "\n"
// reaches the sink as CR LF on every platform, and the file knows whether
// every byte arrived.

#include <cstddef>
#include <string>
#include <string_view>

/// Where a file's bytes go (a staging file on disk, standard output, a fault
/// a test puts in between).
class ByteSink {
 public:
  virtual ~ByteSink() = default;

  /// Writes up to size bytes; returns how many arrived, fewer on an error.
  virtual std::size_t write(const char* data, std::size_t size) = 0;
};

class OutputFile {
 public:
  /// An in-memory file: everything written is appended to text.
  explicit OutputFile(std::string& text) : text_(&text) {}
  /// A file whose bytes go to sink, a few large writes at a time.
  explicit OutputFile(ByteSink& sink) : sink_(&sink) {}
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Writes text; false once anything has failed.
  bool write(std::string_view text);

  /// Hands every byte still held to the sink; false once anything has failed.
  bool flush();

  /// Whether nothing has failed so far.
  bool good() const { return good_; }

 private:
  ByteSink* sink_ = nullptr;
  std::string* text_ = nullptr;
  std::string pending_;  // translated bytes not yet written
  bool good_ = true;
};

/// Appends depth tabs and then text to line.
void appendIndented(std::string& line, int depth, std::string_view text);

/// Writes depth tabs and then text (which brings its own "\n") as one write;
/// false once anything has failed.
bool writeIndentedLine(OutputFile& file, int depth, std::string_view text);
