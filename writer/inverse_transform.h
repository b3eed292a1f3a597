#pragma once
// The third section of the generated file: the inverse transform IFFT<N>.

#include <string>

#include "plan/transform_plan.h"
#include "writer/output_file.h"

/// Writes the inverse transform function into file.
void emitInverseTransform(OutputFile& file, const TransformPlan& plan);

/// Appends the inverse transform to the file name; true when the whole
/// section reached the file.
bool writeInverseTransform(const std::string& name, const TransformPlan& plan);
