#include "plan/fast/fast_plan.h"

#include <algorithm>
#include <cassert>
#include <map>

#include "plan/codelets/codelet_generator.h"
#include "plan/numbers.h"

namespace {

// Padding between the work arrays, so that arrays of a power-of-two length do
// not start a multiple of 4 KiB apart.
constexpr int32_t kArrayPadding = 40;

// The cache sizes the traffic is weighed by (per core, of the AMD EPYC the
// weights were fitted on; typical of current x86 cores).
constexpr int64_t kL1Bytes = 48 * 1024, kL2Bytes = 1024 * 1024;
// The widest vector a file may choose (AVX-512: eight doubles, sixteen
// floats).
int64_t widestLanes(const FastPlan& fast) { return fast.singlePrecision ? 16 : 8; }

const std::vector<int32_t> kRadixSizes = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 32};

bool isSmooth(int32_t m) {
  for (int32_t d : {2, 3, 5})
    while (m % d == 0) m /= d;
  return m == 1;
}

// Arithmetic operations of a codelet of each radix size, complex and real
// input, counted once.
int64_t codeletOperations(int32_t r, bool realInput) {
  static const std::map<std::pair<int32_t, bool>, int64_t> kCounts = [] {
    std::map<std::pair<int32_t, bool>, int64_t> counts;
    for (int32_t size : kRadixSizes)
      for (bool real : {false, true}) {
        const Codelet c = countCodelet(size, real);
        counts[{size, real}] = c.additions + c.multiplications;
      }
    return counts;
  }();
  return kCounts.at({r, realInput});
}

// The traffic term for 4 * doubles of work arrays.
PlanCostTerm trafficTerm(int64_t doubles) {
  const int64_t bytes = 4 * doubles * static_cast<int64_t>(sizeof(double));
  return bytes <= kL1Bytes ? kCacheTraffic : bytes <= kL2Bytes ? kL2Traffic : kMemoryTraffic;
}

// to += terms * times.
void add(PlanCostTerms& to, const PlanCostTerms& terms, int64_t times) {
  for (int t = 0; t < kPlanCostTerms; ++t) to[t] += terms[t] * times;
}

// The terms of one chirp DFT of each large prime of a transform, without
// its twiddles.
using ChirpCosts = std::map<int32_t, PlanCostTerms>;
// The terms of one stage of a transform on input as its description says
// the file runs it on path: in vectors of its lanes where the vector path
// has them (ceil(S / lanes) a row across the sub-transforms, ceil(m / lanes)
// along the rows), else scalar; values beyond its registers spilled.
PlanCostTerms stageTerms(const FastStage& s, FastInput input, const ChirpCosts& chirps,
                         const PathModel& path) {
  PlanCostTerms terms{};
  const int32_t r = s.radix;
  const int64_t n = int64_t{s.length} * s.stride, butterflies = n / r;
  terms[trafficTerm(n)] += 4 * n;
  terms[kStageCount] += 1;
  if (isChirpRadix(r)) {
    add(terms, chirps.at(r), butterflies);
    if (s.twiddled()) terms[kScalarOperations] += butterflies * 8 * (r - 1);
    return terms;
  }
  const int64_t twiddles = s.twiddled() ? r - 1 : 0;
  // Arithmetic, the loads and stores of the values, and the twiddles'
  // products and loads.
  const int64_t operations = codeletOperations(r, s.input == StageInput::kReal) + s.loads() +
                             s.stores() + 8 * twiddles;
  const int64_t vectors =
      s.vectors(std::max(path.lanes, path.fileLanes)) > 0 ? s.vectors(path.lanes) : 0;
  const int64_t spilled = std::max<int64_t>(0, 2 * r - path.registers);
  const int64_t calls = vectors > 0 ? vectors : butterflies;
  terms[vectors > 0 ? kVectorOperations : kScalarOperations] += calls * operations;
  // A twiddled stage also keeps its r-1 twiddles in registers. A scalar
  // stage of the transform without twiddles (its last) is weighed apart: it
  // loads its r inputs and stores each output as soon as it is computed,
  // with nothing else live, and measured its spills cost far less. Not so
  // the chirp's last stage, which runs inside the loops of the stage around
  // it: measured (noisy), the chirp lengths this term alone would choose,
  // with a last radix of 15, 16 or 32, made 3*65537 and 2*3*33331 slower.
  const int64_t twiddleSpills =
      s.twiddled() ? std::max<int64_t>(0, 4 * r - 2 - path.registers) - spilled : 0;
  if (vectors == 0 && !s.twiddled() && input != FastInput::kChirp) {
    terms[kScalarSpills] += calls * spilled;
  } else {
    terms[kSpilledValues] += calls * spilled;
    terms[kTwiddledSpills] += calls * twiddleSpills;
  }
  // Scattered, each of the file's lanes is a store of its own.
  if (vectors > 0 && s.lanes == StageLanes::kScattered)
    terms[kScatteredStores] += vectors * 2 * r * std::max<int64_t>(1, path.fileLanes / path.lanes);
  return terms;
}

