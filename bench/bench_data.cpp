/*
 * Builds a random signal and its direct DFT on the first request for a count, then returns the
 * cached pair.
 */
#include "bench/bench_data.h"

#include <map>
#include <memory>
#include <random>

const BenchData& benchData(int32_t n) {
  static std::map<int32_t, std::unique_ptr<BenchData>> cache;
  std::unique_ptr<BenchData>& data = cache[n];
  if (!data) {
    data = std::make_unique<BenchData>();
    // Seeding from n makes the signal independent of request order.
    std::mt19937_64 random(20231 + static_cast<uint64_t>(n));
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    data->signal.resize(n);
    for (double& x : data->signal) x = uniform(random);
    data->reference = directDft(data->signal);
  }
  return *data;
}
