// FFTW 3 on the same signal: real-to-complex forward, complex-to-real inverse,
// planned with FFTW_ESTIMATE and with FFTW_MEASURE (and FFTW_PATIENT for the
// counts of the list `native`). The inverse is planned
// with FFTW_PRESERVE_INPUT so that, like IFFT<N>, every call reads the same
// spectrum; FFTW leaves the division by N to the caller, and so does the
// timed loop. The same source is built against Debian's FFTW and, in an
// executable of its own, against one built with more codelets; the context
// of the JSON output names the library (fftw_version).
//
// FFTGEN_FFTW_WISDOM, where set, names a wisdom file: imported before the
// first plan when it exists, and written after every FFTW_PATIENT plan, so
// that a later process of the same machine and library plans FFTW_PATIENT
// from it in no time instead of minutes.

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <chrono>
#include <cstdlib>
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

const char* wisdomFile() { return std::getenv("FFTGEN_FFTW_WISDOM"); }

// Planning with FFTW_MEASURE takes a while and scribbles over the arrays, so
// it happens once per N and flag, before any data goes in.
//
// FFTW answers a plan from the wisdom of a more patient one (for the same
// problem or its parts): an FFTW_MEASURE plan made after an FFTW_PATIENT one
// of the same N, or after its wisdom was imported, would be the patient plan.
// So the less patient plans are each made from empty wisdom, as in a process
// that plans once, and the wisdom gathered so far is put back afterwards.
FftwSetup& fftwSetup(int32_t n, unsigned flags) {
  static std::map<std::pair<int32_t, unsigned>, FftwSetup> setups;
  FftwSetup& setup = setups[{n, flags}];
  if (setup.forward == nullptr) {
    setup.real = fftw_alloc_real(n);
    setup.spectrum = fftw_alloc_complex(n / 2 + 1);
    setup.back = fftw_alloc_real(n);
    const bool patient = flags == FFTW_PATIENT;
    char* kept = nullptr;
    if (!patient) {
      kept = fftw_export_wisdom_to_string();
      fftw_forget_wisdom();
    }
    const auto start = std::chrono::steady_clock::now();
    setup.forward = fftw_plan_dft_r2c_1d(n, setup.real, setup.spectrum, flags);
    setup.inverse =
        fftw_plan_dft_c2r_1d(n, setup.spectrum, setup.back, flags | FFTW_PRESERVE_INPUT);
    setup.planSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (kept != nullptr) {
      fftw_import_wisdom_from_string(kept);
      std::free(kept);
    }
    if (patient && wisdomFile() != nullptr) fftw_export_wisdom_to_filename(wisdomFile());
  }
  return setup;
}

// Once per process, before the first plan: the library's name in the
// output's context, and the wisdom file's plans where there is one.
void prepareFftw() {
  static bool done = false;
  if (done) return;
  done = true;
  benchmark::AddCustomContext("fftw_version", fftw_version);
  const bool imported = wisdomFile() != nullptr && fftw_import_wisdom_from_filename(wisdomFile());
  benchmark::AddCustomContext("fftw_wisdom", imported ? wisdomFile() : "none");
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
  prepareFftw();
  for (auto [peer, flags] : {std::pair{"fftw_estimate", FFTW_ESTIMATE},
                             std::pair{"fftw_measure", FFTW_MEASURE},
                             std::pair{"fftw_patient", FFTW_PATIENT}}) {
    if (flags == FFTW_PATIENT && !patient) continue;
    // As many repetitions as the fast files beside them get: FFTW takes
    // milliseconds at most, whatever the count.
    const std::string tail = std::string(peer) + "/";
    const std::string count = std::string("/").append(std::to_string(n));
    benchmark::RegisterBenchmark(("transform/" + tail + "forward" + count).c_str(), benchForward,
                                 n, flags);
    benchmark::RegisterBenchmark(("transform/" + tail + "inverse" + count).c_str(), benchInverse,
                                 n, flags);
  }
}