PlanCostTerms stagesTerms(int32_t n, FastInput input, const ChirpCosts& chirps,
                          const std::vector<int32_t>& radices, const PathModel& path) {
  PlanCostTerms terms{};
  int32_t S = 1;
  for (int32_t r : radices) {
    add(terms, stageTerms(describeStage(n, input, S, r), input, chirps, path), 1);
    S *= r;
  }
  return terms;
}

// One DFT of a prime p by the chirp of length M: the products with the
// chirp, the padding, two transforms of M, the product with the kernel's
// transform and the products with the chirp; the convolution's stages as
// the file has them (the four-wide model's), weighed on path.
PlanCostTerms chirpTerms(int32_t p, int32_t M,
                         const PathModel& path = pathModel(VectorPath::kFourWide)) {
  PlanCostTerms terms{};
  add(terms, stagesTerms(M, FastInput::kChirp, {}, fastRadices(M, FastInput::kChirp), path), 2);
  terms[kScalarOperations] += p * 12 + (M - p) * 2 + M * 12 + p * 12;
  return terms;
}

// The smallest primitive root of the prime p.
int32_t primitiveRoot(int32_t p) {
  std::vector<int32_t> factors;
  int32_t m = p - 1;
  for (int32_t d = 2; d <= m / d; ++d)
    if (m % d == 0) {
      factors.push_back(d);
      while (m % d == 0) m /= d;
    }
  if (m > 1) factors.push_back(m);
  for (int32_t g = 2; g < p; ++g) {
    bool primitive = true;
    for (int32_t f : factors) {
      int64_t power = 1, base = g;
      for (int64_t e = (p - 1) / f; e > 0; e >>= 1, base = base * base % p)
        if (e & 1) power = power * base % p;
      if (power == 1) primitive = false;
    }
    if (primitive) return g;
  }
  return 0;
}

// The prime factors of n, each once, ascending.
std::vector<int32_t> primeFactors(int32_t n) {
  std::vector<int32_t> primes;
  for (int32_t d = 2; d <= n / d; ++d)
    if (n % d == 0) {
      primes.push_back(d);
      while (n % d == 0) n /= d;
    }
  if (n > 1) primes.push_back(n);
  return primes;
}

// The prime factors of n that go through a chirp, each once.
std::vector<int32_t> chirpPrimes(int32_t n) {
  std::vector<int32_t> primes = primeFactors(n);
  primes.erase(std::remove_if(primes.begin(), primes.end(),
                              [](int32_t p) { return !isChirpRadix(p); }),
               primes.end());
  return primes;
}

// One DFT of a prime p by Rader's algorithm: the gather of the p-1 inputs,
// two transforms of p-1, the product with the kernel's transform, and the
// scatter with x[0] added.
PlanCostTerms raderTerms(int32_t p, const PathModel& path = pathModel(VectorPath::kFourWide)) {
  PlanCostTerms terms{};
  const int32_t M = p - 1;
  add(terms, stagesTerms(M, FastInput::kChirp, {}, fastRadices(M, FastInput::kChirp), path), 2);
  terms[kScalarOperations] += M * 8 + M * 12 + M * 6 + 8;
  return terms;
}

// Each large prime's convolution as the file does it (its length and its
// stages chosen by the four-wide model), weighed on path.
ChirpCosts chirpCosts(int32_t n, const PathModel& path) {
  ChirpCosts chirps;
  for (int32_t p : chirpPrimes(n))
    chirps[p] = raderRoot(p) != 0 ? raderTerms(p, path) : chirpTerms(p, chirpLength(p), path);
  return chirps;
}

}  // namespace

