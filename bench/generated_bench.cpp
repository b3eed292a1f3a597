// The generated transforms as their user calls them: the twiddle cache filled
// once, then FFT<N> and IFFT<N> per call (each call allocates and zeroes its
// own work arrays, as the generated code does).

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/bench_data.h"
#include "bench/transform_benchmarks.h"
#include "bench/variant_texts.h"

namespace {

// Large enough for the masked index of the variants without the modulo.
const std::vector<double>& twiddleCache(const GeneratedTransform& transform) {
  static std::map<int32_t, std::vector<double>> caches;
  std::vector<double>& cache = caches[transform.n];
  if (cache.empty()) {
    cache.assign(2 * maskedCacheSize(transform.n), 0.0);
    transform.twiddler(transform.n, cache.data());
  }
  return cache;
}

const GeneratedTransform& plainTransform(int32_t n) {
  for (const GeneratedTransform* transform : generatedTransforms())
    if (transform->n == n && transform->variant == "plain") return *transform;
  std::abort();
}

// The spectrum the inverse benchmarks start from: the plain FFT<N> of the
// signal, made once.
const std::vector<double>& generatedSpectrum(int32_t n) {
  static std::map<int32_t, std::vector<double>> spectra;
  std::vector<double>& spectrum = spectra[n];
  if (spectrum.empty()) {
    const GeneratedTransform& plain = plainTransform(n);
    std::vector<double> signal = benchData(n).signal;
    spectrum.assign(2 * n, 0.0);
    plain.forward(spectrum.data(), signal.data(),
                  const_cast<double*>(twiddleCache(plain).data()));
  }
  return spectrum;
}

bool computesTransform(const GeneratedTransform& transform) {
  return transform.variant == "plain" || transform.variant == "noalloc";
}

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
  double* cache = const_cast<double*>(twiddleCache(*transform).data());
  std::vector<double> source = data.signal;
  std::vector<double> destination(2 * n);
  for (auto _ : state) {
    transform->forward(destination.data(), source.data(), cache);
    benchmark::ClobberMemory();
  }
  if (!computesTransform(*transform)) return;
  reportError(state, "error", spectrumError(data.reference, [&](int32_t k) {
           return std::complex<double>(destination[2 * k], destination[2 * k + 1]);
         }));
}

void benchInverse(benchmark::State& state, const GeneratedTransform* transform) {
  const int32_t n = transform->n;
  double* cache = const_cast<double*>(twiddleCache(*transform).data());
  std::vector<double> source = generatedSpectrum(n);
  std::vector<double> destination(n);
  for (auto _ : state) {
    transform->inverse(destination.data(), source.data(), cache);
    benchmark::ClobberMemory();
  }
  if (!computesTransform(*transform)) return;
  reportError(state, "round_trip",
         roundTripError(benchData(n).signal, [&](int32_t t) { return destination[t]; }));
}

std::string name(std::string_view family, std::string_view what, std::string_view direction,
                 int32_t n) {
  return std::string(family) + "/" + std::string(what) + "/" + std::string(direction) + "/" +
         std::to_string(n);
}

}  // namespace

void registerGeneratedBenchmarks(const GeneratedTransform& plain) {
  limitRepetitions(benchmark::RegisterBenchmark(
                       name("transform", "ours", "twiddler", plain.n).c_str(), benchTwiddler, &plain),
                   plain.n);
  limitRepetitions(benchmark::RegisterBenchmark(
                       name("transform", "ours", "forward", plain.n).c_str(), benchForward, &plain),
                   plain.n);
  limitRepetitions(benchmark::RegisterBenchmark(
                       name("transform", "ours", "inverse", plain.n).c_str(), benchInverse, &plain),
                   plain.n);
}

void registerCostBenchmarks(const GeneratedTransform& variant) {
  limitRepetitions(benchmark::RegisterBenchmark(
                       name("cost", variant.variant, "forward", variant.n).c_str(), benchForward,
                       &variant),
                   variant.n);
  limitRepetitions(benchmark::RegisterBenchmark(
                       name("cost", variant.variant, "inverse", variant.n).c_str(), benchInverse,
                       &variant),
                   variant.n);
}
