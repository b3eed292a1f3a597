#pragma once
// The fast style's whole FFT<N>.cpp: the classic file's interface, the work
// done by Stockham stages of generated codelets over split real and
// imaginary arrays, the tables filled once by twiddler.

#include <string>

#include "plan/transform_plan.h"
#include "writer/output_file.h"

/// Writes the whole fast file for plan into file.
void emitFastSourceFile(OutputFile& file, const TransformPlan& plan);

/// The bytes emitFastSourceFile writes, built in memory.
std::string fastSourceFileText(const TransformPlan& plan);
