#pragma once
// One generated FFT<N>.cpp, compiled into the benchmark in a namespace of its
// own (every file defines twiddler). Complex arrays are passed as interleaved
// re, im doubles, the layout of the generated COMPLEX.

#include <cstdint>
#include <span>
#include <string_view>

struct GeneratedTransform {
  int32_t n;
  // "plain" is the file as written; the others are cut-down copies of it that
  // show what each part of the generated code costs (see variant_texts.h).
  std::string_view variant;
  void (*twiddler)(long n, double* cache);
  void (*forward)(double* destination, double* source, double* cache);
  void (*inverse)(double* destination, double* source, double* cache);
};

/// Every generated transform built into this executable.
std::span<const GeneratedTransform* const> generatedTransforms();

/// The work arrays of the variants that do not allocate per call, each of
/// kMaxPointCount COMPLEX, made once. They are handed out as if fresh from
/// malloc, so the compiler goes on assuming that they alias nothing, as it
/// does for the calloc of the plain file; without that the variants would
/// measure lost optimisations instead of the allocation.
__attribute__((malloc, returns_nonnull)) void* benchWorkArray1();
__attribute__((malloc, returns_nonnull)) void* benchWorkArray2();
