// The transform benchmark: for every N built in, the generated FFT<N> and
// IFFT<N> of the classic file and of the fast style, FFTW and KissFFT on the
// same data in the same run, then the cost of each part of the classic code
// where its variants are built in. FFTW_PATIENT is planned too for the counts
// of FFTGEN_BENCH_PATIENT_COUNTS (the list `native` of counts.txt).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <set>
#include <vector>

#include "bench/generated_inputs.h"
#include "bench/transform_benchmarks.h"
#include "plan/transform_plan.h"

namespace {
#ifdef FFTGEN_BENCH_PATIENT_COUNTS
const std::set<int32_t> kPatientCounts{FFTGEN_BENCH_PATIENT_COUNTS};
#else
const std::set<int32_t> kPatientCounts;
#endif
std::vector<double> workArray1(2 * kMaxPointCount), workArray2(2 * kMaxPointCount);
}  // namespace

void* benchWorkArray1() { return workArray1.data(); }
void* benchWorkArray2() { return workArray2.data(); }

int main(int argc, char** argv) {
  std::vector<const GeneratedTransform*> transforms(generatedTransforms().begin(),
                                                    generatedTransforms().end());
  std::stable_sort(transforms.begin(), transforms.end(),
                   [](const auto* a, const auto* b) { return a->n < b->n; });
  std::set<int32_t> counts, native;
  for (const GeneratedTransform* transform : transforms) {
    counts.insert(transform->n);
    if (transform->variant == "fast_native") native.insert(transform->n);
  }
  for (int32_t n : counts) {
    for (const GeneratedTransform* transform : transforms)
      if (transform->n == n && (transform->variant == "plain" || isFastStyle(*transform)))
        registerGeneratedBenchmarks(*transform);
    // Beside the files at -O3 -march=native no KissFFT.
    registerFftwBenchmarks(n, kPatientCounts.count(n) > 0);
    if (n % 2 == 0 && native.empty()) registerKissBenchmarks(n);  // even N only
#ifdef FFTGEN_WITH_POCKETFFT
    registerPocketfftBenchmarks(n);  // built at -O3 -march=native beside those files
#endif
  }
  for (const GeneratedTransform* transform : transforms)
    if (transform->variant == "plain") registerCostBenchmarks(transform->n);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
