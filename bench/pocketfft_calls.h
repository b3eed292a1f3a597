#pragma once
// pocketfft's one-dimensional transforms as the benchmarks call them: one
// thread, unscaled, with its cache of plans (as its Python bindings are
// built: without one every call makes its plan, the twiddle factors, anew,
// which costs more than the transform). Only where the build found its
// header (FFTGEN_WITH_POCKETFFT).

#define POCKETFFT_CACHE_SIZE 16
#define POCKETFFT_NO_MULTITHREADING

#include <complex>
#include <cstddef>

#include "pocketfft_hdronly.h"

/// The complex transform of n values, forward (exp(-2 pi i jk/n)) or backward.
template <typename T>
void pocketfftComplex(size_t n, const std::complex<T>* in, std::complex<T>* out, bool forward) {
  const pocketfft::stride_t stride{sizeof(std::complex<T>)};
  pocketfft::c2c({n}, stride, stride, {0}, forward, in, out, T(1));
}

/// The n/2+1 bins of the real transform of n samples.
template <typename T>
void pocketfftReal(size_t n, const T* in, std::complex<T>* out) {
  pocketfft::r2c({n}, {sizeof(T)}, {sizeof(std::complex<T>)}, 0, pocketfft::FORWARD, in, out,
                 T(1));
}

/// The n samples of the n/2+1 bins of a real signal's spectrum.
template <typename T>
void pocketfftRealInverse(size_t n, const std::complex<T>* in, T* out) {
  pocketfft::c2r({n}, {sizeof(std::complex<T>)}, {sizeof(T)}, 0, pocketfft::BACKWARD, in, out,
                 T(1));
}
