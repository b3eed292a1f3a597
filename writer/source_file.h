#pragma once
// A whole generated file: header, forward and inverse transform.

#include <string>

#include "plan/transform_plan.h"

/// Runs the three section writers on name in order and stops at the first
/// that fails (it has told the user); true when the whole file was written.
bool writeSourceFile(const std::string& name, const TransformPlan& plan);

/// The bytes writeSourceFile puts on disk, built in memory.
std::string sourceFileText(const TransformPlan& plan);

/// "FFT" + N + ".cpp".
std::string sourceFileName(const TransformPlan& plan);
