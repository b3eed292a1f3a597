#pragma once
// The complex transform of the fast file as C: Stockham stages of generated
// codelets over pairs of split work arrays, and the chirp convolution that
// stands in for a large prime radix.

#include <string>
#include <vector>

#include "plan/fast/fast_plan.h"
#include "writer/fast/c_builder.h"

/// Where a stage reads its input: split arrays re and im, the pairs of
/// doubles of the array re (re[2i] + i re[2i+1]), or the real array re.
struct Source {
  enum Kind { kSplit, kPairs, kReal } kind = kSplit;
  std::string re, im;
};

/// Two split arrays, real and imaginary parts.
struct Pair {
  std::string re, im;
};

// The work arrays are members of one struct, so that the compiler knows that
// a stage's loads and stores never overlap whatever the indices. Stages go
// back and forth between two pairs of arrays; a chirp convolution has two
// pairs of its own.
extern const Pair kWork[2];
extern const Pair kChirpWork[2];

Source arrays(const Pair& pair);

/// Where a last codelet stage (span 1) may store its outputs instead of a
/// work pair, so that no pass copies them there: the pairs of doubles of
/// array (array[2i] the imaginary part, array[2i+1] the real one), the
/// imaginary parts alone into the real array, or the COMPLEX array.
struct Output {
  enum Kind { kWork, kSwappedPairs, kSwappedReal, kComplex } kind = kWork;
  std::string array;
};

/// The stages from first into the pairs, stage h writing pair (start+h+1)%2,
/// or the last one into output where it is a codelet of span 1; returns the
/// pair that holds the result, or -1 where output does.
int emitStages(CBuilder& code, int depth, const FastPlan& fast,
               const std::vector<FastStage>& stages, const Pair* pairs, int start,
               const Source& first, const Output& output = {});
