// The transform benchmark: for every N built in, the generated FFT<N> and
// IFFT<N>, FFTW and KissFFT on the same data in the same run, then the cost
// of each part of the generated code where its variants are built in.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/transform_benchmarks.h"
#include "plan/transform_plan.h"

namespace {
std::vector<double> workArray1(2 * kMaxPointCount), workArray2(2 * kMaxPointCount);
}  // namespace

void* benchWorkArray1() { return workArray1.data(); }
void* benchWorkArray2() { return workArray2.data(); }

int main(int argc, char** argv) {
  std::vector<const GeneratedTransform*> transforms(generatedTransforms().begin(),
                                                    generatedTransforms().end());
  std::stable_sort(transforms.begin(), transforms.end(),
                   [](const auto* a, const auto* b) { return a->n < b->n; });
  for (const GeneratedTransform* transform : transforms) {
    if (transform->variant != "plain") continue;
    registerGeneratedBenchmarks(*transform);
    registerFftwBenchmarks(transform->n);
    if (transform->n % 2 == 0) registerKissBenchmarks(transform->n);  // even N only
  }
  for (const GeneratedTransform* transform : transforms)
    if (transform->variant == "plain") registerCostBenchmarks(transform->n);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