// Fitted by bench/plan_costs.py to the first three runs of
// bench/plan_times.txt, but for kScalarSpills, set by hand; a refit to all
// its runs erred more (see bench/README.md).
const std::array<int64_t, kPlanCostTerms> kPlanCostWeights = {
    64,    // kVectorOperations
    31,    // kScalarOperations
    80,    // kCacheTraffic
    171,   // kL2Traffic
    204,   // kMemoryTraffic
    586,   // kScatteredStores
    2947,  // kSpilledValues
    798,   // kTwiddledSpills
    400,   // kScalarSpills (set within what the 2*15 and 5*6 of 60 allow; the fit,
           // with few such stages measured, gives 1100 to 1200 and worse picks)
    2965,  // kStageCount
};

namespace {

// The other paths' weights, in the order of PlanCostTerm, fitted by
// bench/plan_costs.py --path to bench/plan_times_portable.txt,
// plan_times_sse2.txt and plan_times_native.txt (the AMD EPYC Zen 5 of the
// four-wide weights): the portable C's to its first two runs (the fit to
// all four picks worse: 3.1 % slower than the measured best on average,
// against 2.4 %), the others to all their runs.
const std::array<int64_t, kPlanCostTerms> kPortableWeights = {
    193, 107, 0, 28, 54, 251, 2159, 483, 593, 0,
};
const std::array<int64_t, kPlanCostTerms> kTwoWideWeights = {
    124, 82, 62, 115, 157, 0, 1730, 470, 624, 0,
};
const std::array<int64_t, kPlanCostTerms> kEightWideWeights = {
    170, 57, 66, 149, 195, 2229, 2566, 910, 812, 2648,
};

}  // namespace

const PathModel& pathModel(VectorPath path) {
  static const PathModel kModels[] = {
      {2, 16, kPortableWeights},   // kPortable
      {2, 16, kTwoWideWeights},    // kTwoWide
      {4, 16, kPlanCostWeights},   // kFourWide
      {8, 32, kEightWideWeights},  // kEightWide
      // The float files' AVX2 path: the four-wide model's (its weights not
      // refitted for floats), but a stage across fewer than 8 sub-transforms,
      // which runs scalar in eight floats, weighed as scalar, and a scattered
      // stage's stores of eight lanes each. Measured against the four-wide
      // plans: CFFT1024f 4*4*8*8 -> 8*4*4*8 about 1.15 times as fast;
      // FFT4096f 4*8*8*8 -> 8*4*8*8 1.13, FFT2048f 1.12, FFT10206f
      // 7*9*9*9 -> 9*7*9*9 1.3, FFT200000f 1.07; FFT75f 5*3*5 -> 5*15 as
      // fast both ways together; complex 1000, 2048, 8192, 65536, 60, 930,
      // 4890 and 22050 as fast as before within 2 %. Without the scattered
      // stores' eight lanes, FFT1000f took 5*4*5*5, 1.25 times as slow as
      // 4*5*5*5.
      {4, 16, kPlanCostWeights, 8},  // kEightFloats
  };
  return kModels[static_cast<int>(path)];
}

const std::vector<int32_t>& fastRadixSizes() { return kRadixSizes; }

PlanCostTerms planCostTerms(int32_t n, FastInput input, const std::vector<int32_t>& radices,
                            VectorPath path) {
  return stagesTerms(n, input, chirpCosts(n, pathModel(path)), radices, pathModel(path));
}

int64_t planCost(const PlanCostTerms& terms, VectorPath path) {
  const PathModel& model = pathModel(path);
  int64_t cost = 0;
  for (int t = 0; t < kPlanCostTerms; ++t) cost += terms[t] * model.weights[t];
  return cost;
}

namespace {

// The chirps' stages come last, as they did in the fixed order: measured, a
// chirp's stage before the codelets' stages (m > 1: its outputs twiddled) was
// a few per cent slower than after them, where the model had it cheaper.
bool onlyChirpPrimes(int32_t m) { return chirpPrimes(m).size() == primeFactors(m).size(); }

}  // namespace

