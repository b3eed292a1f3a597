#pragma once
// The input every transform of one N sees in a run, and its exact spectrum,
// each made once per N and kept for the whole run.

#include <cstdint>
#include <vector>

#include "bench/accuracy.h"

struct BenchData {
  std::vector<double> signal;  // N samples, uniform in [-1, 1), fixed seed
  ReferenceSpectrum reference;
};

const BenchData& benchData(int32_t n);
