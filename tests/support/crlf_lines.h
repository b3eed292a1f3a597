#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

/// Splits CR LF terminated lines; anything after the last line end fails.
inline std::vector<std::string> splitCrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(bytes.substr(from, at - from));
  EXPECT_EQ(from, bytes.size()) << "text after the last line end";
  return lines;
}
