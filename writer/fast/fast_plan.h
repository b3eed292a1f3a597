#pragma once
// The layout of a fast transform: a complex transform of length N/2 (even N,
// real samples packed in pairs) or N (odd N) as Stockham stages, smallest
// radix first, and the tables that twiddler fills.

#include <cstdint>
#include <vector>

#include "plan/transform_plan.h"

/// The largest prime radix written as a straight-line codelet; larger prime
/// factors go through the generic stage.
inline constexpr int32_t kLargestCodeletPrime = 13;

struct FastStage {
  int32_t radix = 0;          // r
  int32_t length = 0;         // L: the length of the sub-transforms it splits
  int32_t span = 0;           // m = L / r: twiddle rows
  int32_t stride = 0;         // S = n / L: sub-transforms side by side
  int32_t twiddleOffset = 0;  // first of its (r-1)*m entries in the table
  bool generic = false;       // a loop over a table of roots, not a codelet
};

struct FastPlan {
  int32_t pointCount = 0;     // N
  bool packed = false;        // N even: complex transform of N/2 points
  int32_t length = 0;         // n, the complex transform's length
  std::vector<FastStage> stages;
  int32_t twiddleCount = 0;   // entries of the stage twiddle table
  int32_t arrayStride = 0;    // distance between the four work arrays
  bool onStack = false;       // work arrays on the stack, else one malloc
};

/// The stages and tables for plan's point count.
FastPlan buildFastPlan(const TransformPlan& plan);

/// The radices of n, in stage order.
std::vector<int32_t> fastRadices(int32_t n);
