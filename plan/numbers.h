#pragma once
// The integer tests the planners and the writers share.

#include <cstdint>

/// Whether v is a power of two (1 included).
constexpr bool isPowerOfTwo(int64_t v) { return v > 0 && (v & (v - 1)) == 0; }

/// Whether v is a prime, by trial division.
constexpr bool isPrime(int64_t v) {
  for (int64_t d = 2; d <= v / d; ++d)
    if (v % d == 0) return false;
  return v > 1;
}
