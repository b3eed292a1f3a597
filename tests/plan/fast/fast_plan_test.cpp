#include "plan/fast/fast_plan.h"

#include <algorithm>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "support/plan_for.h"

namespace {

int64_t product(const std::vector<int32_t>& radices) {
  int64_t p = 1;
  for (int32_t r : radices) p *= r;
  return p;
}

bool isPrime(int32_t n) {
  for (int32_t d = 2; d <= n / d; ++d)
    if (n % d == 0) return false;
  return n > 1;
}

bool withoutPrimesAbove5(int32_t m) {
  for (int32_t d : {2, 3, 5})
    while (m % d == 0) m /= d;
  return m == 1;
}

// The lengths the three kinds of transform meet, the small ones all and the
// large ones sampled (the chirps' lengths have no prime factor above 5): the
// radices multiply to the length, each a codelet size or a prime for the
// chirp, and the chirps' stages come after all the codelets'.
TEST(FastPlanTest, RadicesMultiplyToTheLengthFromCodeletsAndChirpPrimes) {
  const std::vector<int32_t>& sizes = fastRadixSizes();
  std::vector<std::pair<int32_t, FastInput>> cases;
  for (int32_t n = 25; n <= 1000; ++n) cases.emplace_back(n, FastInput::kPairs);
  for (int32_t n = 51; n <= 1000; n += 2) cases.emplace_back(n, FastInput::kReal);
  for (int32_t n = 2; n <= 100000; ++n)
    if (withoutPrimesAbove5(n)) cases.emplace_back(n, FastInput::kChirp);
  for (int32_t n = 1001; n <= 100000; n += 4999) cases.emplace_back(n, FastInput::kPairs);
  for (int32_t n : {32768, 65536, 98304, 100000, 99991, 2 * 32771, 443 * 449, 3 * 65537,
                    2 * 3 * 33331, 4 * 5 * 9973, 6 * 101 * 103})
    cases.emplace_back(n, n % 2 ? FastInput::kReal : FastInput::kPairs);
  for (const auto& [n, input] : cases) {
    SCOPED_TRACE(n);
    const std::vector<int32_t> radices = fastRadices(n, input);
    EXPECT_EQ(product(radices), n);
    bool chirpSeen = false;
    for (int32_t r : radices) {
      const bool codelet = std::find(sizes.begin(), sizes.end(), r) != sizes.end();
      EXPECT_TRUE(codelet || (r > kLargestCodeletPrime && isPrime(r))) << r;
      EXPECT_FALSE(codelet && chirpSeen) << r;
      chirpSeen = chirpSeen || !codelet;
    }
  }
}

// The vector flavour leaves a stage scalar where 1 < S < 4: a length of
// radices 2, 3 and 5 always has an order without one (a first radix of at
// least 4), and from 100 points on it is the cheaper one too (below, a
// stride of 9 wastes 3 of its 12 lanes and 3*9 can win).
TEST(FastPlanTest, NoScalarStageInTheMiddleOfSmoothLengths) {
  for (int32_t n = 100; n <= 100000; ++n) {
    if (!withoutPrimesAbove5(n)) continue;
    SCOPED_TRACE(n);
    int64_t stride = 1;
    for (int32_t r : fastRadices(n)) {
      EXPECT_FALSE(stride > 1 && stride < 4);
      stride *= r;
    }
  }
}

// Every order of radix sizes whose product is n, up to a limit.
void orders(int32_t left, std::vector<int32_t>& prefix, std::vector<std::vector<int32_t>>& out) {
  if (left == 1) out.push_back(prefix);
  for (int32_t r : fastRadixSizes()) {
    if (left % r != 0 || out.size() > 100000) continue;
    prefix.push_back(r);
    orders(left / r, prefix, out);
    prefix.pop_back();
  }
}

// The search finds the cheapest order the model knows: none of all the
// orders of these lengths costs less (a chirp's among those with it last).
TEST(FastPlanTest, TheChosenOrderIsTheCheapestOfAll) {
  for (int32_t n : {30, 360, 500, 512, 1001, 1536, 4096, 15015, 23 * 8}) {
    for (FastInput input : {FastInput::kPairs, FastInput::kReal, FastInput::kChirp}) {
      SCOPED_TRACE(n);
      const int64_t chosen = planCost(planCostTerms(n, input, fastRadices(n, input)));
      std::vector<std::vector<int32_t>> all;
      std::vector<int32_t> prefix;
      if (n % 23 == 0) {
        // The chirp's prime as the last stage, after every order of the rest.
        orders(n / 23, prefix, all);
        for (auto& order : all) order.push_back(23);
      } else {
        orders(n, prefix, all);
      }
      ASSERT_FALSE(all.empty());
      int64_t cheapest = chosen;
      for (const auto& order : all) cheapest = std::min(cheapest, planCost(planCostTerms(n, input, order)));
      EXPECT_EQ(chosen, cheapest);
    }
  }
}

// A given order is kept as it is, composite radices and a chirp included.
TEST(FastPlanTest, GivenRadicesAreTheStages) {
  for (const std::vector<int32_t>& radices :
       {std::vector<int32_t>{5, 6}, {6, 5}, {2, 15}, {16, 32}}) {
    const int32_t n = static_cast<int32_t>(product(radices));
    const FastPlan fast = buildFastPlan(planFor(2 * n), radices);
    ASSERT_EQ(fast.stages.size(), radices.size());
    for (size_t i = 0; i < radices.size(); ++i) EXPECT_EQ(fast.stages[i].radix, radices[i]);
    EXPECT_TRUE(fast.chirps.empty());
  }
  const FastPlan chirp = buildFastPlan(planFor(2 * 4 * 101), {101, 4});
  ASSERT_EQ(chirp.chirps.size(), 1u);
  EXPECT_EQ(chirp.stages[0].chirp, 0);
  EXPECT_EQ(chirp.stages[1].chirp, -1);
}

// Each stage splits what the one before left: strides grow by the radices,
// every stage covers the whole length, and the stages' twiddle rows (r-1 of
// span entries each, read by twiddler from fftStages) tile the table without
// a gap or an overlap, the eight-wide path's own stages and the chirps'
// after the main ones.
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
    if (!fast.wideStages.empty()) walk(fast.wideStages, fast.length);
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
  const FastPlan fast = buildFastPlan(planFor(2 * 101 * 107));
  ASSERT_EQ(fast.chirps.size(), 2u);
  EXPECT_EQ(fast.chirps[0].prime, 101);
  EXPECT_EQ(fast.chirps[1].prime, 107);
  // 101 - 1 = 4*25 by Rader's algorithm, 107 - 1 = 2*53 by the chirp.
  EXPECT_EQ(fast.chirps[0].length, 100);
  EXPECT_EQ(fast.chirps[0].root, 2);
  EXPECT_EQ(fast.chirps[1].root, 0);
  EXPECT_EQ(fast.chirps[1].length, chirpLength(107));
  EXPECT_GE(fast.chirpStride, chirpLength(107));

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

// The counts only the fast styles take, and complex data: 2 is two real
// samples through one stage of 2 (one pair is no transform); a prime is one
// codelet up to 19, else one chirp; CFFT<N> is a transform of length N on
// pairs; a prime near 2^24 needs 1.6 GB of work memory, counted in 64 bits.
TEST(FastPlanTest, AnyCountAndComplexData) {
  struct Case {
    int32_t n;
    bool complexData;
    bool packed;
    int32_t length;
    size_t chirps;
  };
  const Case kCases[] = {
      {2, false, false, 2, 0},       {3, false, false, 3, 0},     {4, false, true, 2, 0},
      {19, false, false, 19, 0},     {53, false, false, 53, 1},   {262144, false, true, 131072, 0},
      {16777216, false, true, 8388608, 0},                          {2, true, false, 2, 0},
      {53, true, false, 53, 1},      {1024, true, false, 1024, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.n) + (c.complexData ? " complex" : ""));
    TransformPlan plan;
    plan.pointCount = c.n;
    const FastPlan fast = c.complexData ? buildComplexFastPlan(plan) : buildFastPlan(plan);
    EXPECT_EQ(fast.complexData, c.complexData);
    EXPECT_EQ(fast.packed, c.packed);
    EXPECT_EQ(fast.length, c.length);
    EXPECT_EQ(fast.chirps.size(), c.chirps);
    int64_t product = 1;
    for (const FastStage& s : fast.stages) product *= s.radix;
    EXPECT_EQ(product, c.length);
    // The first stage reads the pairs of doubles of complex data and of an
    // even count's samples.
    EXPECT_EQ(fast.stages.front().input,
              c.complexData || c.packed ? StageInput::kPairs : StageInput::kReal);
    EXPECT_STREQ(entryPrefix(fast), c.complexData ? "CFFT" : "FFT");
  }
  TransformPlan prime;
  prime.pointCount = 16777213;
  const FastPlan largest = buildFastPlan(prime);
  EXPECT_GT(largest.workBytes, int64_t{1} << 30);
  EXPECT_GE(largest.workBytes, 4 * int64_t{sizeof(double)} *
                                   (int64_t{16777213} + largest.chirps.at(0).length));
}

