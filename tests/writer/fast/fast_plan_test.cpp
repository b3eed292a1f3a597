#include "writer/fast/fast_plan.h"

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

#include "support/plan_for.h"

namespace {

TEST(FastPlanTest, RadicesAreEightsFoursAndPrimesSmallestFirst) {
  struct Case {
    int32_t n;
    std::vector<int32_t> radices;
  } const kCases[] = {
      {512, {4, 4, 4, 8}},     {2048, {4, 8, 8, 8}},   {1024, {4, 4, 8, 8}},
      {8, {8}},                {64, {4, 4, 4}},
      {500, {4, 5, 5, 5}},     {15015, {3, 5, 7, 11, 13}}, {2, {2}},
      {32771, {32771}},        {646, {2, 17, 19}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(fastRadices(c.n), c.radices);
  }
}

// Each stage splits what the one before left: strides grow by the radices,
// every stage covers the whole length, and the stages' twiddle rows (r-1 of
// span entries each, read by twiddler from fftStages) tile the table without
// a gap or an overlap, the chirps' stages after the main ones.
TEST(FastPlanTest, StagesSplitTheLengthAndTileTheTwiddleTable) {
  for (int32_t n : {1000, 1024, 2 * 3 * 5 * 7 * 11, 2 * 101 * 103, 65542}) {
    SCOPED_TRACE(n);
    const FastPlan fast = buildFastPlan(planFor(n));
    std::vector<std::pair<int32_t, int32_t>> ranges;
    const auto walk = [&](const std::vector<FastStage>& stages, int32_t length) {
      int32_t stride = 1;
      for (const FastStage& s : stages) {
        EXPECT_EQ(s.stride, stride);
        EXPECT_EQ(s.length * s.stride, length);
        EXPECT_EQ(s.span * s.radix, s.length);
        if (s.span > 1) ranges.emplace_back(s.twiddleOffset, (s.radix - 1) * s.span);
        stride *= s.radix;
      }
      EXPECT_EQ(stride, length);
    };
    walk(fast.stages, fast.length);
    for (const ChirpPlan& chirp : fast.chirps) walk(chirp.stages, chirp.length);
    std::sort(ranges.begin(), ranges.end());
    int32_t next = 0;
    for (const auto& [offset, count] : ranges) {
      EXPECT_EQ(offset, next);
      next = offset + count;
    }
    EXPECT_EQ(fast.twiddleCount, next);
  }
}

TEST(FastPlanTest, LargePrimesGoThroughOneChirpEach) {
  const FastPlan fast = buildFastPlan(planFor(2 * 101 * 103));
  ASSERT_EQ(fast.chirps.size(), 2u);
  EXPECT_EQ(fast.chirps[0].prime, 101);
  EXPECT_EQ(fast.chirps[1].prime, 103);
  EXPECT_EQ(fast.chirps[0].length, 256);
  EXPECT_GE(fast.chirpStride, 256);

  const FastPlan large = buildFastPlan(planFor(65542));
  ASSERT_EQ(large.chirps.size(), 1u);
  EXPECT_EQ(large.stages.size(), 1u);
  EXPECT_EQ(large.stages[0].chirp, 0);
  EXPECT_EQ(buildFastPlan(planFor(646)).chirps.size(), 0u);  // 17 and 19 are codelets
}

// The four work arrays (and a chirp's four) of 8 KiB at most live on the
// stack: 432 = 2*216 is the largest even count without a chirp.
TEST(FastPlanTest, WorkArraysOnTheStackUpTo8KiB) {
  const FastPlan largest = buildFastPlan(planFor(432));
  EXPECT_TRUE(largest.onStack);
  EXPECT_EQ(largest.workBytes, 8192 + kWorkAlignment);  // and the slack of the alignment
  EXPECT_FALSE(buildFastPlan(planFor(436)).onStack);
  EXPECT_FALSE(buildFastPlan(planFor(8192)).onStack);
  const FastPlan chirp = buildFastPlan(planFor(58));
  ASSERT_EQ(chirp.chirps.size(), 1u);
  EXPECT_TRUE(chirp.onStack);
  EXPECT_GE(chirp.workBytes, static_cast<int32_t>(4 * sizeof(double)) * (29 + chirp.chirps[0].length));
}

bool withoutPrimesAbove5(int32_t m) {
  for (int32_t d : {2, 3, 5})
    while (m % d == 0) m /= d;
  return m == 1;
}

// At least 2p-1, up to 4p, without prime factors above 5, for every prime
// the fast files can meet; and the cheaper of the candidates where that is
// not the smallest: 3^10 = 59049 would do for 29401, but its ten stages of
// three cost more (and round more) than the six of 2^16.
TEST(FastPlanTest, ChirpLengths) {
  for (int32_t p : {23, 29, 101, 683, 1009, 29401, 32771, 65537, 99991}) {
    SCOPED_TRACE(p);
    const int32_t m = chirpLength(p);
    EXPECT_GE(m, 2 * p - 1);
    EXPECT_LE(m, 4 * p);
    EXPECT_TRUE(withoutPrimesAbove5(m)) << m;
  }
  struct Case {
    int32_t prime, length;
  } const kCases[] = {{23, 48}, {101, 256}, {683, 1536}, {29401, 65536}, {32771, 73728},
                      {99991, 204800}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.prime);
    EXPECT_EQ(chirpLength(c.prime), c.length);
  }
}

}  // namespace
