// pocketfft (the C++ header, pocketfft_hdronly.h) on the same signal: r2c
// forward, c2r inverse (bench/pocketfft_calls.h), no scaling (like FFTW's, the
// timed loop leaves the division by N to the caller). Built only where CMake
// finds the header (FFTGEN_POCKETFFT_DIR): it is not a Debian package.

#include <benchmark/benchmark.h>

#include <complex>
#include <string>
#include <vector>

#include "bench/bench_data.h"
#include "bench/pocketfft_calls.h"
#include "bench/transform_benchmarks.h"

namespace {

void benchForward(benchmark::State& state, int32_t n) {
  const std::vector<double>& signal = benchData(n).signal;
  std::vector<std::complex<double>> spectrum(n / 2 + 1);
  for (auto _ : state) {
    pocketfftReal<double>(n, signal.data(), spectrum.data());
    benchmark::ClobberMemory();
  }
  reportError(state, "error", spectrumError(benchData(n).reference, [&](int32_t k) {
                return k > n / 2 ? std::conj(spectrum[n - k]) : spectrum[k];
              }));
}

void benchInverse(benchmark::State& state, int32_t n) {
  const std::vector<double>& signal = benchData(n).signal;
  std::vector<std::complex<double>> spectrum(n / 2 + 1);
  std::vector<double> back(n);
  pocketfftReal<double>(n, signal.data(), spectrum.data());
  for (auto _ : state) {
    pocketfftRealInverse<double>(n, spectrum.data(), back.data());
    benchmark::ClobberMemory();
  }
  reportError(state, "round_trip",
              roundTripError(signal, [&](int32_t t) { return back[t] / n; }));
}

}  // namespace

void registerPocketfftBenchmarks(int32_t n) {
  const std::string count = std::string("/").append(std::to_string(n));
  benchmark::RegisterBenchmark(("transform/pocketfft/forward" + count).c_str(), benchForward, n);
  benchmark::RegisterBenchmark(("transform/pocketfft/inverse" + count).c_str(), benchInverse, n);
}
