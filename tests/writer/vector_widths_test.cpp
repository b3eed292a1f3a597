// The widths that --plan prints are those the fast file's vector macros
// define, widest first: the double files' and the float files' own.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plan/fast/fast_plan.h"
#include "support/plan_for.h"
#include "writer/fast/fast_sections.h"

namespace {

// Every n of "#define FFTV_W n" in the macros, once each, widest first.
std::vector<int> definedWidths(void (*emitMacros)(CBuilder&)) {
  CBuilder code;
  emitMacros(code);
  std::string text;
  code.flush([&](const std::string& part) { text += part; });
  const std::string define = "#define FFTV_W ";
  std::vector<int> widths;
  for (size_t at = text.find(define); at != std::string::npos; at = text.find(define, at + 1)) {
    const int w = std::stoi(text.substr(at + define.size()));
    if (std::find(widths.begin(), widths.end(), w) == widths.end()) widths.push_back(w);
  }
  std::sort(widths.begin(), widths.end(), std::greater<int>());
  return widths;
}

TEST(VectorWidthsTest, ArePrintedAsTheMacrosDefineThem) {
  const std::vector<int> doubles = definedWidths(emitVectorMacros);
  const std::vector<int> floats = definedWidths(emitFloatVectorMacros);
  ASSERT_FALSE(doubles.empty());
  ASSERT_FALSE(floats.empty());
  const struct {
    const char* name;
    FastPlan fast;
    const std::vector<int>& defined;
  } kCases[] = {
      {"real", buildFastPlan(fastPlanFor(1024)), doubles},
      {"complex", buildComplexFastPlan(fastPlanFor(1024)), doubles},
      {"float", buildFloatFastPlan(fastPlanFor(1024)), floats},
      {"complex float", buildComplexFloatFastPlan(fastPlanFor(1024)), floats},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<int> listed;
    for (const VectorWidth& w : vectorWidths(c.fast)) {
      listed.push_back(w.lanes);
      EXPECT_NE(std::string(w.where), "");
    }
    EXPECT_EQ(listed, c.defined)
        << "fast_vector.cpp's macros and vectorWidths() list other widths: change both";
  }
}

}  // namespace
