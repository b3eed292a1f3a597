#pragma once
// One stage of the fast file's complex transform, described once from its
// radix, the product of the radices before it and what the transform runs
// on: what the cost model weighs and the writer prints.

#include <cstdint>

/// The largest prime radix written as a straight-line codelet; a larger prime
/// factor goes through a convolution by the chirp z-transform. Measured: a
/// codelet of 17 or 19 is three times faster than the convolution, and one of
/// 23 makes the largest files (2*5*23^3) compile in 6 s at -O2 instead of 3.4.
inline constexpr int32_t kLargestCodeletPrime = 19;

/// A radix done by the chirp convolution rather than by a codelet.
bool isChirpRadix(int32_t r);

/// What a complex transform of length n is run on: the packed pairs of an
/// even count, the real samples of an odd one, or a chirp's convolution
/// (split arrays from its first stage on).
enum class FastInput { kPairs, kReal, kChirp };

/// Where a stage reads its input: split arrays of real and imaginary parts,
/// the pairs of doubles of one array (re[2i] + i re[2i+1]), or real samples.
enum class StageInput { kSplit, kPairs, kReal };

/// The loop over a stage's butterflies that runs innermost, the one the
/// vector path's lanes run over: the S sub-transforms side by side (q), or
/// the m twiddle rows (p).
enum class StageLoop { kSubTransforms, kRows };

/// How the vector path runs a stage.
enum class StageLanes {
  kScalar,       // not in vectors: a chirp's stage, S of 2 or 3, or the only
                 // stage (S = m = 1)
  kContiguous,   // lanes across the sub-transforms (S >= 4): whole vectors
                 // loaded and stored
  kInterleaved,  // lanes along the rows (S = 1, m > 1), a lane's outputs r
                 // apart: r a power of two, r vectors interleaved into r stores
  kScattered,    // the same for another r: stored lane by lane
};

struct FastStage {
  int32_t radix = 0;          // r
  int32_t length = 0;         // L: the length of the sub-transforms it splits
  int32_t span = 0;           // m = L / r: twiddle rows
  int32_t stride = 0;         // S = n / L: sub-transforms side by side, the
                              // product of the radices before
  StageInput input = StageInput::kSplit;  // what the forward transform reads
  StageLoop inner = StageLoop::kSubTransforms;
  StageLanes lanes = StageLanes::kScalar;
  int32_t twiddleOffset = 0;  // first of its (r-1)*m entries in the table
  int32_t chirp = -1;         // a chirp convolution's index in FastPlan::chirps,
                              // or -1 for a codelet
  // On the widest vector path its stores go past the caches (non-temporal),
  // whole aligned lines, where its arrays are far larger than the caches:
  // written to the cache, each line is first read from memory, and the next
  // stage finds little of it there anyway.
  bool streamed = false;

  /// Whether its outputs are multiplied by r-1 twiddles (of each row).
  bool twiddled() const { return span > 1; }
  /// Doubles a butterfly loads (r real inputs, else r complex) and stores.
  int32_t loads() const { return input == StageInput::kReal ? radix : 2 * radix; }
  int32_t stores() const { return 2 * radix; }
  /// Elements between the vector path's lanes of one output: r along the
  /// rows, else 1.
  int32_t laneStride() const {
    return lanes == StageLanes::kInterleaved || lanes == StageLanes::kScattered ? radix : 1;
  }
  /// The vectors of width doubles the vector path runs it in, where that
  /// width fits its loop; 0 where it runs scalar.
  int64_t vectors(int64_t width) const;
};

/// The stage of radix r of a transform of length n on input, after stages
/// whose radices multiply to S; its twiddle offset and chirp left unset.
/// A convolution's stages take the lanes a transform's of their shape do,
/// as the file runs them.
FastStage describeStage(int32_t n, FastInput input, int32_t S, int32_t r);

/// How the vector path runs the stage from its radix, stride and span: what
/// describeStage gives a stage of a transform or of a convolution.
StageLanes vectorLanes(const FastStage& stage);
