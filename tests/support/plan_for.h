#pragma once
// The plan of a count that a test or a benchmark knows is not a prime.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "plan/transform_plan.h"

/// The plan of any count for the fast style, which takes primes: a prime
/// is its own only factor, as the generate command makes it.
inline TransformPlan fastPlanFor(int32_t n) {
  TransformPlan plan;
  if (!buildTransformPlan(plan, n)) {
    plan.factors = {n};
    loadRadixTable(plan, 1);
    computeProductTables(plan);
  }
  return plan;
}

/// Throws for a prime: a test reports it as its failure, a benchmark stops.
inline TransformPlan planFor(int32_t n) {
  TransformPlan plan;
  if (!buildTransformPlan(plan, n)) throw std::invalid_argument(std::to_string(n) + " is prime");
  return plan;
}
