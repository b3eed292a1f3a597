/*
 * Derives the shape of one transform stage and how it runs in vectors. describeStage fills radix,
 * span and stride before calling vectorLanes, which reads all three. The lanes it picks then
 * decide how vectors counts for a given width.
 */
#include "plan/fast/fast_stage.h"

#include "plan/numbers.h"

namespace {

int64_t ceilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }

}  // namespace

bool isChirpRadix(int32_t r) { return r > kLargestCodeletPrime && isPrime(r); }

int64_t FastStage::vectors(int64_t width) const {
  switch (lanes) {
    case StageLanes::kScalar: return 0;
    // With stride 6, span 5 and width 4, each row takes two vectors, so the result is 10; a stride
    // of 6 under width 8 gives 0.
    case StageLanes::kContiguous: return stride >= width ? span * ceilDiv(stride, width) : 0;
    default: return span >= width ? ceilDiv(span, width) : 0;
  }
}

FastStage describeStage(int32_t n, FastInput input, int32_t S, int32_t r) {
  FastStage stage;
  stage.radix = r;
  stage.length = n / S;
  stage.span = stage.length / r;
  stage.stride = S;
  const int32_t m = stage.span;
  if (S == 1 && input == FastInput::kPairs) stage.input = StageInput::kPairs;
  if (S == 1 && input == FastInput::kReal) stage.input = StageInput::kReal;
  // The butterflies of a row run innermost where there are enough of them to
  // share the row's twiddles; else the rows do.
  stage.inner = S >= 4 || m == 1 ? StageLoop::kSubTransforms : StageLoop::kRows;
  if (isChirpRadix(r)) return stage;
  stage.lanes = vectorLanes(stage);
  return stage;
}

StageLanes vectorLanes(const FastStage& stage) {
  if (isChirpRadix(stage.radix)) return StageLanes::kScalar;
  if (stage.stride >= 4) return StageLanes::kContiguous;
  if (stage.stride == 1 && stage.span > 1)
    return isPowerOfTwo(stage.radix) ? StageLanes::kInterleaved : StageLanes::kScattered;
  return StageLanes::kScalar;
}
