/*
 * Runs one section from open to close. emit returns nothing, so the result of close() is the only
 * check on what it wrote.
 */
#include "writer/section_writer.h"

#include "text/japanese_texts.h"
#include "writer/writer_messages.h"

bool writeSection(const std::string& name, OutputFile::Mode mode,
                  std::string_view openFailedText,
                  const std::function<void(OutputFile&)>& emit) {
  OutputFile file;
  if (!file.open(name, mode)) {
    showWriterMessage(openFailedText);
    return false;
  }
  emit(file);
  if (!file.close()) {
    showWriterMessage(jp::kWriteFailedMessage);
    return false;
  }
  return true;
}
