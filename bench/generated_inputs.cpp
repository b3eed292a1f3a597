#include "bench/generated_inputs.h"

#include <cstdlib>
#include <map>

#include "bench/bench_data.h"
#include "bench/variant_texts.h"

double* twiddleCache(const GeneratedTransform& transform) {
  static std::map<int32_t, std::vector<double>> caches;
  std::vector<double>& cache = caches[transform.n];
  if (cache.empty()) {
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

const std::vector<double>& generatedSpectrum(int32_t n) {
  static std::map<int32_t, std::vector<double>> spectra;
  std::vector<double>& spectrum = spectra[n];
  if (spectrum.empty()) {
    const GeneratedTransform& plain = plainTransform(n);
    std::vector<double> signal = benchData(n).signal;
    spectrum.assign(2 * n, 0.0);
    plain.forward(spectrum.data(), signal.data(), twiddleCache(plain));
  }
  return spectrum;
}

