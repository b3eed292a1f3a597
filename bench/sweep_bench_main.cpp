// The fast style over a sweep of counts across the whole range: FFT<N> and
// IFFT<N> of every file built in (fftgen_bench_sources --sweep), for the time
// per point against N and the accuracy of each.

#include <benchmark/benchmark.h>

#include "bench/transform_benchmarks.h"

int main(int argc, char** argv) {
  for (const GeneratedTransform* transform : generatedTransforms())
    registerGeneratedBenchmarks(*transform);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
