#pragma once
// What the generated transforms of one N are called with, made once per N:
// the twiddle cache and the spectrum the inverse starts from.

#include <cstdint>
#include <vector>

#include "bench/generated_transform.h"

/// The cache twiddler fills for transform's N, with room for the masked
/// twiddle index of the variants without the modulo.
double* twiddleCache(const GeneratedTransform& transform);

/// The generated file of n as written.
const GeneratedTransform& plainTransform(int32_t n);

/// The plain FFT<N> of the benchmark signal: the input of every IFFT<N> timed.
const std::vector<double>& generatedSpectrum(int32_t n);
