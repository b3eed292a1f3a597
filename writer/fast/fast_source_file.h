#pragma once
// The fast style's whole FFT<N>.cpp: the classic file's interface, the work
// done by Stockham stages of generated codelets over split real and
// imaginary arrays, the tables made by the first call that needs them.

#include <cstdint>
#include <string>
#include <vector>

#include "plan/transform_plan.h"
#include "writer/output_file.h"

/// Writes the whole fast file for plan into file (sourceFileText gives its
/// bytes in memory).
void emitFastSourceFile(OutputFile& file, const TransformPlan& plan);

/// Writes the whole CFFT<N>.cpp for plan's count: CFFT<N> and ICFFT<N>, the
/// transforms of N complex values, with the fast file's tables and stages.
void emitFastComplexSourceFile(OutputFile& file, const TransformPlan& plan);

/// Writes the whole CFFT<N>f.cpp for plan's count: CFFT<N>f and ICFFT<N>f,
/// CFFT<N>'s transforms on COMPLEXF, with the float file's tables and path.
void emitFastComplexFloatSourceFile(OutputFile& file, const TransformPlan& plan);

/// Writes the whole FFT<N>f.cpp for plan's count: FFT<N>f and IFFT<N>f, the
/// real transform in floats, its tables made in doubles.
void emitFastFloatSourceFile(OutputFile& file, const TransformPlan& plan);

/// The bytes of the fast file with the given radices of the complex
/// transform, in stage order (see buildFastPlan): for measuring plans
/// against each other.
std::string fastSourceFileText(const TransformPlan& plan, const std::vector<int32_t>& radices);

/// The same of the float file, FFT<N>f.cpp.
std::string fastFloatSourceFileText(const TransformPlan& plan, const std::vector<int32_t>& radices);
