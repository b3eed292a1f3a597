#pragma once
// The families of transform benchmarks, registered per N in the order they
// run. Names are family/peer-or-variant/direction/N, the form the report
// script reads.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/generated_transform.h"
#include "plan/transform_plan.h"

/// transform/ours/{twiddler,forward,inverse}/N: the classic file as written;
/// transform/fast/... and transform/fast_native/...: the fast style's file
/// at the build's flags and at -O3 -march=native.
void registerGeneratedBenchmarks(const GeneratedTransform& transform);
/// cost/{forward,inverse}/N: the plain file and its variants in alternation,
/// for a count built with them.
void registerCostBenchmarks(int32_t n);
/// transform/fftw_estimate/... and transform/fftw_measure/...; with patient
/// also transform/fftw_patient/...
void registerFftwBenchmarks(int32_t n, bool patient = false);
/// transform/kissfft/...
void registerKissBenchmarks(int32_t n);
/// transform/pocketfft/...: where the build found pocketfft's header
/// (FFTGEN_WITH_POCKETFFT).
void registerPocketfftBenchmarks(int32_t n);

/// Counts whose generated transform takes seconds per call (a large prime
/// factor: 65542 = 2 * 32771) run two repetitions, whatever the command line
/// asks for.
inline benchmark::internal::Benchmark* limitRepetitions(benchmark::internal::Benchmark* b,
                                                        int32_t n) {
  TransformPlan plan;
  int64_t radixSum = 0;
  if (buildTransformPlan(plan, n))
    for (int s = 1; s <= plan.factorCount; ++s) radixSum += plan.radix[s];
  return radixSum * n > 200'000'000 ? b->Repetitions(2) : b;
}

/// A transform whose result is further from the exact one than this is
/// broken, and its benchmark reports an error instead of a time.
inline constexpr double kBrokenError = 1e-3;

/// Puts error beside the time as counter, or fails the run when it is broken.
inline void reportError(benchmark::State& state, const char* counter, double error) {
  state.counters[counter] = error;
  if (!(error < kBrokenError))
    state.SkipWithError((std::string(counter) + " " + std::to_string(error)).c_str());
}