// The cheapest order is a shortest path through the divisors of n: a stage's
// cost depends only on its radix and the product S of the radices before it.
// Ties go to the path found first (smaller radices first), the same on every
// machine since the costs are integers. A chirp's stage is taken only where
// the stages after it are chirps too.
std::vector<int32_t> fastRadices(int32_t n, FastInput input, VectorPath path) {
  const PathModel& model = pathModel(path);
  std::vector<int32_t> divisors;
  for (int32_t d = 1; d <= n / d; ++d)
    if (n % d == 0) {
      divisors.push_back(d);
      if (d != n / d) divisors.push_back(n / d);
    }
  std::sort(divisors.begin(), divisors.end());
  const ChirpCosts chirps = chirpCosts(n, model);
  std::vector<int32_t> sizes = kRadixSizes;
  for (const auto& chirp : chirps) sizes.push_back(chirp.first);
  std::map<int32_t, int64_t> best;
  std::map<int32_t, int32_t> last;  // the radix of the best path's last stage
  best[1] = 0;
  for (int32_t S : divisors) {
    const auto at = best.find(S);
    if (at == best.end()) continue;
    for (int32_t r : sizes) {
      if ((n / S) % r != 0) continue;
      if (chirps.count(r) != 0 && !onlyChirpPrimes(n / (S * r))) continue;
      const int64_t cost =
          at->second + planCost(stageTerms(describeStage(n, input, S, r), input, chirps, model), path);
      const auto known = best.find(S * r);
      if (known == best.end() || cost < known->second) {
        best[S * r] = cost;
        last[S * r] = r;
      }
    }
  }
  std::vector<int32_t> radices;
  for (int32_t S = n; S > 1; S /= last.at(S)) radices.push_back(last.at(S));
  std::reverse(radices.begin(), radices.end());
  return radices;
}

int32_t chirpLength(int32_t prime) {
  int32_t best = 0;
  int64_t bestCost = 0;
  for (int32_t m = 2 * prime - 1; m <= 4 * prime; ++m) {
    if (!isSmooth(m)) continue;
    const int64_t cost = planCost(chirpTerms(prime, m));
    if (best == 0 || cost < bestCost) {
      best = m;
      bestCost = cost;
    }
  }
  return best;
}

PlanCostTerms chirpConvolutionTerms(int32_t p, int32_t M) { return chirpTerms(p, M); }

PlanCostTerms raderConvolutionTerms(int32_t p) { return raderTerms(p); }

int64_t kernelWork(int32_t M) {
  int64_t work = 0;
  for (int32_t L = M; L > 1;) {
    int32_t r = L % 4 == 0 ? 4 : L % 2 == 0 ? 2 : L % 3 == 0 ? 3 : 5;
    while (L % r != 0) r += 2;
    work += int64_t{M} * (r + 1);
    L /= r;
  }
  return work;
}

// The kernel's work bounds the first call: its stages of 7 to 19 are plain
// DFTs in double-double, where the chirp's are of 2 to 5 alone.
int32_t raderRoot(int32_t prime) {
  if (primeFactors(prime - 1).back() > kLargestCodeletPrime) return 0;
  const int32_t chirp = chirpLength(prime);
  if (kernelWork(prime - 1) > 2 * kernelWork(chirp)) return 0;
  if (planCost(raderTerms(prime)) >= planCost(chirpTerms(prime, chirp))) return 0;
  return primitiveRoot(prime);
}

namespace {

// The stages of a complex transform of length n on input; their twiddles
// take the table's entries from offset on.
std::vector<FastStage> stagesOf(int32_t n, FastInput input, const std::vector<int32_t>& radices,
                                int32_t& offset) {
  std::vector<FastStage> stages;
  int32_t S = 1;
  for (int32_t r : radices) {
    FastStage stage = describeStage(n, input, S, r);
    stage.twiddleOffset = offset;
    if (stage.twiddled()) offset += (r - 1) * stage.span;
    stages.push_back(stage);
    S *= r;
  }
  assert(S == n);
  return stages;
}

// The bytes of the two arrays a stage writes from which its stores go past
// the caches (see FastStage::streamed): measured at 4194304 and 1000003
// (transforms of 2097152 points, 32 MB each stage) on the 8-wide path
// 6-13 % faster; at 4 doubles, where a store is half a line, the 4194304's
// stages were slower, so the 8-wide path alone streams.
constexpr int64_t kStreamedBytes = int64_t{16} << 20;

// Marks the stages of a transform of length n that stream their stores:
// whole vectors of the widest path from an aligned start (the stride a
// multiple of it), where the arrays pass kStreamedBytes; into work arrays
// only, so not the file's last stage, which some functions run into the
// caller's array (of any alignment). Not in floats: their work arrays are
// whole lines of doubles, so half of them start half a line off.
void markStreamed(std::vector<FastStage>& stages, int64_t n, const FastPlan& fast, bool intoCaller) {
  const int64_t bytes = 2 * n * static_cast<int64_t>(sizeof(double));
  for (size_t h = 0; h < stages.size(); ++h) {
    const FastStage& s = stages[h];
    stages[h].streamed = !fast.singlePrecision && bytes >= kStreamedBytes && s.chirp < 0 &&
                         s.lanes == StageLanes::kContiguous && s.input == StageInput::kSplit &&
                         s.stride % widestLanes(fast) == 0 && !(intoCaller && h + 1 == stages.size());
  }
}

void markStreamed(FastPlan& fast) {
  markStreamed(fast.stages, fast.length, fast, true);
  for (ChirpPlan& chirp : fast.chirps) markStreamed(chirp.stages, chirp.length, fast, false);
}

// An even count's samples are taken in pairs, but for 2: one pair is no
// transform, and its two real samples go through a stage of 2 as an odd
// count's do.
bool packsPairs(int32_t count) { return count % 2 == 0 && count > 2; }

// doubles rounded up to a whole number of cache lines.
int32_t wholeLines(int32_t doubles) {
  constexpr int32_t perLine = kWorkAlignment / static_cast<int32_t>(sizeof(double));
  return (doubles + perLine - 1) / perLine * perLine;
}

}  // namespace

