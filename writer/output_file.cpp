#include "writer/output_file.h"

namespace {

// Large enough that a generated file takes a handful of writes.
constexpr std::size_t kFlushSize = 64 * 1024;

}  // namespace

bool OutputFile::write(std::string_view text) {
  std::string& out = text_ != nullptr ? *text_ : pending_;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  if (text_ == nullptr && (!good_ || pending_.size() >= kFlushSize)) flush();
  return good_;
}

bool OutputFile::flush() {
  // A write that takes fewer bytes than it was given is a failure, however
  // many it took.
  if (good_ && sink_ != nullptr && !pending_.empty())
    good_ = sink_->write(pending_.data(), pending_.size()) == pending_.size();
  pending_.clear();
  return good_;
}

void appendIndented(std::string& line, int depth, std::string_view text) {
  line.append(depth > 0 ? depth : 0, '\t');
  line += text;
}

bool writeIndentedLine(OutputFile& file, int depth, std::string_view text) {
  std::string line;
  appendIndented(line, depth, text);
  return file.write(line);
}
