// The generator in-process: planning and writing single files, and the whole
// composite range 50..200000, each beside the physical floor of putting the
// same bytes on disk with one write call.
//
//   generator/plan/N       buildTransformPlan alone (factorize runs n-2+M steps)
//   generator/text/N       the three writers into memory, plan made beforehand
//   generator/file/N       plan, then the three writers into FFT<N>.cpp on disk
//   generator/one_write/N  open, one write of the file's bytes, close
//   generator/fast_text/N  the fast style's writer into memory, plan made beforehand
//   range/plan             the plan of every count (primes are found here too)
//   range/memory           the writers into memory for every composite count
//   range/files            the writers into one file per composite count
//   range/generate         plan and file for every count, as a command would
//   range/one_write        open, one write of all those bytes, close

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "disk/write_source_file.h"
#include "plan/transform_plan.h"
#include "tests/support/plan_for.h"
#include "writer/source_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path& scratchDir() {
  static const fs::path dir = [] {
    fs::path path = fs::temp_directory_path() / ("fftgen-bench-" + std::to_string(getpid()));
    fs::create_directories(path);
    return path;
  }();
  return dir;
}

void emptyScratchDir() {
  for (const fs::directory_entry& entry : fs::directory_iterator(scratchDir()))
    fs::remove_all(entry.path());
}

std::string scratchName(const TransformPlan& plan) {
  return (scratchDir() / sourceFileName(plan)).string();
}

// One write call, as the floor under any writer: open, write, close.
void writeOnce(const std::string& name, const std::string& bytes) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    std::abort();
  ::close(fd);
}

// The plans of every composite count, made once (range/plan makes them while
// it is timed; the others make them untimed if it did not run).
std::vector<TransformPlan>& rangePlans() {
  static std::vector<TransformPlan> plans;
  return plans;
}

const std::vector<TransformPlan>& composites() {
  if (rangePlans().empty()) {
    TransformPlan plan;
    for (int32_t n = kMinPointCount; n <= kMaxPointCount; ++n)
      if (buildTransformPlan(plan, n)) rangePlans().push_back(plan);
  }
  return rangePlans();
}

const std::string& rangeBytes() {
  static const std::string bytes = [] {
    std::string all;
    for (const TransformPlan& plan : composites()) all += sourceFileText(plan);
    return all;
  }();
  return bytes;
}

void benchPlan(benchmark::State& state, int32_t n) {
  TransformPlan plan;
  for (auto _ : state) benchmark::DoNotOptimize(buildTransformPlan(plan, n));
}

void benchText(benchmark::State& state, int32_t n) {
  const TransformPlan plan = planFor(n);
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = sourceFileText(plan);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

void benchFastText(benchmark::State& state, int32_t n) {
  const TransformPlan plan = planFor(n);
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = sourceFileText(plan, OutputStyle::kFast);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

void benchFile(benchmark::State& state, int32_t n) {
  TransformPlan plan;
  for (auto _ : state) {
    buildTransformPlan(plan, n);
    if (!writeSourceFile(scratchName(plan), plan)) std::abort();
  }
}

void benchOneWrite(benchmark::State& state, int32_t n) {
  const TransformPlan plan = planFor(n);
  const std::string bytes = sourceFileText(plan);
  for (auto _ : state) writeOnce(scratchName(plan), bytes);
}

void benchRangePlan(benchmark::State& state) {
  for (auto _ : state) {
    rangePlans().clear();
    TransformPlan plan;
    for (int32_t n = kMinPointCount; n <= kMaxPointCount; ++n)
      if (buildTransformPlan(plan, n)) rangePlans().push_back(plan);
  }
  state.SetItemsProcessed(static_cast<int64_t>(rangePlans().size()));
}

void benchRangeMemory(benchmark::State& state) {
  const std::vector<TransformPlan>& plans = composites();
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const TransformPlan& plan : plans) bytes += sourceFileText(plan).size();
  }
  state.SetItemsProcessed(static_cast<int64_t>(plans.size()));
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["total_bytes"] = static_cast<double>(bytes);
}

void benchRangeFiles(benchmark::State& state) {
  const std::vector<TransformPlan>& plans = composites();
  for (auto _ : state)
    for (const TransformPlan& plan : plans)
      if (!writeSourceFile(scratchName(plan), plan)) std::abort();
  emptyScratchDir();
  state.SetItemsProcessed(static_cast<int64_t>(plans.size()));
  state.SetBytesProcessed(static_cast<int64_t>(rangeBytes().size()));
}

void benchRangeGenerate(benchmark::State& state) {
  int64_t files = 0;
  for (auto _ : state) {
    TransformPlan plan;
    files = 0;
    for (int32_t n = kMinPointCount; n <= kMaxPointCount; ++n) {
      if (!buildTransformPlan(plan, n)) continue;
      if (!writeSourceFile(scratchName(plan), plan)) std::abort();
      ++files;
    }
  }
  emptyScratchDir();
  state.SetItemsProcessed(files);
}

void benchRangeOneWrite(benchmark::State& state) {
  const std::string& bytes = rangeBytes();
  const std::string name = (scratchDir() / "range.bin").string();
  for (auto _ : state) writeOnce(name, bytes);
  emptyScratchDir();
  state.SetItemsProcessed(static_cast<int64_t>(composites().size()));
  state.SetBytesProcessed(static_cast<int64_t>(bytes.size()));
}

constexpr int32_t kSingleCounts[] = {60, 65536, 196608, 200000};
// The fast writer's work grows with the prime factors: these add one large one.
constexpr int32_t kFastCounts[] = {60, 1000, 65536, 65542, 196608, 199982, 200000};

struct RangeBenchmark {
  const char* name;
  void (*run)(benchmark::State&);
};
constexpr RangeBenchmark kRangeBenchmarks[] = {
    {"range/plan", benchRangePlan},   {"range/memory", benchRangeMemory},
    {"range/files", benchRangeFiles}, {"range/generate", benchRangeGenerate},
    {"range/one_write", benchRangeOneWrite},
};

}  // namespace

int main(int argc, char** argv) {
  const auto single = [](const char* what, void (*fn)(benchmark::State&, int32_t)) {
    for (int32_t n : kSingleCounts)
      benchmark::RegisterBenchmark(("generator/" + std::string(what) + "/" + std::to_string(n)).c_str(),
                                   fn, n)
          ->Unit(benchmark::kMicrosecond);
  };
  single("plan", benchPlan);
  single("text", benchText);
  single("file", benchFile);
  single("one_write", benchOneWrite);
  for (int32_t n : kFastCounts)
    benchmark::RegisterBenchmark(("generator/fast_text/" + std::to_string(n)).c_str(),
                                 benchFastText, n)
        ->Unit(benchmark::kMicrosecond);
  // One pass each: the range takes tens of seconds, dominated by factorize.
  for (const RangeBenchmark& range : kRangeBenchmarks)
    benchmark::RegisterBenchmark(range.name, range.run)
        ->Iterations(1)
        ->Repetitions(1)
        ->Unit(benchmark::kMillisecond);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(scratchDir());
  return 0;
}
