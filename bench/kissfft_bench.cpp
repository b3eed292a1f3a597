// KissFFT's real transform on the same signal. Debian ships KissFFT built for
// float only, so it runs in single precision (its errors say so); like FFTW
// it leaves the division by N to the caller.

#include <benchmark/benchmark.h>
#include <kiss_fftr.h>

#include <map>
#include <string>
#include <vector>

#include "bench/bench_data.h"
#include "bench/transform_benchmarks.h"

namespace {

// Plans and buffers of one N, kept until the process ends and shared by both directions.
struct KissSetup {
  kiss_fftr_cfg forward = nullptr;
  kiss_fftr_cfg inverse = nullptr;
  std::vector<kiss_fft_scalar> real, back;
  std::vector<kiss_fft_cpx> spectrum;  // N/2+1 bins
};

KissSetup& kissSetup(int32_t n) {
  static std::map<int32_t, KissSetup> setups;
  KissSetup& setup = setups[n];
  // A null forward plan marks an entry that setups[n] has just created; later calls skip the
  // setup.
  if (setup.forward == nullptr) {
    setup.forward = kiss_fftr_alloc(n, 0, nullptr, nullptr);
    setup.inverse = kiss_fftr_alloc(n, 1, nullptr, nullptr);
    const std::vector<double>& signal = benchData(n).signal;
    // Converts each double of the signal to KissFFT's scalar type.
    setup.real.assign(signal.begin(), signal.end());
    setup.back.resize(n);
    setup.spectrum.resize(n / 2 + 1);
  }
  return setup;
}

void benchForward(benchmark::State& state, int32_t n) {
  KissSetup& setup = kissSetup(n);
  for (auto _ : state) {
    kiss_fftr(setup.forward, setup.real.data(), setup.spectrum.data());
    benchmark::ClobberMemory();
  }
  reportError(state, "error", spectrumError(benchData(n).reference, [&](int32_t k) {
           // A real signal's spectrum is conjugate symmetric, so the bins above N/2 are rebuilt
           // from the stored ones. For n = 8, k = 6 reads bin 2 and negates its imaginary part,
           // while k = 4 is read directly.
           const bool upper = k > n / 2;
           const kiss_fft_cpx& value = setup.spectrum[upper ? n - k : k];
           return std::complex<double>(value.r, upper ? -value.i : value.i);
         }));
}

void benchInverse(benchmark::State& state, int32_t n) {
  KissSetup& setup = kissSetup(n);
  // Fills the spectrum untimed, so the inverse has its input even when the forward benchmark was
  // filtered out.
  kiss_fftr(setup.forward, setup.real.data(), setup.spectrum.data());
  for (auto _ : state) {
    kiss_fftri(setup.inverse, setup.spectrum.data(), setup.back.data());
    benchmark::ClobberMemory();
  }
  reportError(state, "round_trip", roundTripError(benchData(n).signal, [&](int32_t t) {
           // Forward then inverse gives N times the signal, so the division comes before the
           // comparison.
           return static_cast<double>(setup.back[t]) / n;
         }));
}

}  // namespace

// N must be even, as kiss_fftr_alloc requires. The repetition limit follows the radix sum of the
// generated plan, not KissFFT's own cost.
void registerKissBenchmarks(int32_t n) {
  const std::string count = std::string("/").append(std::to_string(n));
  limitRepetitions(
      benchmark::RegisterBenchmark(("transform/kissfft/forward" + count).c_str(), benchForward, n),
      n);
  limitRepetitions(
      benchmark::RegisterBenchmark(("transform/kissfft/inverse" + count).c_str(), benchInverse, n),
      n);
}
