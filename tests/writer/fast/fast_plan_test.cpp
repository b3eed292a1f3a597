#include "writer/fast/fast_plan.h"

#include <gtest/gtest.h>

namespace {

TransformPlan planFor(int32_t n) {
  TransformPlan plan;
  EXPECT_TRUE(buildTransformPlan(plan, n));
  return plan;
}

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

TEST(FastPlanTest, StagesSplitTheLengthInTurn) {
  const FastPlan fast = buildFastPlan(planFor(1000));
  ASSERT_TRUE(fast.packed);
  EXPECT_EQ(fast.length, 500);
  int32_t stride = 1, offset = 0;
  for (const FastStage& s : fast.stages) {
    EXPECT_EQ(s.stride, stride);
    EXPECT_EQ(s.length * s.stride, 500);
    EXPECT_EQ(s.span * s.radix, s.length);
    EXPECT_EQ(s.twiddleOffset, offset);
    if (s.span > 1) offset += (s.radix - 1) * s.span;
    stride *= s.radix;
  }
  EXPECT_EQ(fast.twiddleCount, offset);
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

TEST(FastPlanTest, WorkArraysOnTheStackUpTo8192) {
  EXPECT_TRUE(buildFastPlan(planFor(8192)).onStack);
  EXPECT_FALSE(buildFastPlan(planFor(8194)).onStack);
}

// At least 2p-1, without prime factors above 5, and the cheaper of the
// candidates: 3^10 = 59049 would do for 29401, but its ten stages of three
// cost more (and round more) than the six of 2^16.
TEST(FastPlanTest, ChirpLengths) {
  struct Case {
    int32_t prime, length;
  } const kCases[] = {{23, 48}, {101, 256}, {683, 1536}, {29401, 65536}, {32771, 73728},
                      {99991, 204800}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.prime);
    EXPECT_EQ(chirpLength(c.prime), c.length);
    EXPECT_GE(c.length, 2 * c.prime - 1);
  }
}

}  // namespace
