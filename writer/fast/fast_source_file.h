#pragma once
// The fast style's whole FFT<N>.cpp: the classic file's interface, the work
// done by Stockham stages of generated codelets over split real and
// imaginary arrays, the tables filled once by twiddler.

#include <cstdint>
#include <string>
#include <vector>

#include "plan/transform_plan.h"
#include "writer/output_file.h"

/// Writes the whole fast file for plan into file.
void emitFastSourceFile(OutputFile& file, const TransformPlan& plan);

/// The bytes emitFastSourceFile writes, built in memory.
std::string fastSourceFileText(const TransformPlan& plan);

/// The same with the given radices of the complex transform, in stage order
/// (see buildFastPlan): for measuring plans against each other.
std::string fastSourceFileText(const TransformPlan& plan, const std::vector<int32_t>& radices);
