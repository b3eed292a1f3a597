#pragma once
// A whole generated file: header, forward and inverse transform, as text.

#include <string>

#include "plan/transform_plan.h"
#include "writer/output_file.h"

/// Which file: the classic one, the fast style with the same interface, the
/// fast style's transform of complex data (CFFT<N>.cpp), its real transform
/// in floats (FFT<N>f.cpp), or its transform of complex data in floats
/// (CFFT<N>f.cpp).
enum class OutputStyle { kClassic, kFast, kFastComplex, kFastFloat, kFastComplexFloat };

/// Whether the style is one of the fast file's, which take any count from 2.
inline bool isFastStyle(OutputStyle style) { return style != OutputStyle::kClassic; }

/// Writes the file of the style into file (the classic file's three sections
/// in order), stopping at the first section that fails; false then.
bool emitSourceFile(OutputFile& file, const TransformPlan& plan,
                    OutputStyle style = OutputStyle::kClassic);

/// The bytes emitSourceFile writes, built in memory.
std::string sourceFileText(const TransformPlan& plan, OutputStyle style = OutputStyle::kClassic);

/// "FFT" + N + ".cpp" ("CFFT" for complex data, "f.cpp" for floats).
std::string sourceFileName(const TransformPlan& plan, OutputStyle style = OutputStyle::kClassic);