namespace {

// The operations one butterfly of stage s prints: its codelet, its loads and
// stores and the twiddles' products.
int64_t butterflyOperations(const FastStage& s) {
  return codeletOperations(s.radix, s.input == StageInput::kReal) + s.loads() + s.stores() +
         (s.twiddled() ? 8 * (s.radix - 1) : 0);
}

// How often a loop prints its body on one path: twice where the loop's count
// is odd (the last pass apart), else once.
int64_t copies(int64_t count) { return count > 1 && count % 2 != 0 ? 2 : 1; }

// The operations of one stage's butterfly as printed on one path, its
// loop's copies counted. The vector path has its lanes across the loop that
// the stage's description names, and the scalar copies too where that loop
// is shorter than the widest vector.
int64_t stageOperations(const FastPlan& fast, const FastStage& s, bool vector) {
  const int64_t inner = s.inner == StageLoop::kSubTransforms ? s.stride : s.span;
  const int64_t lanes = s.lanes == StageLanes::kContiguous ? s.stride : s.span;
  const int64_t times = !vector || s.lanes == StageLanes::kScalar ? copies(inner)
                        : lanes < widestLanes(fast)               ? 1 + copies(inner)
                                                                  : 1;
  if (s.chirp < 0) return times * butterflyOperations(s);
  int64_t convolution = 0;
  for (const FastStage& c : fast.chirps[s.chirp].stages)
    convolution += 2 * stageOperations(fast, c, vector);
  return times * convolution;
}

}  // namespace

int64_t printedOperations(const FastPlan& fast) {
  int64_t operations = 0;
  for (const FastStage& s : fast.stages) {
    operations += stageOperations(fast, s, false);
    operations += stageOperations(fast, s, true);
  }
  for (const FastStage& s : fast.wideStages) operations += stageOperations(fast, s, true);
  return 2 * operations;  // forward and inverse
}

