// The candidate plans of the fast files and the cost model's terms for each,
// for bench/plan_costs.py, which compiles and times them and fits the
// model's weights.
//
//   fftgen_plan_costs plans N...          the chosen radices of each count
//   fftgen_plan_costs write DIR K N...    per count, the K plans the model
//       finds cheapest (all of them where there are at most 16), the fixed order the writer used before the model,
//       the four-wide model's plan, and three from further down the model's ranking, each written as
//       DIR/FFT<N>_<i>.cpp; one line per plan on standard output:
//       N i radices(,) terms(,)
//   fftgen_plan_costs terms N RADICES...  the terms of each plan of N
//       (radices joined by commas), one line each: N radices terms
//   fftgen_plan_costs convolutions P...   the terms of one DFT of each prime
//       P by Rader's algorithm and by its chirp: P rader terms chirp M terms
//
// --path PATH before the command (portable, sse2, avx2, native) weighs the
// plans on that path of the file, its width, registers and weights: the
// ranking of write and the plans, and the terms, are that path's; avx2 (the
// four-wide path) by default.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "plan/fast/fast_plan.h"
#include "tests/support/plan_for.h"
#include "writer/fast/fast_source_file.h"

namespace {

// The enumeration stops after this many complete plans.
constexpr size_t kMostPlans = 400000;
// A count with at most this many orders has every one of them written.
constexpr size_t kAllOrdersUpTo = 16;

template <typename Values>
std::string joined(const Values& values) {
  std::string text;
  for (auto v : values) text += (text.empty() ? "" : ",") + std::to_string(v);
  return text;
}

// The writer's fixed order before the model: powers of two as eights with
// fours for the rest, then the odd primes, smallest radix first.
std::vector<int32_t> fixedOrder(int32_t n) {
  int twos = 0;
  while (n % 2 == 0) {
    n /= 2;
    ++twos;
  }
  std::vector<int32_t> radices;
  int eights = twos / 3;
  const int rest = twos % 3;
  if (rest == 0 && eights >= 2) {
    eights -= 2;
    radices.insert(radices.end(), 3, 4);
  } else if (rest == 1 && eights > 0) {
    --eights;
    radices.insert(radices.end(), 2, 4);
  } else if (rest == 1) {
    radices.push_back(2);
  } else if (rest == 2) {
    radices.push_back(4);
  }
  radices.insert(radices.end(), eights, 8);
  for (int32_t d = 3; d <= n / d; d += 2)
    while (n % d == 0) {
      radices.push_back(d);
      n /= d;
    }
  if (n > 1) radices.push_back(n);
  std::sort(radices.begin(), radices.end());
  return radices;
}

struct Candidate {
  int64_t cost;
  std::vector<int32_t> radices;
};

// Every order of radix sizes (and the count's large primes) whose product
// is n, up to kMostPlans of them.
void enumerate(int32_t left, const std::vector<int32_t>& sizes, std::vector<int32_t>& prefix,
               std::vector<std::vector<int32_t>>& out) {
  if (out.size() >= kMostPlans) return;
  if (left == 1) {
    out.push_back(prefix);
    return;
  }
  for (int32_t r : sizes) {
    if (left % r != 0) continue;
    prefix.push_back(r);
    enumerate(left / r, sizes, prefix, out);
    prefix.pop_back();
  }
}

std::vector<int32_t> sizesOf(int32_t n) {
  std::vector<int32_t> sizes = fastRadixSizes();
  int32_t rest = n;
  for (int32_t r : sizes)
    while (rest % r == 0) rest /= r;
  for (int32_t d = 2; d <= rest / d; ++d)
    while (rest % d == 0) {
      if (std::find(sizes.begin(), sizes.end(), d) == sizes.end()) sizes.push_back(d);
      rest /= d;
    }
  if (rest > 1 && std::find(sizes.begin(), sizes.end(), rest) == sizes.end()) sizes.push_back(rest);
  return sizes;
}

int writeCandidates(const std::string& dir, size_t best, const std::vector<int32_t>& counts,
                    VectorPath on) {
  for (int32_t N : counts) {
    const bool packed = N % 2 == 0;
    const int32_t n = packed ? N / 2 : N;
    const FastInput input = packed ? FastInput::kPairs : FastInput::kReal;
    std::vector<std::vector<int32_t>> orders;
    std::vector<int32_t> prefix;
    enumerate(n, sizesOf(n), prefix, orders);
    std::vector<Candidate> ranked;
    for (const auto& order : orders)
      ranked.push_back({planCost(planCostTerms(n, input, order, on), on), order});
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
    std::vector<std::vector<int32_t>> chosen;
    const auto take = [&](const std::vector<int32_t>& radices) {
      if (std::find(chosen.begin(), chosen.end(), radices) == chosen.end()) chosen.push_back(radices);
    };
    // A count with few orders has them all measured.
    const size_t first = ranked.size() <= kAllOrdersUpTo ? ranked.size() : std::min(best, ranked.size());
    for (size_t i = 0; i < first; ++i) take(ranked[i].radices);
    take(fixedOrder(n));
    // The plan the file has on the four-wide path, which another path's
    // plan is measured against.
    take(fastRadices(n, input));
    for (size_t at : {ranked.size() / 16, ranked.size() / 6, ranked.size() / 3})
      if (at < ranked.size()) take(ranked[at].radices);
    const TransformPlan plan = planFor(N);
    for (size_t i = 0; i < chosen.size(); ++i) {
      const std::string path = dir + "/FFT" + std::to_string(N) + "_" + std::to_string(i) + ".cpp";
      std::ofstream file(path, std::ios::binary);
      file << fastSourceFileText(plan, chosen[i]);
      if (!file.flush()) {
        std::fprintf(stderr, "fftgen_plan_costs: cannot write %s\n", path.c_str());
        return 1;
      }
      const PlanCostTerms terms = planCostTerms(n, input, chosen[i], on);
      std::printf("%d %zu %s %s\n", N, i, joined(chosen[i]).c_str(),
                  joined(terms).c_str());
    }
  }
  return 0;
}

}  // namespace

