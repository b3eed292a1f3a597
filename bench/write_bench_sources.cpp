// Writes the generated files the transform benchmarks compile: FFT<N>.cpp for
// each count through the real writers, the cost variants of some of them, the
// fast style's FFT<N>_fast.cpp, one small translation unit per file that
// includes it in a namespace of its own, and the table of them all.
//
// Usage: fftgen_bench_sources OUT_DIR N... [--variants N...] [--fast N...]
//                             [--fast-only N...] [--native N...]
//        fftgen_bench_sources --sweep OUT_DIR UNITS COUNT
// The counts after --fast get the fast file as variant "fast" and, with
// FFTGEN_PORTABLE defined, "fast_portable"; those after --fast-only the
// first alone; those after --native the same file as "fast_native"
// (compiled with other flags).
// --sweep writes the fast files of COUNT composite counts spread evenly on a
// log scale over the whole range (a fixed pseudo-random draw), dealt into
// UNITS translation units, with their table.
// A file whose text has not changed is left alone, so the build recompiles
// only what changed.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/variant_texts.h"
#include "disk/write_source_file.h"
#include "plan/transform_plan.h"
#include "writer/source_file.h"

namespace {

namespace fs = std::filesystem;

struct Unit {
  int32_t n;
  std::string variant;
  std::string symbol() const { return "kGenerated_" + std::to_string(n) + "_" + variant; }
  std::string space() const { return "generated_" + std::to_string(n) + "_" + variant; }
  std::string fileName() const {
    if (variant == "plain") return "FFT" + std::to_string(n) + ".cpp";
    if (variant == "fast_native" || variant == "fast_portable")
      return "FFT" + std::to_string(n) + "_fast.cpp";
    return "FFT" + std::to_string(n) + "_" + variant + ".cpp";
  }
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void replaceIfChanged(const fs::path& path, const std::string& text) {
  if (fs::exists(path) && readFile(path) == text) return;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

const char* const kUnitHead =
    "#include <math.h>\n#include <malloc.h>\n#include <stdlib.h>\n\n"
    "#include \"bench/generated_transform.h\"\n\n";

// The file in its namespace, the calls through interleaved doubles, and the
// entry of the table.
std::string unitBody(const Unit& unit) {
  const std::string n = std::to_string(unit.n);
  const std::string g = unit.space();
  std::ostringstream s;
  if (unit.variant == "fast_portable") s << "#define FFTGEN_PORTABLE\n";
  // The program holds two builds of some counts (vector and portable), whose
  // C names would clash; the benchmarks call the C++ names.
  s << "#ifndef FFTGEN_NO_C_NAMES\n#define FFTGEN_NO_C_NAMES\n#endif\n";
  // A fast file defines COMPLEX and twiddler once per unit unless told that
  // this namespace has none yet (one unit holds many files in the sweep).
  s << "#undef FFTGEN_COMPLEX_DEFINED\n#undef FFTGEN_TWIDDLER_DEFINED\n";
  s << "namespace " << g << " {\n#include \"" << unit.fileName() << "\"\n\n"
    << "static void twiddlerCall(long n, double* cache) {\n"
       "  twiddler(n, reinterpret_cast<COMPLEX*>(cache));\n}\n"
    << "static void forwardCall(double* destination, double* source, double* cache) {\n"
       "  FFT" << n << "(reinterpret_cast<COMPLEX*>(destination), source,\n"
       "      reinterpret_cast<COMPLEX*>(cache));\n}\n"
    << "static void inverseCall(double* destination, double* source, double* cache) {\n"
       "  IFFT" << n << "(destination, reinterpret_cast<COMPLEX*>(source),\n"
       "      reinterpret_cast<COMPLEX*>(cache));\n}\n}  // namespace " << g << "\n\n"
    << "extern const GeneratedTransform " << unit.symbol() << " = {" << n << ", \""
    << unit.variant << "\", " << g << "::twiddlerCall, " << g << "::forwardCall, " << g
    << "::inverseCall};\n\n";
  return s.str();
}

std::string unitText(const Unit& unit) {
  return "// Written by fftgen_bench_sources: " + unit.fileName() +
         " in a namespace of its own.\n" + kUnitHead + unitBody(unit);
}

std::string tableText(const std::vector<Unit>& units) {
  std::ostringstream s;
  s << "// Written by fftgen_bench_sources: every generated transform.\n"
       "#include \"bench/generated_transform.h\"\n\n";
  for (const Unit& unit : units) s << "extern const GeneratedTransform " << unit.symbol() << ";\n";
  s << "\nnamespace {\nconst GeneratedTransform* const kAll[] = {\n";
  for (const Unit& unit : units) s << "    &" << unit.symbol() << ",\n";
  s << "};\n}  // namespace\n\n"
       "std::span<const GeneratedTransform* const> generatedTransforms() { return kAll; }\n";
  return s.str();
}

// Writes FFT<n>.cpp through the writers (into a scratch name first, so an
// unchanged file keeps its time stamp) and returns its text.
std::string writeGeneratedFile(const fs::path& dir, const TransformPlan& plan) {
  const fs::path target = dir / sourceFileName(plan);
  const fs::path scratch = dir / (sourceFileName(plan) + ".new");
  if (!writeSourceFile(scratch.string(), plan)) std::exit(1);
  std::string text = readFile(scratch);
  fs::remove(scratch);
  replaceIfChanged(target, text);
  return text;
}

std::string writeFastFile(const fs::path& dir, const TransformPlan& plan) {
  const Unit unit{plan.pointCount, "fast"};
  std::string text = sourceFileText(plan, OutputStyle::kFast);
  replaceIfChanged(dir / unit.fileName(), text);
  return text;
}

// COUNT composite counts, log-uniform over the range (a fixed linear
// congruential draw, the same everywhere), ascending and distinct.
std::vector<int32_t> sweepCounts(int count) {
  std::vector<int32_t> counts;
  uint64_t state = 20240611;
  TransformPlan plan;
  const double low = std::log(double(kMinPointCount)), high = std::log(double(kMaxPointCount));
  while (static_cast<int>(counts.size()) < count) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const double u = double(state >> 11) / 9007199254740992.0;
    const int32_t n = static_cast<int32_t>(std::lround(std::exp(low + u * (high - low))));
    if (n < kMinPointCount || n > kMaxPointCount || !buildTransformPlan(plan, n)) continue;
    if (std::find(counts.begin(), counts.end(), n) == counts.end()) counts.push_back(n);
  }
  std::sort(counts.begin(), counts.end());
  return counts;
}

int writeSweep(const fs::path& dir, int unitCount, int count) {
  fs::create_directories(dir);
  const std::vector<int32_t> counts = sweepCounts(count);
  std::vector<std::string> texts(unitCount, std::string("// Written by fftgen_bench_sources: "
                                                        "fast files of the sweep.\n") +
                                                kUnitHead);
  std::vector<Unit> units;
  for (size_t i = 0; i < counts.size(); ++i) {
    TransformPlan plan;
    buildTransformPlan(plan, counts[i]);
    writeFastFile(dir, plan);
    const Unit unit{counts[i], "fast"};
    texts[i % unitCount] += unitBody(unit);
    units.push_back(unit);
  }
  for (int u = 0; u < unitCount; ++u)
    replaceIfChanged(dir / ("sweep_" + std::to_string(u) + ".cpp"), texts[u]);
  replaceIfChanged(dir / "generated_transforms.cpp", tableText(units));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--sweep")
    return writeSweep(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: fftgen_bench_sources OUT_DIR N... [--variants N...] [--fast N...] "
                 "[--fast-only N...] [--native N...]\n       fftgen_bench_sources --sweep OUT_DIR UNITS COUNT\n");
    return 2;
  }
  const fs::path dir = argv[1];
  fs::create_directories(dir);
  std::vector<Unit> units;
  std::string mode = "plain";
  for (int a = 2; a < argc; ++a) {
    const std::string arg = argv[a];
    if (arg == "--variants" || arg == "--fast" || arg == "--fast-only" || arg == "--native") {
      mode = arg.substr(2);
      continue;
    }
    const int32_t n = std::atoi(argv[a]);
    TransformPlan plan;
    if (n < kMinPointCount || n > kMaxPointCount || !buildTransformPlan(plan, n)) {
      std::fprintf(stderr, "fftgen_bench_sources: %s is not a composite count\n", argv[a]);
      return 2;
    }
    if (mode == "fast" || mode == "fast-only" || mode == "native") {
      writeFastFile(dir, plan);
      units.push_back({n, mode == "native" ? "fast_native" : "fast"});
      if (mode == "fast") units.push_back({n, "fast_portable"});
      continue;
    }
    const std::string text = writeGeneratedFile(dir, plan);
    if (mode == "plain") {
      units.push_back({n, "plain"});
      continue;
    }
    for (std::string_view variant : kTransformVariants) {
      if (variant == "plain") continue;
      Unit unit{n, std::string(variant)};
      replaceIfChanged(dir / unit.fileName(), variantText(text, variant, n));
      units.push_back(unit);
    }
  }
  for (const Unit& unit : units)
    replaceIfChanged(dir / (unit.space() + ".cpp"), unitText(unit));
  replaceIfChanged(dir / "generated_transforms.cpp", tableText(units));
  return 0;
}
