#pragma once
// How close a transform comes to the exact one: a direct DFT of the input in
// long double, on every bin for small N and on a fixed sample of bins for
// large N, and relative RMS errors against it and against the input.

#include <complex>
#include <cstdint>
#include <functional>
#include <vector>

struct ReferenceSpectrum {
  std::vector<int32_t> bins;                      // ascending
  std::vector<std::complex<long double>> values;  // the DFT at those bins
};

/// Up to this many points every bin is checked; above it a sample of them.
inline constexpr int32_t kAllBinsUpTo = 4096;
inline constexpr int32_t kSampledBins = 256;

/// X[k] = sum over t of x[t] exp(-2 pi i t k / N), for the chosen bins.
ReferenceSpectrum directDft(const std::vector<double>& signal);

/// sqrt(sum |X'[k] - X[k]|^2 / sum |X[k]|^2) over the reference's bins, with
/// X'[k] = bin(k).
double spectrumError(const ReferenceSpectrum& reference,
                     const std::function<std::complex<double>(int32_t)>& bin);

/// sqrt(sum (y[t] - x[t])^2 / sum x[t]^2), with y[t] = back(t).
double roundTripError(const std::vector<double>& signal,
                      const std::function<double(int32_t)>& back);