// At least 2p-1, up to 4p, without prime factors above 5, for every prime
// the fast files can meet; and not merely the smallest such length: 3^10 =
// 59049 would do for 29401, but its ten stages of three cost more (and round
// more) than a length of fewer, larger stages.
TEST(FastPlanTest, ChirpLengths) {
  for (int32_t p : {23, 29, 101, 683, 1009, 29401, 32771, 65537, 99991}) {
    SCOPED_TRACE(p);
    const int32_t m = chirpLength(p);
    EXPECT_GE(m, 2 * p - 1);
    EXPECT_LE(m, 4 * p);
    EXPECT_TRUE(withoutPrimesAbove5(m)) << m;
  }
  EXPECT_NE(chirpLength(29401), 59049);
  EXPECT_GT(fastRadices(chirpLength(29401), FastInput::kChirp).size(), 0u);
  EXPECT_LT(fastRadices(chirpLength(29401), FastInput::kChirp).size(), 10u);
}

// Rader's algorithm where p-1 has no prime factor above 19, the codelets'
// largest (its convolution of p-1 points, with no padding, costs the model
// less than the chirp's of twice as many): the smallest primitive root, the
// convolution's transform of p-1, of 11 at 23 = 2*11+1, 17 at 103 =
// 2*3*17+1, 7 at 1009, 449 and 30241 = 2^5*3^3*5*7+1. Else the chirp: 47 - 1
// = 2*23, 1033 - 1 = 8*3*43, 33331 - 1 = 2*3*5*11*101.
TEST(FastPlanTest, RaderWherePMinusOneIsSmooth) {
  const struct {
    int32_t p;
    int32_t root;  // 0: the chirp
  } kCases[] = {{23, 5},    {31, 3},   {37, 2},   {47, 0},     {101, 2},    {103, 5},
                {257, 3},   {449, 3},  {1009, 11}, {1033, 0},  {30241, 11}, {33331, 0},
                {65537, 3}, {40961, 3}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.p);
    EXPECT_EQ(raderRoot(c.p), c.root);
    TransformPlan plan;
    plan.pointCount = c.p;
    const FastPlan fast = buildFastPlan(plan);
    ASSERT_EQ(fast.chirps.size(), 1u);
    EXPECT_EQ(fast.chirps[0].root, c.root);
    if (c.root == 0) {
      EXPECT_EQ(fast.chirps[0].length, chirpLength(c.p));
      continue;
    }
    // A primitive root: its powers g^1 .. g^(p-2) are never 1.
    int64_t power = 1;
    for (int32_t k = 1; k < c.p - 1; ++k) {
      power = power * c.root % c.p;
      ASSERT_NE(power, 1) << k;
    }
    EXPECT_EQ(fast.chirps[0].length, c.p - 1);
    int64_t product = 1;
    for (const FastStage& s : fast.chirps[0].stages) product *= s.radix;
    EXPECT_EQ(product, c.p - 1);
  }
}

