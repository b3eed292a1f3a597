#pragma once
// A whole generated file: header, forward and inverse transform, as text.

#include <string>

#include "plan/transform_plan.h"
#include "writer/output_file.h"

/// Which file: the classic one, or the fast style with the same interface.
enum class OutputStyle { kClassic, kFast };

/// Writes the file of the style into file (the classic file's three sections
/// in order), stopping at the first section that fails; false then.
bool emitSourceFile(OutputFile& file, const TransformPlan& plan,
                    OutputStyle style = OutputStyle::kClassic);

/// The bytes emitSourceFile writes, built in memory.
std::string sourceFileText(const TransformPlan& plan, OutputStyle style = OutputStyle::kClassic);

/// "FFT" + N + ".cpp".
std::string sourceFileName(const TransformPlan& plan);
