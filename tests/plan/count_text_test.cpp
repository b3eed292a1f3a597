// The count text as the command reads and converts it: atoi's reading, kept
// defined for every text, and the 78-byte cut.

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "plan/count_text.h"

namespace {

// Two tables of literal rows pin convertCountText and cutCountText separately, so neither test
// feeds one function's result to the other. A count whose magnitude does not fit 32 bits is
// expected as this largest value, not as a wrapped one.
constexpr int32_t kSaturated = std::numeric_limits<int32_t>::max();

TEST(CountText, ConvertsAsAtoiReadsItAndTakesTheMagnitude) {
  struct Case {
    const char* name;
    std::string text;
    int32_t count;
  };
  // The literals are split after \xa0 because a hex escape takes in every hex digit that follows,
  // so "\xa060" would be one escape too large for a char. The rows of a thousand characters show
  // that the conversion itself has no 78-byte limit.
  const Case cases[] = {
      {"digits", "60", 60},
      {"minus sign", "-60", 60},
      {"plus sign", "+60", 60},
      {"leading zeros", "0060", 60},
      {"leading space", " 60", 60},
      {"every white space", " \t\n\v\f\r60", 60},
      {"trailing letters", "60abc", 60},
      {"trailing space and digits", "60 7", 60},
      {"digits after a minus inside", "60-7", 60},
      {"empty", "", 0},
      {"letters only", "abc", 0},
      {"zero", "0", 0},
      {"minus zero", "-0", 0},
      {"lone minus", "-", 0},
      {"lone plus", "+", 0},
      {"white space only", "  \t", 0},
      {"two signs", "+-60", 0},
      {"space after the sign", "- 60", 0},
      {"letters before digits", "x60", 0},
      {"full-width digits (CP932)", "\x82\x54\x82\x4f", 0},
      {"bytes above 0x7f", "\xff\xa0" "60", 0},
      {"non-breaking space is no white space", "\xa0" "60", 0},
      {"upper limit", "200000", 200000},
      {"one above", "200001", 200001},
      {"largest 32-bit", "2147483647", kSaturated},
      {"2^31", "2147483648", kSaturated},
      {"-2^31", "-2147483648", kSaturated},
      {"2^32 + 60, which 32-bit arithmetic wraps to 60", "4294967356", kSaturated},
      {"2^64 + 60, which 64-bit arithmetic wraps to 60", "18446744073709551676", kSaturated},
      {"a thousand digits", "9" + std::string(999, '7'), kSaturated},
      {"a thousand leading zeros", std::string(1000, '0') + "60", 60},
      {"a thousand spaces", std::string(1000, ' ') + "-60", 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sign is dropped before the range matters: -2^31 has the magnitude 2^31, one more than
    // int32_t holds, so it saturates too.
    EXPECT_EQ(convertCountText(c.text), c.count);
  }
}

TEST(CountText, KeepsAtMost78BytesUpToTheFirstZeroByte) {
  struct Case {
    const char* name;
    std::string boxText;
    std::string countText;
  };
  // A cut can change the number: 77 zeros and "60" are 79 bytes, and the 78 kept end in "6", which
  // reads as 6. The rows with a zero byte pass their length (5 and 3), since std::string would
  // otherwise stop at that byte and the row would test nothing beyond it.
  const Case cases[] = {
      {"short", "60", "60"},
      {"empty", "", ""},
      {"exactly 78", std::string(76, '0') + "60", std::string(76, '0') + "60"},
      {"79 loses its last byte", std::string(77, '0') + "60", std::string(77, '0') + "6"},
      {"78 spaces then 60", std::string(78, ' ') + "60", std::string(78, ' ')},
      {"far longer", std::string(1000, '7'), std::string(78, '7')},
      {"zero byte ends it", std::string("60\0" "99", 5), "60"},
      {"zero byte first", std::string("\0" "60", 3), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cutCountText(c.boxText), c.countText);
  }
}

}  // namespace
