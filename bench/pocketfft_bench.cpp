// pocketfft (the C++ header, pocketfft_hdronly.h) on the same signal: r2c
// forward, c2r inverse, one thread, no scaling (like FFTW's, the timed loop
// leaves the division by N to the caller). Built only where CMake finds the
// header (FFTGEN_POCKETFFT_DIR): it is not a Debian package.
//
// Built as its Python bindings build it, with its cache of plans: without
// one every call makes its plan (the twiddle factors) anew, which costs more
// than the transform. One thread, so without its thread pool.

#define POCKETFFT_CACHE_SIZE 16
#define POCKETFFT_NO_MULTITHREADING

#include <benchmark/benchmark.h>

#include <complex>
#include <string>
#include <vector>

#include "pocketfft_hdronly.h"

#include "bench/bench_data.h"
#include "bench/transform_benchmarks.h"

namespace {

void benchForward(benchmark::State& state, int32_t n) {
  const std::vector<double>& signal = benchData(n).signal;
  std::vector<std::complex<double>> spectrum(n / 2 + 1);
  const pocketfft::shape_t shape{static_cast<size_t>(n)};
  const pocketfft::stride_t real{sizeof(double)}, complex{sizeof(std::complex<double>)};
  for (auto _ : state) {
    pocketfft::r2c(shape, real, complex, 0, pocketfft::FORWARD, signal.data(), spectrum.data(),
                   1.0);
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
  const pocketfft::shape_t shape{static_cast<size_t>(n)};
  const pocketfft::stride_t real{sizeof(double)}, complex{sizeof(std::complex<double>)};
  pocketfft::r2c(shape, real, complex, 0, pocketfft::FORWARD, signal.data(), spectrum.data(), 1.0);
  for (auto _ : state) {
    pocketfft::c2r(shape, complex, real, 0, pocketfft::BACKWARD, spectrum.data(), back.data(),
                   1.0);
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