// The path of --path's name.
bool pathNamed(const std::string& name, VectorPath& path) {
  const std::map<std::string, VectorPath> kNames = {{"portable", VectorPath::kPortable},
                                                    {"sse2", VectorPath::kTwoWide},
                                                    {"avx2", VectorPath::kFourWide},
                                                    {"native", VectorPath::kEightWide}};
  const auto at = kNames.find(name);
  if (at == kNames.end()) return false;
  path = at->second;
  return true;
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  VectorPath path = VectorPath::kFourWide;
  if (args.size() >= 2 && args[0] == "--path") {
    if (!pathNamed(args[1], path)) {
      std::fprintf(stderr, "fftgen_plan_costs: no path %s (portable, sse2, avx2, native)\n",
                   args[1].c_str());
      return 2;
    }
    args.erase(args.begin(), args.begin() + 2);
  }
  const auto counts = [&](size_t from) {
    std::vector<int32_t> values;
    for (size_t i = from; i < args.size(); ++i) values.push_back(std::stoi(args[i]));
    return values;
  };
  if (args.size() >= 2 && args[0] == "plans") {
    for (int32_t N : counts(1)) {
      const bool packed = N % 2 == 0;
      const int32_t n = packed ? N / 2 : N;
      std::printf("%d: %s (before: %s)\n", N,
                  joined(fastRadices(n, packed ? FastInput::kPairs : FastInput::kReal, path)).c_str(),
                  joined(fixedOrder(n)).c_str());
    }
    return 0;
  }
  if (args.size() >= 3 && args[0] == "terms") {
    const int32_t N = std::stoi(args[1]);
    const bool packed = N % 2 == 0;
    for (size_t i = 2; i < args.size(); ++i) {
      std::vector<int32_t> radices;
      for (size_t at = 0; at < args[i].size();) {
        const size_t comma = std::min(args[i].find(',', at), args[i].size());
        radices.push_back(std::stoi(args[i].substr(at, comma - at)));
        at = comma + 1;
      }
      const PlanCostTerms terms =
          planCostTerms(packed ? N / 2 : N, packed ? FastInput::kPairs : FastInput::kReal, radices, path);
      std::printf("%d %s %s\n", N, args[i].c_str(), joined(terms).c_str());
    }
    return 0;
  }
  if (args.size() >= 2 && args[0] == "convolutions") {
    for (int32_t p : counts(1))
      std::printf("%d rader %s chirp %d %s\n", p, joined(raderConvolutionTerms(p)).c_str(),
                  chirpLength(p), joined(chirpConvolutionTerms(p, chirpLength(p))).c_str());
    return 0;
  }
  if (args.size() >= 4 && args[0] == "write") return writeCandidates(args[1], std::stoul(args[2]), counts(3), path);
  std::fprintf(stderr, "usage: fftgen_plan_costs [--path PATH] plans N... | write DIR K N... | terms N RADICES... | convolutions P...\n");
  return 2;
}
