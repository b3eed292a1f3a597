#pragma once
// The layout of a fast transform: a complex transform of length N/2 (even N,
// real samples packed in pairs) or N (odd N) as Stockham stages in the order
// a cost model finds cheapest, and the tables that the first transform makes.

#include <array>
#include <cstdint>
#include <vector>

#include "plan/fast/fast_stage.h"
#include "plan/transform_plan.h"

// A prime p's DFT as a cyclic convolution of length M >= 2p-1 with the chirp
// exp(i pi j^2 / p), done by complex transforms of length M.
//
// Or, where p-1 has no prime factor above kLargestCodeletPrime and the model
// finds it cheaper, by Rader's algorithm: the inputs x[g^q] (g a primitive
// root of p) convolved cyclically, with no padding, with W^(g^-q) by
// transforms of length p-1 (of the codelets' radices), scattered to
// X[g^-q], each added to x[0]; X[0] the sum of the inputs.
struct ChirpPlan {
  int32_t prime = 0;               // p
  int32_t length = 0;              // M: the chirp's without prime factors above 5
  int32_t root = 0;                // Rader's primitive root g (M = p-1); 0: the chirp
  std::vector<FastStage> stages;   // M's complex transform
};

struct FastPlan {
  int32_t pointCount = 0;     // N
  bool packed = false;        // N even: complex transform of N/2 points
  bool complexData = false;   // CFFT<N>: a transform of N complex values
  bool singlePrecision = false;  // FFT<N>f: floats
  int32_t length = 0;         // n, the complex transform's length
  std::vector<FastStage> stages;
  // The stages of the vector path eight doubles wide (AVX-512) where its
  // model finds a plan of its own cheaper there than stages by
  // kOwnPathPlanMargin (a real file in doubles whose work arrays fit in L2,
  // without chirps, not compact); empty: stages on that path too. Their
  // twiddles follow the others' in the table.
  std::vector<FastStage> wideStages;
  std::vector<ChirpPlan> chirps;
  int32_t twiddleCount = 0;   // entries of the stage twiddle table, chirps' too
  int32_t arrayStride = 0;    // length of each of the four work arrays
  int32_t chirpStride = 0;    // of the four chirp work arrays; 0: none
  int64_t workBytes = 0;      // FFT<N>_WORK_BYTES: the arrays and a line of slack
  bool onStack = false;       // work arrays on the stack, else one malloc
  // The codelets the file would print pass kLargestPrintedOperations: its
  // twiddled stages across the sub-transforms go through one function per
  // radix with the stage's numbers as arguments, shared by its stages and by
  // both directions, and no long loop body is printed a second time for an
  // odd count's last pass.
  bool compact = false;
};

/// The arithmetic, loads and stores that a file's codelets may print, over
/// all its functions, before the file goes compact: about 560 KB of C
/// (measured over 4109 counts of three or more factors from 11 to 19: a
/// file has about 20 KB and 35 to 44 bytes a printed operation, 39 in the
/// median; every file above 700 KB printed more than 16300 of them).
inline constexpr int64_t kLargestPrintedOperations = 14000;

/// The operations the file of fast would print as it is, compact or not:
/// each stage's codelet once in every function that runs it (forward and
/// inverse, the portable path and the vector one), twice
/// where its loop's odd count has the last pass printed apart; a chirp's
/// stages in each stage it does, once for the transform and once back.
int64_t printedOperations(const FastPlan& fast);

/// How much cheaper, in per cent of the cost of the file's stages there, the
/// eight-wide model must find a plan of its own for the file to carry it.
/// Measured, its margins run about twice the times' (1024: 0.68 of the
/// cost, 0.74 to 0.79 of the time; 30030: 0.90, 0.97 to 0.99).
inline constexpr int64_t kOwnPathPlanMargin = 15;

/// The counts of the fast style: any from 2 up, primes included (a prime
/// above kLargestCodeletPrime through its chirp).
inline constexpr int32_t kFastMinPointCount = 2;
inline constexpr int32_t kFastMaxPointCount = 1 << 24;

/// Work arrays up to this size live on the stack of FFT<N> and IFFT<N>;
/// with the frames of the code around them every call stays below 16 KiB.
inline constexpr int32_t kLargestStackWork = 8192;
// The work arrays start on a cache line: FFT<N>Work rounds the caller's
// memory up to one, which FFT<N>_WORK_BYTES leaves room for, and each array
// is a whole number of lines long.
inline constexpr int32_t kWorkAlignment = 64;

/// The stages and tables for plan's point count, in the order the cost model
/// finds cheapest.
FastPlan buildFastPlan(const TransformPlan& plan);

/// The plan of CFFT<N>, the transform of N complex values: a complex
/// transform of length N on the values' pairs of doubles.
FastPlan buildComplexFastPlan(const TransformPlan& plan);

/// The plan of FFT<N>f, the real transform in floats: the double file's
/// plan, its tables rounded to float once they are made in doubles.
FastPlan buildFloatFastPlan(const TransformPlan& plan);
/// The same with the given radices (see buildFastPlan below).
FastPlan buildFloatFastPlan(const TransformPlan& plan, const std::vector<int32_t>& radices);

