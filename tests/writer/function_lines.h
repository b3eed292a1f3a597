#pragma once
// The generated transform functions as lines, for tests that look at their
// shape rather than at every byte.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plan/transform_plan.h"
#include "support/crlf_lines.h"
#include "support/plan_for.h"
#include "writer/output_file.h"

using EmitFunction = void (*)(OutputFile&, const TransformPlan&);

/// What emit writes for n, in memory.
inline std::string emittedText(EmitFunction emit, int32_t n) {
  std::string text;
  OutputFile file(text);
  emit(file, planFor(n));
  return text;
}

inline int depthOf(const std::string& line) {
  return static_cast<int>(line.find_first_not_of('\t') == std::string::npos
                              ? line.size()
                              : line.find_first_not_of('\t'));
}
