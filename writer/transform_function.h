#pragma once
// The frame FFT<N> and IFFT<N> share: head, declarations, one loop nest per
// stage, the release of the work arrays. Each transform supplies the texts in
// which the two differ.

#include <span>
#include <string_view>

#include "plan/transform_plan.h"
#include "writer/output_file.h"

struct TransformTexts {
  std::string_view comment;         // the line above the function
  std::string_view headPrefix;      // "void FFT", then N
  std::string_view headParameters;  // the rest of the head line
  std::span<const std::string_view> declarations;  // after the N line
  std::span<const std::string_view> lastStageZeroing;  // clears pDestination
  // Accumulation lines by stage: the first, an odd one, an even one from 2
  // on, and the last, which writes pDestination.
  std::span<const std::string_view> firstAccumulation;
  std::span<const std::string_view> oddAccumulation;
  std::span<const std::string_view> evenAccumulation;
  std::span<const std::string_view> lastAccumulation;
  std::span<const std::string_view> afterStages;  // before the arrays are freed
};

/// Writes the whole function for plan with the given texts into file.
void emitTransformFunction(OutputFile& file, const TransformPlan& plan,
                           const TransformTexts& texts);
