/*
 * Checks the transform plan against worked tables, on single counts chosen for an edge, and across
 * the whole accepted range. A count's ascending prime factors are used in reverse as stage
 * radices, so stage 0 gets the largest prime; a stage's head and tail products multiply the
 * radices before and after it. Small helpers gather per-stage answers into vectors, so one
 * comparison covers all stages. The range test fills its plan step by step from a sieve instead of
 * calling `buildTransformPlan`.
 */
#include "plan/transform_plan.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "support/plan_for.h"

namespace {

// Stage h keeps its radix at `radix[h + 1]`, so entry 0 is dropped to line up with the other
// per-stage tables. The radix table must be filled, since `begin() + 1` steps over an entry.
std::vector<int32_t> stageRadices(const TransformPlan& plan) {
  return std::vector<int32_t>(plan.radix.begin() + 1, plan.radix.end());
}

std::vector<int64_t> largestIndices(const TransformPlan& plan) {
  std::vector<int64_t> result;
  for (int h = 0; h < plan.factorCount; ++h) result.push_back(largestTwiddleIndex(plan, h));
  return result;
}

std::vector<bool> wraps(const TransformPlan& plan) {
  std::vector<bool> result;
  for (int h = 0; h < plan.factorCount; ++h) result.push_back(stageNeedsWrap(plan, h));
  return result;
}

std::vector<std::string> texts(const std::vector<int32_t>& values) {
  std::vector<std::string> result;
  for (int32_t v : values) result.push_back(std::to_string(v));
  return result;
}

struct WorkedPlan {
  int32_t n;
  std::vector<int32_t> factors;
  std::vector<int32_t> head;
  std::vector<int32_t> tail;
  std::vector<int64_t> largest;
  std::vector<bool> wrap;
};

// Defined ahead of `kWorkedPlans` because namespace-scope objects in one file are initialized in
// order, and the 131072 row copies it.
const std::vector<bool> kNoWrap17(17, false);

// `factors` ascends; the other lists run by stage, largest radix first. Each largest index equals
// (radix - 1) * (n - tail): for 50, stage 0 gives 4 * (50 - 10) = 160, stage 1 gives 4 * (50 - 2)
// = 192 and stage 2 gives 1 * (50 - 1) = 49. A stage wraps when that index passes n - 1, so here
// the first two do. Stage 0 of 65542 and of 199982 exceeds the signed 32-bit limit, 2147483647.
const WorkedPlan kWorkedPlans[] = {
    {50, {2, 5, 5}, {1, 5, 25}, {10, 2, 1}, {160, 192, 49}, {true, true, false}},
    {60, {2, 2, 3, 5}, {1, 5, 15, 30}, {12, 4, 2, 1}, {192, 112, 58, 59},
     {true, true, false, false}},
    {64, {2, 2, 2, 2, 2, 2}, {1, 2, 4, 8, 16, 32}, {32, 16, 8, 4, 2, 1},
     {32, 48, 56, 60, 62, 63}, std::vector<bool>(6, false)},
    {75, {3, 5, 5}, {1, 5, 25}, {15, 3, 1}, {240, 288, 148}, {true, true, true}},
    {1000, {2, 2, 2, 5, 5, 5}, {1, 5, 25, 125, 250, 500}, {200, 40, 8, 4, 2, 1},
     {3200, 3840, 3968, 996, 998, 999}, {true, true, true, false, false, false}},
    {200000, {2, 2, 2, 2, 2, 2, 5, 5, 5, 5, 5},
     {1, 5, 25, 125, 625, 3125, 6250, 12500, 25000, 50000, 100000},
     {40000, 8000, 1600, 320, 64, 32, 16, 8, 4, 2, 1},
     {640000, 768000, 793600, 798720, 799744, 199968, 199984, 199992, 199996, 199998, 199999},
     {true, true, true, true, true, false, false, false, false, false, false}},
    {65542, {2, 32771}, {1, 32771}, {2, 1}, {2147745800, 65541}, {true, false}},
    {199982, {2, 99991}, {1, 99991}, {2, 1}, {19996000200, 199981}, {true, false}},
    {131072, std::vector<int32_t>(17, 2),
     {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768, 65536},
     {65536, 32768, 16384, 8192, 4096, 2048, 1024, 512, 256, 128, 64, 32, 16, 8, 4, 2, 1},
     {65536, 98304, 114688, 122880, 126976, 129024, 130048, 130560, 130816, 130944, 131008,
      131040, 131056, 131064, 131068, 131070, 131071},
     kNoWrap17},
};

TEST(TransformPlan, WorkedValues) {
  for (const WorkedPlan& expected : kWorkedPlans) {
    SCOPED_TRACE(expected.n);
    const TransformPlan plan = planFor(expected.n);
    EXPECT_EQ(plan.pointCount, expected.n);
    EXPECT_EQ(plan.factors, expected.factors);
    EXPECT_EQ(plan.factorCount, static_cast<int>(expected.factors.size()));
    EXPECT_EQ(stageRadices(plan), std::vector<int32_t>(expected.factors.rbegin(), expected.factors.rend()));
    EXPECT_EQ(plan.headProduct, expected.head);
    EXPECT_EQ(plan.tailProduct, expected.tail);
    EXPECT_EQ(plan.headProductText, texts(expected.head));
    EXPECT_EQ(plan.tailProductText, texts(expected.tail));
    EXPECT_EQ(largestIndices(plan), expected.largest);
    EXPECT_EQ(wraps(plan), expected.wrap);
  }
}

// 196608 is 3 * 2^16, so the 3 comes first with a tail of 65536 and a largest index of 2 * (196608
// - 65536) = 262144, past n. The sixteen radix-2 stages peak at n - tail, below n.
TEST(TransformPlan, OnlyStageZeroOf196608Wraps) {
  const TransformPlan plan = planFor(196608);
  ASSERT_EQ(plan.factorCount, 17);
  EXPECT_EQ(plan.radix[1], 3);
  EXPECT_EQ(plan.tailProduct[0], 65536);
  std::vector<bool> expected(17, false);
  expected[0] = true;
  EXPECT_EQ(wraps(plan), expected);
  EXPECT_TRUE(anyStageNeedsWrap(plan));
}

TEST(TransformPlan, SixDigitHeadTextOf200000) {
  const TransformPlan plan = planFor(200000);
  EXPECT_EQ(plan.headProductText[10], "100000");
  EXPECT_EQ(plan.tailProductText[10], "1");
}

TEST(TransformPlan, PrimesYieldNoFactors) {
  for (int32_t prime : {53, 65537, 199999}) {
    SCOPED_TRACE(prime);
    std::vector<int32_t> factors = {7, 7};  // whatever an earlier count left
    EXPECT_EQ(factorize(prime, factors), 0);
    EXPECT_TRUE(factors.empty());
    TransformPlan plan;
    EXPECT_FALSE(buildTransformPlan(plan, prime));
    EXPECT_EQ(plan.pointCount, prime);
  }
}

TEST(TransformPlan, ReusedPlanIsRewrittenWhole) {
  // 131072 fills 17 stages and 51 only 2, so entries left from the first build would make the
  // compared vectors too long.
  TransformPlan plan = planFor(131072);
  ASSERT_TRUE(buildTransformPlan(plan, 51));
  EXPECT_EQ(plan.factorCount, 2);
  EXPECT_EQ(stageRadices(plan), (std::vector<int32_t>{17, 3}));
  EXPECT_EQ(plan.headProductText, (std::vector<std::string>{"1", "17"}));
  EXPECT_EQ(plan.tailProductText, (std::vector<std::string>{"3", "1"}));
}

// Over the whole accepted range, with factors from a sieve (the literal trial
// division over every count is the writer walk's business) fed through the
// plan's own tables and tests.
TEST(TransformPlan, WholeRangeFacts) {
  std::vector<int32_t> smallestFactor(kMaxPointCount + 1, 0);
  // Walking upward and writing only empty entries leaves each number with its smallest prime
  // divisor; a prime ends up holding itself.
  for (int32_t p = 2; p <= kMaxPointCount; ++p)
    if (smallestFactor[p] == 0)
      for (int32_t q = p; q <= kMaxPointCount; q += p)
        if (smallestFactor[q] == 0) smallestFactor[q] = p;

  int wideCount = 0;
  int32_t smallestWide = 0;
  int maxStages = 0;
  TransformPlan plan;
  for (int32_t n = kMinPointCount; n <= kMaxPointCount; ++n) {
    if (smallestFactor[n] == n) continue;  // prime
    plan.pointCount = n;
    plan.factors.clear();
    // Dividing out the smallest divisor each time yields ascending factors: 60 gives 2, 2, 3, 5.
    for (int32_t rest = n; rest > 1; rest /= smallestFactor[rest])
      plan.factors.push_back(smallestFactor[rest]);
    loadRadixTable(plan, static_cast<int>(plan.factors.size()));
    computeProductTables(plan);

    const bool powerOfTwo = (n & (n - 1)) == 0;
    ASSERT_EQ(anyStageNeedsWrap(plan), !powerOfTwo) << n;
    for (int h = 0; h < plan.factorCount; ++h) {
      ASSERT_EQ(int64_t{plan.headProduct[h]} * plan.radix[h + 1] * plan.tailProduct[h], n);
      // A radix-2 stage peaks at n - tail, below n. From radix 3 on, tail is at most n / radix, so
      // the peak is at least n * (radix - 1)^2 / radix, which is 4n / 3 for radix 3.
      ASSERT_EQ(stageNeedsWrap(plan, h), plan.radix[h + 1] >= 3) << n << " stage " << h;
      ASSERT_LE(plan.tailProductText[h].size(), 5u) << n;
      ASSERT_LE(plan.headProductText[h].size(), n == 200000 && h == 10 ? 6u : 5u) << n;
    }
    maxStages = std::max(maxStages, plan.factorCount);
    if (needsWideTwiddleIndex(plan)) {
      // Counts rise, so the first hit is the smallest.
      if (wideCount++ == 0) smallestWide = n;
    }
  }
  EXPECT_EQ(wideCount, 20364);
  EXPECT_EQ(smallestWide, 65542);
  EXPECT_EQ(maxStages, 17);
}

TEST(TransformPlan, FactorizeGivesAscendingPrimesWithRepetition) {
  const std::pair<int32_t, std::vector<int32_t>> kCases[] = {
      {4, {2, 2}},
      {51, {3, 17}},
      {60, {2, 2, 3, 5}},
      {196608, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3}},
      {199998, {2, 3, 3, 41, 271}},
  };
  for (const auto& [n, expected] : kCases) {
    SCOPED_TRACE(n);
    std::vector<int32_t> factors;
    EXPECT_EQ(factorize(n, factors), static_cast<int>(expected.size()));
    EXPECT_EQ(factors, expected);
  }
}

}  // namespace
