#pragma once
// The third section of the generated file: the inverse transform IFFT<N>.

#include "plan/transform_plan.h"
#include "writer/output_file.h"

/// Writes the inverse transform function into file.
void emitInverseTransform(OutputFile& file, const TransformPlan& plan);
