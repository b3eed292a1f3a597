#pragma once
// The first section of the generated file: the title comment, includes, the
// COMPLEX type, the prototypes and twiddler, which fills the twiddle cache.

#include "plan/transform_plan.h"
#include "writer/output_file.h"

/// Writes the header section into file.
void emitHeaderSection(OutputFile& file, const TransformPlan& plan);
