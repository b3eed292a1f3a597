#include "writer/output_file.h"

OutputFile::~OutputFile() {
  if (stream_ != nullptr) std::fclose(stream_);
}

bool OutputFile::open(const std::string& name, Mode mode) {
  // Binary mode: the line-end translation is ours, so it is the same on
  // every platform.
  stream_ = std::fopen(name.c_str(), mode == Mode::kCreate ? "wb" : "ab");
  good_ = stream_ != nullptr;
  return good_;
}

int OutputFile::write(std::string_view text) {
  line_.clear();
  for (char c : text) {
    if (c == '\n') line_ += '\r';
    line_ += c;
  }
  bool written;
  if (sink_ != nullptr) {
    sink_->append(line_);
    written = true;
  } else {
    written = stream_ != nullptr &&
              std::fwrite(line_.data(), 1, line_.size(), stream_) == line_.size();
  }
  if (!written) good_ = false;
  return written ? 0 : -1;
}

bool OutputFile::close() {
  if (stream_ != nullptr) {
    if (std::fclose(stream_) != 0) good_ = false;
    stream_ = nullptr;
  }
  return good_;
}

int writeIndentedLine(OutputFile& file, int depth, std::string_view text) {
  std::string line(depth > 0 ? depth : 0, '\t');
  line += text;
  return file.write(line);
}
