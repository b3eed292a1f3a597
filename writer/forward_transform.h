#pragma once
// The second section of the generated file: the forward transform FFT<N>.

#include <string>

#include "plan/transform_plan.h"
#include "writer/output_file.h"

/// Writes the forward transform function into file.
void emitForwardTransform(OutputFile& file, const TransformPlan& plan);

/// Appends the forward transform to the file name; true when the whole
/// section reached the file.
bool writeForwardTransform(const std::string& name, const TransformPlan& plan);
