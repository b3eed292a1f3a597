#pragma once
// What the generated transforms of one N are called with, made once per N
// and style: the twiddle cache and the spectrum the inverse starts from.

#include <cstdint>
#include <vector>

#include "bench/generated_transform.h"

/// Whether transform is a file of the fast style (its cache holds other
/// tables than the classic file's).
bool isFastStyle(const GeneratedTransform& transform);

/// The cache twiddler fills for transform's N, with room for the masked
/// twiddle index of the variants without the modulo. The classic file and
/// its variants share one; the fast files of one N share another.
double* twiddleCache(const GeneratedTransform& transform);

/// The generated file of n as written.
const GeneratedTransform& plainTransform(int32_t n);

/// The FFT<N> of the benchmark signal by the style of transform (for the
/// classic variants, by the plain file): the input of every IFFT<N> timed.
const std::vector<double>& generatedSpectrum(const GeneratedTransform& transform);
