// Where the time of a generated transform goes: the plain file and its
// cut-down variants (variant_texts.h) timed in alternation, round after
// round, so that whatever else the machine does falls on all of them alike.
// Each round times a batch of calls of every variant, starting with a
// different one each round; the shares are the medians over the rounds of
// the paired differences, as fractions of the plain file's time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_data.h"
#include "bench/generated_inputs.h"
#include "bench/transform_benchmarks.h"
#include "bench/variant_texts.h"

namespace {

constexpr double kBatchSeconds = 0.005;  // calls per batch: about this long
constexpr double kBudgetSeconds = 4.0;   // rounds: about this long in all
constexpr int kMinRounds = 2, kMaxRounds = 100;

using Clock = std::chrono::steady_clock;

struct Subject {
  const GeneratedTransform* transform;
  std::vector<double> source, destination;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void call(Subject& subject, bool forward) {
  const GeneratedTransform& t = *subject.transform;
  double* cache = twiddleCache(t);
  if (forward)
    t.forward(subject.destination.data(), subject.source.data(), cache);
  else
    t.inverse(subject.destination.data(), subject.source.data(), cache);
  benchmark::ClobberMemory();
}

double secondsPerCall(Subject& subject, bool forward, int calls) {
  const auto start = Clock::now();
  for (int c = 0; c < calls; ++c) call(subject, forward);
  return std::chrono::duration<double>(Clock::now() - start).count() / calls;
}

// variants: in the order of kTransformVariants, the plain file first.
void benchCosts(benchmark::State& state, std::vector<const GeneratedTransform*> variants,
                bool forward) {
  const int32_t n = variants.front()->n;
  std::vector<Subject> subjects;
  for (const GeneratedTransform* t : variants)
    subjects.push_back({t, forward ? benchData(n).signal : generatedSpectrum(*t),
                        std::vector<double>(forward ? 2 * n : n)});
  const size_t count = subjects.size();
  std::vector<std::vector<double>> times(count);  // by variant, by round
  for (auto _ : state) {
    const double once = secondsPerCall(subjects.front(), forward, 1);  // also warms up
    const int calls = std::max(1, static_cast<int>(kBatchSeconds / once));
    const int rounds = std::clamp(static_cast<int>(kBudgetSeconds / (once * calls * count)),
                                  kMinRounds, kMaxRounds);
    for (int r = 0; r < rounds; ++r)
      for (size_t i = 0; i < count; ++i) {
        const size_t v = (r + i) % count;
        times[v].push_back(secondsPerCall(subjects[v], forward, calls));
      }
  }
  // The variant without allocation still computes the transform.
  const std::vector<double>& out = subjects[1].destination;
  if (forward)
    reportError(state, "error", spectrumError(benchData(n).reference, [&](int32_t k) {
                  return std::complex<double>(out[2 * k], out[2 * k + 1]);
                }));
  else
    reportError(state, "round_trip",
                roundTripError(benchData(n).signal, [&](int32_t t) { return out[t]; }));

  std::vector<double> plain = times.front();
  state.counters["plain_ns"] = median(plain) * 1e9;
  state.counters["rounds"] = static_cast<double>(plain.size());
  // Shares of each dropped part: variant v-1 minus variant v, paired by round.
  const char* parts[] = {"allocation", "zeroing", "wrap_modulo"};
  for (size_t v = 1; v < count && v <= std::size(parts); ++v) {
    std::vector<double> share;
    for (size_t r = 0; r < plain.size(); ++r)
      share.push_back((times[v - 1][r] - times[v][r]) / plain[r]);
    state.counters[parts[v - 1]] = median(share);
  }
  std::vector<double> rest;
  for (size_t r = 0; r < plain.size(); ++r) rest.push_back(times.back()[r] / plain[r]);
  state.counters["rest"] = median(rest);
}

}  // namespace

void registerCostBenchmarks(int32_t n) {
  std::vector<const GeneratedTransform*> variants;
  for (std::string_view variant : kTransformVariants)
    for (const GeneratedTransform* t : generatedTransforms())
      if (t->n == n && t->variant == variant) variants.push_back(t);
  if (variants.size() != std::size(kTransformVariants)) return;
  for (bool forward : {true, false})
    benchmark::RegisterBenchmark(
        ("cost/" + std::string(forward ? "forward/" : "inverse/") + std::to_string(n)).c_str(),
        benchCosts, variants, forward)
        ->Iterations(1)
        ->Repetitions(1)
        ->Unit(benchmark::kMillisecond);
}
