#pragma once
// The second section of the generated file: the forward transform FFT<N>.

#include "plan/transform_plan.h"
#include "writer/output_file.h"

/// Writes the forward transform function into file.
void emitForwardTransform(OutputFile& file, const TransformPlan& plan);
