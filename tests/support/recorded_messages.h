#pragma once
// Stands in for the writers' message box: records every message and answers
// OK, so writer failures are checked without a window.

#include <string>
#include <vector>

#include "writer/writer_messages.h"

struct RecordedMessage {
  bool hasOwner;
  std::string text;
  std::string caption;
  unsigned int type;

  bool operator==(const RecordedMessage&) const = default;
};

inline std::vector<RecordedMessage>& recordedWriterMessages() {
  static std::vector<RecordedMessage> messages;
  return messages;
}

/// Installs the recorder for the lifetime of the object.
class RecordWriterMessages {
 public:
  RecordWriterMessages() {
    recordedWriterMessages().clear();
    setWriterMessageBox(&record);
  }
  ~RecordWriterMessages() { setWriterMessageBox(nullptr); }
  const std::vector<RecordedMessage>& messages() const { return recordedWriterMessages(); }

 private:
  static int record(void* owner, const char* text, const char* caption, unsigned int type) {
    recordedWriterMessages().push_back({owner != nullptr, text, caption, type});
    return 1;  // IDOK
  }
};

/// The message every writer shows: no owner, empty caption, OK button.
inline RecordedMessage unownedOkMessage(std::string_view text) {
  return {false, std::string(text), "", 0};
}
