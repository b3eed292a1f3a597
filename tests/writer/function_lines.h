#pragma once
// The generated transform functions as lines, for tests that look at their
// shape rather than at every byte.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plan/transform_plan.h"
#include "writer/output_file.h"

using EmitFunction = void (*)(OutputFile&, const TransformPlan&);

inline TransformPlan planFor(int32_t n) {
  TransformPlan plan;
  EXPECT_TRUE(buildTransformPlan(plan, n)) << n << " is prime";
  return plan;
}

/// What emit writes for n, in memory.
inline std::string emittedText(EmitFunction emit, int32_t n) {
  std::string text;
  OutputFile file(text);
  emit(file, planFor(n));
  return text;
}

/// Splits CR LF terminated lines; anything after the last line end fails.
inline std::vector<std::string> splitCrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(bytes.substr(from, at - from));
  EXPECT_EQ(from, bytes.size()) << "text after the last line end";
  return lines;
}

inline int depthOf(const std::string& line) {
  return static_cast<int>(line.find_first_not_of('\t') == std::string::npos
                              ? line.size()
                              : line.find_first_not_of('\t'));
}
