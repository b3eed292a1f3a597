#pragma once
// The complex transform of the fast file as C: Stockham stages of generated
// codelets over pairs of split work arrays, and the chirp convolution that
// stands in for a large prime radix, each stage printed as its description
// in the plan says.

#include <string>
#include <utility>

#include "plan/fast/fast_plan.h"
#include "writer/fast/c_builder.h"

/// Two split arrays, real and imaginary parts.
struct SplitArrays {
  std::string re, im;
};

// The work arrays are members of one struct, so that the compiler knows that
// a stage's loads and stores never overlap whatever the indices. Stages go
// back and forth between two pairs of split arrays; a chirp convolution has
// two pairs of its own.
extern const SplitArrays kWorkArrays[2];
extern const SplitArrays kChirpArrays[2];

/// Where a stage reads its input: split arrays re and im, the pairs of
/// doubles of the array re (re[2i] + i re[2i+1]), or the real array re.
struct Source {
  StageInput kind = StageInput::kSplit;
  std::string re, im;
  // Pairs only: read with real and imaginary parts exchanged, and each
  // multiplied by scale where it is not empty (the inverse of complex data).
  bool swapped = false;
  std::string scale;
  // Split arrays only: the elements from zerosFrom on (where it is not 0)
  // are zeros that a codelet whose inputs all lie there does not read (a
  // chirp's padding).
  long zerosFrom = 0;

  Source() = default;
  Source(StageInput kind_, std::string re_, std::string im_)
      : kind(kind_), re(std::move(re_)), im(std::move(im_)) {}
};

Source splitSource(const SplitArrays& arrays);

/// Where a last codelet stage (span 1) may store its outputs instead of the
/// work arrays, so that no pass copies them there: the pairs of doubles of
/// array (array[2i] the imaginary part, array[2i+1] the real one), the
/// imaginary parts alone into the real array, or the COMPLEX array; or the
/// work arrays still, each output times element i of the split table array
/// (arrayRe, arrayIm) with real and imaginary parts exchanged, so that no
/// pass multiplies them there (a convolution's product with its kernel).
struct Output {
  enum Kind { kWorkArrays, kSwappedPairs, kSwappedReal, kComplex, kExchangedProduct } kind = kWorkArrays;
  std::string array;
};

/// Whether a compact file runs stage s through its radix's shared function:
/// a twiddled stage across the sub-transforms after the first.
bool isSharedStage(const FastPlan& fast, const FastStage& s);

/// A compact file's shared stage functions on the builder's path, each
/// radix's once (see FastPlan::compact).
void emitSharedStages(CBuilder& code, const FastPlan& fast);

/// A compact file's functions of each chirp's and Rader's convolution on
/// the builder's path (its transform, its product and transform back), in
/// scalar code as a chirp's stage is (see FastPlan::compact).
void emitSharedConvolutions(CBuilder& code, const FastPlan& fast);

/// The plan's stages at depth 1, the first reading first and stage h writing
/// kWorkArrays[(h+1)%2], or the last one into output where it is a codelet of
/// span 1; returns the index of the work arrays that hold the result, or -1
/// where output does.
int emitTransform(CBuilder& code, const FastPlan& fast, const Source& first,
                  const Output& output = {});
