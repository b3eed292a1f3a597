#include "writer/fast/fast_plan.h"

#include <algorithm>
#include <cassert>
#include <map>

#include "writer/fast/codelet_generator.h"

namespace {

// Padding between the work arrays, so that arrays of a power-of-two length do
// not start a multiple of 4 KiB apart.
constexpr int32_t kArrayPadding = 40;

}  // namespace

std::vector<int32_t> fastRadices(int32_t n) {
  int twos = 0;
  while (n % 2 == 0) {
    n /= 2;
    ++twos;
  }
  std::vector<int32_t> radices;
  // Powers of two as eights, with a four or two fours for the rest; three
  // fours for two eights where that divides evenly (measured: 512 as 4*4*4*8
  // takes 8 % less than as 8*8*8, 32768 as 4*4*4*8*8*8 13 % less).
  int eights = twos / 3;
  int rest = twos % 3;
  if (rest == 0 && eights >= 2) {
    eights -= 2;
    for (int i = 0; i < 3; ++i) radices.push_back(4);
  } else if (rest == 1 && eights > 0) {
    --eights;
    radices.push_back(4);
    radices.push_back(4);
  } else if (rest == 1) {
    radices.push_back(2);
  } else if (rest == 2) {
    radices.push_back(4);
  }
  for (int i = 0; i < eights; ++i) radices.push_back(8);
  for (int32_t d = 3; d <= n / d; d += 2) {
    while (n % d == 0) {
      radices.push_back(d);
      n /= d;
    }
  }
  if (n > 1) radices.push_back(n);
  // Smallest radix first: measured faster than largest first (1000: 1.9 against
  // 2.3 times FFTW; 30030: 1.5 against 2.0).
  std::sort(radices.begin(), radices.end());
  return radices;
}

namespace {

bool isPrime(int32_t m) {
  for (int32_t d = 2; d <= m / d; ++d)
    if (m % d == 0) return false;
  return m > 1;
}

bool isSmooth(int32_t m) {
  for (int32_t d : {2, 3, 5})
    while (m % d == 0) m /= d;
  return m == 1;
}

// Operations per point of a stage of radix r (the radices of a length
// without prime factors above 5): its codelet's, its twiddle products' (six
// for each of r-1 outputs), plus four for the pass over memory.
double stageCost(int32_t r) {
  static const std::map<int32_t, double> kCosts = [] {
    std::map<int32_t, double> costs;
    for (int32_t radix : {2, 3, 4, 5, 8}) {
      const Codelet codelet = countCodelet(radix, false);
      costs[radix] = (codelet.additions + codelet.multiplications + 6.0 * (radix - 1)) / radix + 4;
    }
    return costs;
  }();
  return kCosts.at(r);
}

}  // namespace

int32_t chirpLength(int32_t prime) {
  int32_t best = 0;
  double bestCost = 0;
  for (int32_t m = 2 * prime - 1; m <= 4 * prime; ++m) {
    if (!isSmooth(m)) continue;
    double cost = 0;
    for (int32_t r : fastRadices(m)) cost += m * stageCost(r);
    if (best == 0 || cost < bestCost) {
      best = m;
      bestCost = cost;
    }
  }
  return best;
}

namespace {

// The stages of a complex transform of length n; their twiddles take the
// table's entries from offset on.
std::vector<FastStage> stagesOf(int32_t n, const std::vector<int32_t>& radices, int32_t& offset) {
  std::vector<FastStage> stages;
  int32_t length = n;
  for (int32_t r : radices) {
    FastStage stage;
    stage.radix = r;
    stage.length = length;
    stage.span = length / r;
    stage.stride = n / length;
    stage.twiddleOffset = offset;
    if (stage.span > 1) offset += (r - 1) * stage.span;
    stages.push_back(stage);
    length /= r;
  }
  assert(length == 1);
  return stages;
}

// doubles rounded up to a whole number of cache lines.
int32_t wholeLines(int32_t doubles) {
  constexpr int32_t perLine = kWorkAlignment / static_cast<int32_t>(sizeof(double));
  return (doubles + perLine - 1) / perLine * perLine;
}

}  // namespace

FastPlan buildFastPlan(const TransformPlan& plan) {
  return buildFastPlan(plan, fastRadices(plan.pointCount % 2 == 0 ? plan.pointCount / 2 : plan.pointCount));
}

FastPlan buildFastPlan(const TransformPlan& plan, const std::vector<int32_t>& radices) {
  FastPlan fast;
  fast.pointCount = plan.pointCount;
  fast.packed = plan.pointCount % 2 == 0;
  fast.length = fast.packed ? plan.pointCount / 2 : plan.pointCount;
  int32_t offset = 0;
  fast.stages = stagesOf(fast.length, radices, offset);
  for (FastStage& stage : fast.stages) {
    if (stage.radix <= kLargestCodeletPrime || !isPrime(stage.radix)) continue;
    for (size_t c = 0; c < fast.chirps.size(); ++c)
      if (fast.chirps[c].prime == stage.radix) stage.chirp = static_cast<int32_t>(c);
    if (stage.chirp >= 0) continue;
    ChirpPlan chirp;
    chirp.prime = stage.radix;
    chirp.length = chirpLength(stage.radix);
    chirp.stages = stagesOf(chirp.length, fastRadices(chirp.length), offset);
    stage.chirp = static_cast<int32_t>(fast.chirps.size());
    fast.chirpStride = std::max(fast.chirpStride, wholeLines(chirp.length + kArrayPadding));
    fast.chirps.push_back(chirp);
  }
  fast.twiddleCount = offset;
  fast.arrayStride = wholeLines(fast.length + kArrayPadding);
  const auto arrays = static_cast<int32_t>(4 * (fast.arrayStride + fast.chirpStride) * sizeof(double));
  fast.workBytes = arrays + kWorkAlignment;
  fast.onStack = arrays <= kLargestStackWork;
  return fast;
}
