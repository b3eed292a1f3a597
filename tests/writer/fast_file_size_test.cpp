// The fast files of the counts with the most stages of large codelets stay
// within the file's bound: those that were the largest (1.0 to 1.1 MB, the
// float file 634 KB on its portable path alone) before a compact file shared
// its stages' functions, and the largest that are not compact (601 to 627
// KB), of 4109 counts of three or more factors from 11 to 19 up to 2^24.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "support/plan_for.h"
#include "writer/source_file.h"

namespace {

constexpr size_t kLargestFile = 700 * 1000;

TEST(FastFileSizeTest, TheLargestFilesOfEachStyleStayWithin700KB) {
  const struct {
    const char* name;
    int32_t n;
    OutputStyle style;
  } kCases[] = {
      {"2*3*19^5", 14856594, OutputStyle::kFast},
      {"2*19^5", 4952198, OutputStyle::kFast},
      {"19^5 on real samples", 2476099, OutputStyle::kFast},
      {"2*19^4", 260642, OutputStyle::kFast},
      {"2^4*3*17^2*19^2 (not compact)", 5007792, OutputStyle::kFast},
      {"complex 19^5", 2476099, OutputStyle::kFastComplex},
      {"complex 5*19^5", 12380495, OutputStyle::kFastComplex},
      {"complex 3*19^5", 7428297, OutputStyle::kFastComplex},
      {"complex 19^4", 130321, OutputStyle::kFastComplex},
      {"the prime 11235043 by Rader (1.08 MB before)", 11235043, OutputStyle::kFast},
      {"complex, the prime 3350803 by Rader", 3350803, OutputStyle::kFastComplex},
      {"complex 2^4*11*13*17*19^2 (not compact)", 14041456, OutputStyle::kFastComplex},
      {"float 2*3*19^5", 14856594, OutputStyle::kFastFloat},
      {"float 17*19^3*23", 2681869, OutputStyle::kFastFloat},
      {"float 2^4*3*17^2*19^2 (not compact)", 5007792, OutputStyle::kFastFloat},
      {"complex float 2^4*11*13*17*19^2 (not compact)", 14041456, OutputStyle::kFastComplexFloat},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string text = sourceFileText(fastPlanFor(c.n), c.style);
    EXPECT_LE(text.size(), kLargestFile);
  }
}

}  // namespace
