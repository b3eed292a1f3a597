/*
 * Makes the twiddle cache and the benchmark spectrum on first request and keeps them in static
 * maps keyed by N and style, so later calls get the same storage. generatedSpectrum obtains its
 * cache through twiddleCache, which runs twiddler before any forward call reads the tables.
 */
#include "bench/generated_inputs.h"

#include <cstdlib>
#include <map>
#include <utility>

#include "bench/bench_data.h"
#include "bench/variant_texts.h"

bool isFastStyle(const GeneratedTransform& transform) {
  return transform.variant.starts_with("fast");
}

double* twiddleCache(const GeneratedTransform& transform) {
  static std::map<std::pair<int32_t, bool>, std::vector<double>> caches;
  std::vector<double>& cache = caches[{transform.n, isFastStyle(transform)}];
  if (cache.empty()) {
    // Sized before twiddler runs, because it writes through a bare pointer and cannot grow the
    // vector.
    cache.assign(2 * maskedCacheSize(transform.n), 0.0);
    transform.twiddler(transform.n, cache.data());
  }
  return cache.data();
}

const GeneratedTransform& plainTransform(int32_t n) {
  for (const GeneratedTransform* transform : generatedTransforms())
    if (transform->n == n && transform->variant == "plain") return *transform;
  std::abort();
}

const std::vector<double>& generatedSpectrum(const GeneratedTransform& transform) {
  static std::map<std::pair<int32_t, bool>, std::vector<double>> spectra;
  const bool fast = isFastStyle(transform);
  std::vector<double>& spectrum = spectra[{transform.n, fast}];
  if (spectrum.empty()) {
    const GeneratedTransform& from = fast ? transform : plainTransform(transform.n);
    // A copy, since forward takes a non-const source and the benchmark signal is shared.
    std::vector<double> signal = benchData(transform.n).signal;
    spectrum.assign(2 * transform.n, 0.0);
    from.forward(spectrum.data(), signal.data(), twiddleCache(from));
  }
  return spectrum;
}