namespace {

FastPlan planOf(const TransformPlan& plan, const std::vector<int32_t>& radices, bool complexData) {
  FastPlan fast;
  fast.pointCount = plan.pointCount;
  fast.complexData = complexData;
  fast.packed = !complexData && packsPairs(plan.pointCount);
  fast.length = fast.packed ? plan.pointCount / 2 : plan.pointCount;
  int32_t offset = 0;
  fast.stages = stagesOf(fast.length, fast.packed || complexData ? FastInput::kPairs : FastInput::kReal, radices,
                         offset);
  for (FastStage& stage : fast.stages) {
    if (!isChirpRadix(stage.radix)) continue;
    for (size_t c = 0; c < fast.chirps.size(); ++c)
      if (fast.chirps[c].prime == stage.radix) stage.chirp = static_cast<int32_t>(c);
    if (stage.chirp >= 0) continue;
    ChirpPlan chirp;
    chirp.prime = stage.radix;
    chirp.root = raderRoot(stage.radix);
    chirp.length = chirp.root != 0 ? stage.radix - 1 : chirpLength(stage.radix);
    chirp.stages = stagesOf(chirp.length, FastInput::kChirp,
                            fastRadices(chirp.length, FastInput::kChirp), offset);
    stage.chirp = static_cast<int32_t>(fast.chirps.size());
    fast.chirpStride = std::max(fast.chirpStride, wholeLines(chirp.length + kArrayPadding));
    fast.chirps.push_back(chirp);
  }
  fast.twiddleCount = offset;
  fast.arrayStride = wholeLines(fast.length + kArrayPadding);
  // 1.6 GB for a prime near 2^24, with its chirp of twice its length.
  const int64_t arrays = 4 * (static_cast<int64_t>(fast.arrayStride) + fast.chirpStride) *
                         static_cast<int64_t>(sizeof(double));
  fast.workBytes = arrays + kWorkAlignment;
  fast.onStack = arrays <= kLargestStackWork;
  fast.compact = printedOperations(fast) > kLargestPrintedOperations;
  markStreamed(fast);
  return fast;
}

// The plan of the model's radices for the file's input, with the eight-wide
// path's own stages where its model finds them cheaper there by the margin,
// the work arrays fit in L2 and the file stays within the operations of a
// file that is not compact; a real file's only, whose plans were measured. Measured beyond L2, that model's own plans were
// slower than the shared one at 65536, 131072 and 196608 (1.04 to 1.20 of
// its time on the AMD EPYC Zen 5 of the weights), where within it every
// one measured was faster.
FastPlan modelPlanOf(const TransformPlan& plan, bool complexData) {
  const bool packed = !complexData && packsPairs(plan.pointCount);
  const int32_t n = packed ? plan.pointCount / 2 : plan.pointCount;
  const FastInput input = packed || complexData ? FastInput::kPairs : FastInput::kReal;
  const std::vector<int32_t> radices = fastRadices(n, input);
  FastPlan fast = planOf(plan, radices, complexData);
  if (complexData || !fast.chirps.empty() || fast.compact || fast.workBytes > kL2Bytes) return fast;
  const std::vector<int32_t> wide = fastRadices(n, input, VectorPath::kEightWide);
  const int64_t own = planCost(planCostTerms(n, input, wide, VectorPath::kEightWide), VectorPath::kEightWide);
  const int64_t shared =
      planCost(planCostTerms(n, input, radices, VectorPath::kEightWide), VectorPath::kEightWide);
  if (wide == radices || own * 100 > shared * (100 - kOwnPathPlanMargin)) return fast;
  FastPlan withWide = fast;
  int32_t offset = fast.twiddleCount;
  withWide.wideStages = stagesOf(fast.length, input, wide, offset);
  withWide.twiddleCount = offset;
  if (printedOperations(withWide) > kLargestPrintedOperations) return fast;
  return withWide;
}

}  // namespace

FastPlan buildFastPlan(const TransformPlan& plan) { return modelPlanOf(plan, false); }

FastPlan buildFastPlan(const TransformPlan& plan, const std::vector<int32_t>& radices) {
  return planOf(plan, radices, false);
}

FastPlan buildComplexFastPlan(const TransformPlan& plan) { return modelPlanOf(plan, true); }

namespace {

// The double file's plan in floats: the same arrays, half the bytes, and
// one plan on every path (the eight-wide model is of doubles).
FastPlan inFloats(FastPlan fast) {
  fast.singlePrecision = true;
  if (!fast.wideStages.empty()) {
    fast.twiddleCount = fast.wideStages.front().twiddleOffset;
    fast.wideStages.clear();
  }
  const int64_t arrays = (fast.workBytes - kWorkAlignment) / 2;
  fast.workBytes = arrays + kWorkAlignment;
  fast.onStack = arrays <= kLargestStackWork;
  fast.compact = printedOperations(fast) > kLargestPrintedOperations;
  markStreamed(fast);
  return fast;
}

}  // namespace

FastPlan buildFloatFastPlan(const TransformPlan& plan) {
  const bool packed = packsPairs(plan.pointCount);
  return inFloats(planOf(plan,
                         fastRadices(packed ? plan.pointCount / 2 : plan.pointCount,
                                     packed ? FastInput::kPairs : FastInput::kReal, VectorPath::kEightFloats),
                         false));
}

FastPlan buildComplexFloatFastPlan(const TransformPlan& plan) {
  return inFloats(planOf(plan, fastRadices(plan.pointCount, FastInput::kPairs, VectorPath::kEightFloats),
                         true));
}

FastPlan buildFloatFastPlan(const TransformPlan& plan, const std::vector<int32_t>& radices) {
  return inFloats(buildFastPlan(plan, radices));
}

const char* entrySuffix(const FastPlan& fast) { return fast.singlePrecision ? "f" : ""; }

const char* realType(const FastPlan& fast) { return fast.singlePrecision ? "float" : "double"; }

const char* entryPrefix(const FastPlan& fast) { return fast.complexData ? "CFFT" : "FFT"; }
