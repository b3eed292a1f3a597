#pragma once
// The frame every section writer shares: open the file by name, write the
// whole section, close it, and tell the user if any of that failed.

#include <functional>
#include <string>
#include <string_view>

#include "writer/output_file.h"

/// Opens name in mode, runs emit, closes. On a failed open shows
/// openFailedText and writes nothing; on a failed write or close shows the
/// write-failure message. True only when the whole section reached the file.
bool writeSection(const std::string& name, OutputFile::Mode mode,
                  std::string_view openFailedText,
                  const std::function<void(OutputFile&)>& emit);
