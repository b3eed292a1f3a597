#pragma once
// The --plan report: what the writers would lay out for one count.

#include <string>

#include "plan/fast/fast_plan.h"
#include "plan/transform_plan.h"

/// The factors, and per stage the radix, head and tail products, the largest
/// twiddle index, whether it wraps and whether it needs more than 32 bits.
std::string formatPlan(const TransformPlan& plan);

/// The fast file's plan: the complex transform and what it is run on, its
/// stages in order (radix, length, span, stride and whether the vector path
/// runs the stage, and how), each chirp with its length and its own stages,
/// the vector widths the file carries and its work memory.
std::string formatFastPlan(const FastPlan& fast);
