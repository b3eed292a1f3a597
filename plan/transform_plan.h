#pragma once
// The plan of one transform: the prime factors of the point count and the
// per-stage tables from which the writers lay out the generated stages.

#include <cstdint>
#include <string>
#include <vector>

/// Smallest and largest point count the tool accepts.
inline constexpr int32_t kMinPointCount = 50;
inline constexpr int32_t kMaxPointCount = 200000;

struct TransformPlan {
  int32_t pointCount = 0;            // N
  int32_t factorCount = 0;           // M, the number of stages
  std::vector<int32_t> factors;      // ascending, with repetition
  std::vector<int32_t> radix;        // radix[1..M], descending; radix[0] unused
  std::vector<int32_t> headProduct;  // by stage: radix[1] * ... * radix[h]
  std::vector<int32_t> tailProduct;  // by stage: radix[h+2] * ... * radix[M]
  std::vector<std::string> headProductText;  // "%d" of headProduct
  std::vector<std::string> tailProductText;  // "%d" of tailProduct
};

/// The prime factors of n, smallest first, by trial division: a prime n (or
/// one below 4) yields no factor and the result 0, which is how callers
/// recognise a prime.
int factorize(int32_t n, std::vector<int32_t>& factors);

/// Sets factorCount and fills radix[1..count] from plan.factors, largest first.
void loadRadixTable(TransformPlan& plan, int count);

/// Fills the head and tail products of every stage and their decimal texts.
void computeProductTables(TransformPlan& plan);

/// Fills the whole plan for n as the generate command does; false for a prime.
bool buildTransformPlan(TransformPlan& plan, int32_t n);

/// The largest twiddle index stage h forms: (radix[h+1]-1)*(N-tailProduct[h]).
int64_t largestTwiddleIndex(const TransformPlan& plan, int h);

/// Whether stage h's twiddle index can run past the N entries of the cache.
bool stageNeedsWrap(const TransformPlan& plan, int h);
bool anyStageNeedsWrap(const TransformPlan& plan);

/// Whether some stage's twiddle index exceeds a 32-bit long, so the generated
/// code must form it in long long.
bool needsWideTwiddleIndex(const TransformPlan& plan);