// A plan as text: the radices of the complex length in stage order, those
// of the eight-wide path where it has its own, and for each chirp its
// prime, its length and that length's radices.
std::string planText(const FastPlan& fast) {
  std::string text;
  const auto radices = [&](const std::vector<FastStage>& stages) {
    for (size_t i = 0; i < stages.size(); ++i)
      text += (i == 0 ? "" : "*") + std::to_string(stages[i].radix);
  };
  radices(fast.stages);
  if (!fast.wideStages.empty()) {
    text += "; 8 wide: ";
    radices(fast.wideStages);
  }
  for (const ChirpPlan& chirp : fast.chirps) {
    text += "; " + std::to_string(chirp.prime) + (chirp.root != 0 ? " by Rader " : " by ") +
            std::to_string(chirp.length) + " = ";
    radices(chirp.stages);
  }
  return text;
}

// The plans the model picks for the counts of the benchmarks
// (bench/counts.txt), pinned, with the eight-wide path's own where it has
// one, so that a change of the weights or the terms of any path's model
// that changes one is seen here, and the benchmark is run again for it.
TEST(FastPlanTest, TheBenchmarksCountsKeepTheirPlans) {
  const struct {
    int32_t n;
    const char* plan;
  } kPinned[] = {
      {60, "2*15"},
      {64, "4*8"},
      {1000, "4*5*5*5"},
      {1024, "4*4*4*8; 8 wide: 8*4*16"},
      {2018, "1009; 1009 by Rader 1008 = 4*6*6*7"},
      {4096, "4*8*8*8; 8 wide: 8*16*16"},
      {30030, "11*5*7*3*13"},
      {65536, "8*8*8*8*8"},
      {65542, "32771; 32771 by 69120 = 8*5*6*6*6*8"},
      {131072, "4*4*8*8*8*8"},
      {196608, "4*6*8*8*8*8"},
      {196611, "3*65537; 65537 by Rader 65536 = 4*4*8*8*8*8"},
      {198907, "443*449; 443 by Rader 442 = 13*2*17; 449 by Rader 448 = 4*4*4*7"},
      {199460, "10*9973; 9973 by 20480 = 8*5*8*8*8"},
      {199982, "99991; 99991 by 200000 = 8*5*5*5*5*5*8"},
      {199986, "3*33331; 33331 by 69120 = 8*5*6*6*6*8"},
      {200000, "4*5*5*5*5*5*8"},
  };
  for (const auto& pinned : kPinned) {
    SCOPED_TRACE(pinned.n);
    EXPECT_EQ(planText(buildFastPlan(planFor(pinned.n))), pinned.plan)
        << "a new plan: measure it (bench/README.md) before pinning it here";
  }
}

