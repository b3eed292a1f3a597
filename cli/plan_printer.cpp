/*
 * Builds the plan report as one string: a heading with the factors, a row per stage, then the
 * index type the whole plan needs.
 */
#include "cli/plan_printer.h"

#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

// The limit of a 32-bit long, whatever size long has here.
constexpr int64_t kLongMax = std::numeric_limits<int32_t>::max();

std::string formatted(const char* format, auto... values) {
  // Longer text is cut at 127 characters, so the factor list is appended separately.
  char line[128];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

}  // namespace

std::string formatPlan(const TransformPlan& plan) {
  const int stages = plan.factorCount;
  std::string text = formatted("N = %d: FFT%d.cpp, %d stages\nfactors:", plan.pointCount,
                               plan.pointCount, stages);
  for (int h = 0; h < stages; ++h) text.append(" ").append(std::to_string(plan.factors[h]));
  text += "\nstage  radix   head   tail  largest index  wrap\n";
  for (int h = 0; h < stages; ++h) {
    const int64_t largest = largestTwiddleIndex(plan, h);
    // A stage's radix sits at h + 1, its products at h.
    text += formatted("%5d %6d %6d %6d %14lld  %s%s\n", h, plan.radix[h + 1],
                      plan.headProduct[h], plan.tailProduct[h],
                      static_cast<long long>(largest), stageNeedsWrap(plan, h) ? "yes" : "no",
                      largest > kLongMax ? "  wide (beyond 32 bits)" : "");
  }
  text += needsWideTwiddleIndex(plan)
              ? "twiddle index: long long (a stage's index exceeds 2147483647)\n"
              : "twiddle index: long\n";
  return text;
}
