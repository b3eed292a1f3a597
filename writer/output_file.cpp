#include "writer/output_file.h"

namespace {

// Large enough that a generated file takes a handful of writes.
constexpr std::size_t kFlushSize = 64 * 1024;

}  // namespace

bool OutputFile::open(const DiskTarget& target) {
  if (disk_ != nullptr) staging_ = disk_->createStaging(target);
  good_ = staging_ != nullptr;
  return good_;
}

bool OutputFile::write(std::string_view text) {
  std::string& out = sink_ != nullptr ? *sink_ : pending_;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  if (sink_ == nullptr) {
    if (staging_ == nullptr) good_ = false;
    if (!good_ || pending_.size() >= kFlushSize) flush();
  }
  return good_;
}

bool OutputFile::flush() {
  // A write that takes fewer bytes than it was given is a failure, however
  // many it took.
  if (good_ && !pending_.empty())
    good_ = staging_->write(pending_.data(), pending_.size()) == pending_.size();
  pending_.clear();
  return good_;
}

bool OutputFile::commit() {
  if (sink_ != nullptr) return good_;
  if (staging_ == nullptr) return good_ = false;
  good_ = flush() && staging_->close() && staging_->putInPlace();
  staging_.reset();
  return good_;
}

bool writeIndentedLine(OutputFile& file, int depth, std::string_view text) {
  std::string line(depth > 0 ? depth : 0, '\t');
  line += text;
  return file.write(line);
}
