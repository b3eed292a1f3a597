// FFTW 3 on the same signal: real-to-complex forward, complex-to-real inverse,
// planned with FFTW_ESTIMATE and with FFTW_MEASURE (and FFTW_PATIENT beside
// the fast style at -O3 -march=native). The inverse is planned
// with FFTW_PRESERVE_INPUT so that, like IFFT<N>, every call reads the same
// spectrum; FFTW leaves the division by N to the caller, and so does the
// timed loop.

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <chrono>
#include <map>
#include <string>

#include "bench/bench_data.h"
#include "bench/transform_benchmarks.h"

namespace {

struct FftwSetup {
  double* real = nullptr;
  fftw_complex* spectrum = nullptr;  // N/2+1 bins
  double* back = nullptr;
  fftw_plan forward = nullptr;
  fftw_plan inverse = nullptr;
  double planSeconds = 0;  // both plans
};

// Planning with FFTW_MEASURE takes a while and scribbles over the arrays, so
// it happens once per N and flag, before any data goes in.
FftwSetup& fftwSetup(int32_t n, unsigned flags) {
  static std::map<std::pair<int32_t, unsigned>, FftwSetup> setups;
  FftwSetup& setup = setups[{n, flags}];
  if (setup.forward == nullptr) {
    setup.real = fftw_alloc_real(n);
    setup.spectrum = fftw_alloc_complex(n / 2 + 1);
    setup.back = fftw_alloc_real(n);
    const auto start = std::chrono::steady_clock::now();
    setup.forward = fftw_plan_dft_r2c_1d(n, setup.real, setup.spectrum, flags);
    setup.inverse =
        fftw_plan_dft_c2r_1d(n, setup.spectrum, setup.back, flags | FFTW_PRESERVE_INPUT);
    setup.planSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  return setup;
}

std::complex<double> bin(const FftwSetup& setup, int32_t n, int32_t k) {
  // Bins above N/2 are the conjugates of those below.
  const bool upper = k > n / 2;
  const fftw_complex& value = setup.spectrum[upper ? n - k : k];
  return {value[0], upper ? -value[1] : value[1]};
}

void fill(FftwSetup& setup, int32_t n) {
  const std::vector<double>& signal = benchData(n).signal;
  std::copy(signal.begin(), signal.end(), setup.real);
}

void benchForward(benchmark::State& state, int32_t n, unsigned flags) {
  FftwSetup& setup = fftwSetup(n, flags);
  fill(setup, n);
  for (auto _ : state) {
    fftw_execute(setup.forward);
    benchmark::ClobberMemory();
  }
  state.counters["plan_seconds"] = setup.planSeconds;
  reportError(state, "error", spectrumError(benchData(n).reference,
                                       [&](int32_t k) { return bin(setup, n, k); }));
}

void benchInverse(benchmark::State& state, int32_t n, unsigned flags) {
  FftwSetup& setup = fftwSetup(n, flags);
  fill(setup, n);
  fftw_execute(setup.forward);
  for (auto _ : state) {
    fftw_execute(setup.inverse);
    benchmark::ClobberMemory();
  }
  reportError(state, "round_trip", roundTripError(benchData(n).signal, [&](int32_t t) {
           return setup.back[t] / n;
         }));
}

}  // namespace

void registerFftwBenchmarks(int32_t n, bool patient) {
  for (auto [peer, flags] : {std::pair{"fftw_estimate", FFTW_ESTIMATE},
                             std::pair{"fftw_measure", FFTW_MEASURE},
                             std::pair{"fftw_patient", FFTW_PATIENT}}) {
    if (flags == FFTW_PATIENT && !patient) continue;
    const std::string tail = std::string(peer) + "/";
    const std::string count = std::string("/").append(std::to_string(n));
    limitRepetitions(benchmark::RegisterBenchmark(
                         ("transform/" + tail + "forward" + count).c_str(), benchForward, n, flags),
                     n);
    limitRepetitions(benchmark::RegisterBenchmark(
                         ("transform/" + tail + "inverse" + count).c_str(), benchInverse, n, flags),
                     n);
  }
}
