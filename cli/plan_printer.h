#pragma once
// The --plan report: what the writers would lay out for one count.

#include <string>

#include "plan/transform_plan.h"

/// The factors, and per stage the radix, head and tail products, the largest
/// twiddle index, whether it wraps and whether it needs more than 32 bits.
std::string formatPlan(const TransformPlan& plan);