// A file goes compact where its codelets would print more than
// kLargestPrintedOperations: the counts of three or more stages of 17 and
// 19 in every style, not the smooth counts, the primes or the largest
// count, whose stages are small.
TEST(FastPlanTest, CompactWhereTheCodeletsWouldPrintTooMuch) {
  enum Style { kReal, kComplex, kFloat };
  const struct {
    const char* name;
    int32_t n;
    Style style;
    bool compact;
  } kCases[] = {
      {"2*19^3", 13718, kReal, true},         {"5*19^3 on real samples", 34295, kReal, true},
      {"19^4 on real samples", 130321, kReal, true}, {"2*19^4", 260642, kReal, true},
      {"2*19^5", 4952198, kReal, true},       {"complex 17^2*19", 5491, kComplex, true},
      {"complex 19^4", 130321, kComplex, true}, {"float 2*19^4", 260642, kFloat, true},
      {"float 2*19^3", 13718, kFloat, true},  {"float 4096", 4096, kFloat, false},
      {"2*17*19", 646, kReal, false},
      {"4096", 4096, kReal, false},           {"200000", 200000, kReal, false},
      {"2^24", 16777216, kReal, false},       {"complex 2^24", 16777216, kComplex, false},
      {"the prime 1000003", 1000003, kReal, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const TransformPlan plan = fastPlanFor(c.n);
    const FastPlan fast = c.style == kComplex ? buildComplexFastPlan(plan)
                          : c.style == kFloat ? buildFloatFastPlan(plan)
                                              : buildFastPlan(plan);
    EXPECT_EQ(fast.compact, c.compact);
  }
}

}  // namespace
