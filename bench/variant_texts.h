#pragma once
// Cut-down copies of a generated FFT<N>.cpp with which the benchmark splits
// the cost of a generated transform. Each variant drops one more part of the
// work than the one before it, so the differences of their times are the
// costs of the parts:
//   plain    the file as written;
//   noalloc  the work arrays are made once (benchWorkArray1/2), no calloc or
//            free per call;
//   nozero   and no zeroing loops (the sums then start from stale values);
//   nomod    and no wrap test: the twiddle index is masked to a power of two
//            instead of reduced modulo N (wrong factors, same memory traffic).
// Only "plain" and "noalloc" compute the transform.

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::string_view kTransformVariants[] = {"plain", "noalloc", "nozero",
                                                          "nomod"};

/// The text of variant for the generated file text of n points.
std::string variantText(std::string_view text, std::string_view variant, int32_t n);

/// The smallest power of two not below n: how many cache entries "nomod" reads.
int64_t maskedCacheSize(int32_t n);
