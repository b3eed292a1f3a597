#include "plan/transform_plan.h"

#include <cassert>
#include <cstdint>
#include <limits>

int factorize(int32_t n, std::vector<int32_t>& factors) {
  factors.clear();
  int32_t remainder = n;
  // Divisors up to the square root of what is left: a remainder above 1 then
  // is its last prime factor, unless it is n itself, which is then a prime
  // (and has no factors below itself). Trying every divisor below n instead
  // took most of a 200000's whole run.
  for (int32_t divisor = 2; divisor <= remainder / divisor;) {
    if (remainder % divisor == 0) {
      factors.push_back(divisor);
      remainder /= divisor;
    } else {
      ++divisor;
    }
  }
  if (remainder > 1 && remainder != n) factors.push_back(remainder);
  return static_cast<int>(factors.size());
}

void loadRadixTable(TransformPlan& plan, int count) {
  assert(count <= static_cast<int>(plan.factors.size()));
  plan.factorCount = count;
  plan.radix.assign(count + 1, 0);
  for (int i = 0; i < count; ++i) plan.radix[count - i] = plan.factors[i];
}

void computeProductTables(TransformPlan& plan) {
  const int m = plan.factorCount;
  plan.tailProduct.assign(m, 1);
  plan.headProduct.assign(m, 1);
  // For 60 the radices from 1 are 5, 3, 2, 2, giving tail products 12, 4, 2, 1 and head products
  // 1, 5, 15, 30.
  for (int h = m - 2; h >= 0; --h)
    plan.tailProduct[h] = plan.radix[h + 2] * plan.tailProduct[h + 1];
  for (int h = 1; h < m; ++h)
    plan.headProduct[h] = plan.headProduct[h - 1] * plan.radix[h];
  plan.tailProductText.assign(m, std::string());
  plan.headProductText.assign(m, std::string());
  for (int h = 0; h < m; ++h) {
    plan.tailProductText[h] = std::to_string(plan.tailProduct[h]);
    plan.headProductText[h] = std::to_string(plan.headProduct[h]);
  }
}

bool buildTransformPlan(TransformPlan& plan, int32_t n) {
  plan.pointCount = n;
  const int count = factorize(n, plan.factors);
  // On false only pointCount and factors are new; the tables still hold an earlier count's values
  // and must not be read.
  if (count == 0) return false;
  loadRadixTable(plan, count);
  computeProductTables(plan);
  return true;
}

int64_t largestTwiddleIndex(const TransformPlan& plan, int h) {
  assert(h >= 0 && h < plan.factorCount);
  // The largest digit sum, (radix[l+1]-1) * headProduct[l] over l <= h,
  // telescopes to radix[1]*...*radix[h+1] - 1, which is N / tailProduct[h] - 1.
  return int64_t{plan.radix[h + 1] - 1} * (plan.pointCount - plan.tailProduct[h]);
}

bool stageNeedsWrap(const TransformPlan& plan, int h) {
  return largestTwiddleIndex(plan, h) > plan.pointCount;
}

bool anyStageNeedsWrap(const TransformPlan& plan) {
  for (int h = 0; h < plan.factorCount; ++h)
    if (stageNeedsWrap(plan, h)) return true;
  return false;
}

// 199982 is 2 * 99991, so stage 0 reaches 99990 * 199980 = 19996000200, far past 32 bits.
bool needsWideTwiddleIndex(const TransformPlan& plan) {
  for (int h = 0; h < plan.factorCount; ++h)
    if (largestTwiddleIndex(plan, h) > std::numeric_limits<int32_t>::max())
      return true;
  return false;
}
