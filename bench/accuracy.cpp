/*
 * Measures a transform's error against a slow but direct sum in long double. directDft picks the
 * bins and computes their exact values; spectrumError asks its callback for the same bins, while
 * roundTripError compares a restored signal with the input sample by sample.
 */
#include "bench/accuracy.h"

#include <cmath>
#include <numbers>

namespace {

std::vector<int32_t> chooseBins(int32_t n) {
  std::vector<int32_t> bins;
  if (n <= kAllBinsUpTo) {
    for (int32_t k = 0; k < n; ++k) bins.push_back(k);
    return bins;
  }
  // Evenly spread, each nudged by a fixed odd offset so the sample does not
  // fall on the factors' multiples only; the ends and N/2 are always in.
  std::vector<bool> chosen(n, false);
  // Only counts above kAllBinsUpTo get here, so these four are distinct valid indices.
  for (int32_t k : {0, 1, n / 2, n - 1}) chosen[k] = true;
  for (int32_t s = 0; s < kSampledBins; ++s) {
    // Widened because s * n can exceed 32 bits. With n = 8192, s = 1 gives 32 + 48 = 80, and s =
    // 255 gives 8160 + 37 = 8197, which the modulo wraps to 5.
    const int64_t k = (static_cast<int64_t>(s) * n) / kSampledBins + (s * 37 + 11) % 97;
    chosen[k % n] = true;
  }
  // Reading the flags in order yields ascending bins, with duplicates merged.
  for (int32_t k = 0; k < n; ++k)
    if (chosen[k]) bins.push_back(k);
  return bins;
}

}  // namespace

ReferenceSpectrum directDft(const std::vector<double>& signal) {
  const int32_t n = static_cast<int32_t>(signal.size());
  std::vector<std::complex<long double>> roots(n);
  const long double step = 2.0L * std::numbers::pi_v<long double> / n;
  for (int32_t t = 0; t < n; ++t) roots[t] = {cosl(step * t), -sinl(step * t)};

  ReferenceSpectrum reference;
  reference.bins = chooseBins(n);
  for (int32_t k : reference.bins) {
    std::complex<long double> sum = 0;
    int32_t index = 0;  // t * k mod N
    for (int32_t t = 0; t < n; ++t) {
      sum += static_cast<long double>(signal[t]) * roots[index];
      index += k;
      // index and k are both below n, so one subtraction is enough. For n = 8 and k = 3 the index
      // runs 0, 3, 6, 1.
      if (index >= n) index -= n;
    }
    reference.values.push_back(sum);
  }
  return reference;
}

double spectrumError(const ReferenceSpectrum& reference,
                     const std::function<std::complex<double>(int32_t)>& bin) {
  long double error = 0, norm = 0;
  for (size_t i = 0; i < reference.bins.size(); ++i) {
    const std::complex<long double> exact = reference.values[i];
    const std::complex<double> got = bin(reference.bins[i]);
    error += std::norm(std::complex<long double>(got.real(), got.imag()) - exact);
    norm += std::norm(exact);
  }
  // norm is the divisor, so the reference must not be all zero.
  return static_cast<double>(std::sqrt(error / norm));
}

double roundTripError(const std::vector<double>& signal,
                      const std::function<double(int32_t)>& back) {
  long double error = 0, norm = 0;
  for (int32_t t = 0; t < static_cast<int32_t>(signal.size()); ++t) {
    // Widened before subtracting, so the difference isn't rounded to double.
    const long double d = static_cast<long double>(back(t)) - signal[t];
    error += d * d;
    norm += static_cast<long double>(signal[t]) * signal[t];
  }
  return static_cast<double>(std::sqrt(error / norm));
}
