// The generated transforms as their user calls them: the twiddle cache filled
// once, then FFT<N> and IFFT<N> per call (each call of the classic file
// allocates and zeroes its own work arrays, as its code does).

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "bench/bench_data.h"
#include "bench/generated_inputs.h"
#include "bench/transform_benchmarks.h"

namespace {

void benchTwiddler(benchmark::State& state, const GeneratedTransform* transform) {
  std::vector<double> cache(2 * transform->n);
  for (auto _ : state) {
    transform->twiddler(transform->n, cache.data());
    benchmark::ClobberMemory();
  }
}

void benchForward(benchmark::State& state, const GeneratedTransform* transform) {
  const int32_t n = transform->n;
  const BenchData& data = benchData(n);
  double* cache = twiddleCache(*transform);
  std::vector<double> source = data.signal;
  std::vector<double> destination(2 * n);
  // The fast file makes its tables on its first call (a chirp's take up to a
  // tenth of a second): outside the timed calls, which a short run would
  // otherwise take as one iteration.
  transform->forward(destination.data(), source.data(), cache);
  for (auto _ : state) {
    transform->forward(destination.data(), source.data(), cache);
    benchmark::ClobberMemory();
  }
  reportError(state, "error", spectrumError(data.reference, [&](int32_t k) {
                return std::complex<double>(destination[2 * k], destination[2 * k + 1]);
              }));
}

void benchInverse(benchmark::State& state, const GeneratedTransform* transform) {
  const int32_t n = transform->n;
  double* cache = twiddleCache(*transform);
  std::vector<double> source = generatedSpectrum(*transform);
  std::vector<double> destination(n);
  for (auto _ : state) {
    transform->inverse(destination.data(), source.data(), cache);
    benchmark::ClobberMemory();
  }
  reportError(state, "round_trip",
              roundTripError(benchData(n).signal, [&](int32_t t) { return destination[t]; }));
}

}  // namespace

void registerGeneratedBenchmarks(const GeneratedTransform& transform) {
  // The classic file is "ours"; the fast style's files go by their variant.
  const bool classic = transform.variant == "plain";
  const std::string peer = classic ? "ours" : std::string(transform.variant);
  const std::string count = std::string("/").append(std::to_string(transform.n));
  using Bench = void (*)(benchmark::State&, const GeneratedTransform*);
  for (auto [what, bench] : {std::pair<const char*, Bench>{"twiddler", benchTwiddler},
                             std::pair<const char*, Bench>{"forward", benchForward},
                             std::pair<const char*, Bench>{"inverse", benchInverse}}) {
    const std::string name = ("transform/" + peer + "/").append(what).append(count);
    auto* b = benchmark::RegisterBenchmark(name.c_str(), bench, &transform);
    if (classic) limitRepetitions(b, transform.n);
  }
}