/// The plan of CFFT<N>f, the transform of N complex values in floats:
/// CFFT<N>'s plan, its tables rounded to float as the float file's are.
FastPlan buildComplexFloatFastPlan(const TransformPlan& plan);

/// "f" for the float file, else "": what its names end with after the count.
const char* entrySuffix(const FastPlan& fast);

/// "double" or "float": the element type of the file's arithmetic.
const char* realType(const FastPlan& fast);

/// "FFT" or, for complex data, "CFFT": what the file's names and its
/// entry points start with.
const char* entryPrefix(const FastPlan& fast);

/// The same with the given radices of the complex length, in stage order
/// (their product is the length; a prime above kLargestCodeletPrime goes
/// through its chirp): for measuring plans against each other.
FastPlan buildFastPlan(const TransformPlan& plan, const std::vector<int32_t>& radices);

/// The cost model's terms for one plan: what its stages do, counted without
/// timing anything (see fast_plan.cpp). The weights are integers so that
/// the same count gives the same plan on every machine and compiler.
enum PlanCostTerm {
  kVectorOperations,  // arithmetic, loads and stores of the vector stages, per vector
  kScalarOperations,  // the same of the scalar stages (and the chirps), per element
  kCacheTraffic,      // doubles read and written by a stage whose arrays fit in L1
  kL2Traffic,         // ... in L2
  kMemoryTraffic,     // ... in neither
  kScatteredStores,   // vector lanes stored one by one (radix not a power of two, S == 1)
  kSpilledValues,     // values beyond the registers in large codelets, per butterfly
  kTwiddledSpills,    // more of them where the r-1 twiddles also take registers
  kScalarSpills,      // the same in a scalar last stage (no twiddles; not a chirp's), per butterfly
  kStageCount,        // a fixed cost per stage
  kPlanCostTerms
};
using PlanCostTerms = std::array<int64_t, kPlanCostTerms>;

/// The weight of each term (in thousandths of a nanosecond per unit, as
/// bench/plan_costs.py fits them) on the four-wide path, the one the file
/// takes at plain -O2 on a CPU with AVX2 and FMA.
extern const std::array<int64_t, kPlanCostTerms> kPlanCostWeights;

/// The paths a file may run its stages on: the portable C (which compilers
/// vectorise two doubles wide on x86-64 by themselves), and the vector path
/// two (SSE2, NEON), four (AVX2) and eight (AVX-512) doubles wide; and the
/// float files' AVX2 path, eight floats wide.
enum class VectorPath { kPortable, kTwoWide, kFourWide, kEightWide, kEightFloats };

/// How the model weighs a path: its vectors' doubles, the vector registers
/// its codelets keep values in, and its weights.
struct PathModel {
  int64_t lanes;
  int64_t registers;
  std::array<int64_t, kPlanCostTerms> weights;
  // Where the file's vectors hold more lanes than the weights count them in
  // (eight floats weighed as four doubles): a stage whose loop is shorter
  // than these runs scalar.
  int64_t fileLanes = 0;
};
const PathModel& pathModel(VectorPath path);

/// The terms of the stages radices (in order) of a transform of length n,
/// on path.
PlanCostTerms planCostTerms(int32_t n, FastInput input, const std::vector<int32_t>& radices,
                            VectorPath path = VectorPath::kFourWide);

/// The model's cost of those terms: the weighted sum by path's weights.
int64_t planCost(const PlanCostTerms& terms, VectorPath path = VectorPath::kFourWide);

/// The radix sizes a stage may have below the chirp: the primes up to
/// kLargestCodeletPrime and the composite codelets.
const std::vector<int32_t>& fastRadixSizes();

/// The length M >= 2p-1 of the chirp convolution for the prime p: the one
/// without prime factors above 5, up to 4p, whose two transforms the model
/// finds cheapest.
int32_t chirpLength(int32_t prime);

/// The primitive root g by which the prime p's DFT is done with Rader's
/// algorithm (the smallest), where p-1 has no prime factor above
/// kLargestCodeletPrime, the kernel's transform at the first call does at
/// most twice the work of the chirp's (kernelWork), and the model finds its
/// two transforms of p-1 cheaper than the chirp's; else 0.
int32_t raderRoot(int32_t prime);

/// The model's terms of one DFT of the prime p by the chirp of length M, and
/// by Rader's algorithm (p-1 of the codelets' radices): what raderRoot
/// weighs against each other.
PlanCostTerms chirpConvolutionTerms(int32_t p, int32_t M);
PlanCostTerms raderConvolutionTerms(int32_t p);

/// The operations of the first call's exact transform of a convolution's
/// kernel of length M (a plain mixed-radix transform, M * (r + 1) for each
/// radix r: 4, 2, 3 and 5 first, then the smallest prime factor left).
int64_t kernelWork(int32_t M);

/// The radices of n, in stage order: the cheapest plan by path's model.
std::vector<int32_t> fastRadices(int32_t n, FastInput input = FastInput::kPairs,
                                 VectorPath path = VectorPath::kFourWide);
