// Writes the generated files the transform benchmark compiles: FFT<N>.cpp for
// each count through the real writers, the cost variants of some of them, one
// small translation unit per file that includes it in a namespace of its own,
// and the table of them all.
//
// Usage: fftgen_bench_sources OUT_DIR N... [--variants N...]
// A file whose text has not changed is left alone, so the build recompiles
// only what changed.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/variant_texts.h"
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
    return "FFT" + std::to_string(n) + (variant == "plain" ? "" : "_" + variant) + ".cpp";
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

std::string unitText(const Unit& unit) {
  const std::string n = std::to_string(unit.n);
  std::ostringstream s;
  s << "// Written by fftgen_bench_sources: " << unit.fileName()
    << " in a namespace of its own.\n"
       "#include <math.h>\n#include <malloc.h>\n#include <stdlib.h>\n\n"
       "#include \"bench/generated_transform.h\"\n\n"
    << "namespace " << unit.space() << " {\n#include \"" << unit.fileName() << "\"\n}\n\n"
    << "namespace {\nnamespace g = " << unit.space() << ";\n"
    << "void twiddler(long n, double* cache) {\n"
       "  g::twiddler(n, reinterpret_cast<g::COMPLEX*>(cache));\n}\n"
    << "void forward(double* destination, double* source, double* cache) {\n"
       "  g::FFT" << n << "(reinterpret_cast<g::COMPLEX*>(destination), source,\n"
       "      reinterpret_cast<g::COMPLEX*>(cache));\n}\n"
    << "void inverse(double* destination, double* source, double* cache) {\n"
       "  g::IFFT" << n << "(destination, reinterpret_cast<g::COMPLEX*>(source),\n"
       "      reinterpret_cast<g::COMPLEX*>(cache));\n}\n}  // namespace\n\n"
    << "extern const GeneratedTransform " << unit.symbol() << " = {" << n << ", \""
    << unit.variant << "\", twiddler, forward, inverse};\n";
  return s.str();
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: fftgen_bench_sources OUT_DIR N... [--variants N...]\n");
    return 2;
  }
  const fs::path dir = argv[1];
  fs::create_directories(dir);
  std::vector<Unit> units;
  bool variants = false;
  for (int a = 2; a < argc; ++a) {
    if (std::string(argv[a]) == "--variants") {
      variants = true;
      continue;
    }
    const int32_t n = std::atoi(argv[a]);
    TransformPlan plan;
    if (n < kMinPointCount || n > kMaxPointCount || !buildTransformPlan(plan, n)) {
      std::fprintf(stderr, "fftgen_bench_sources: %s is not a composite count\n", argv[a]);
      return 2;
    }
    const std::string text = writeGeneratedFile(dir, plan);
    if (!variants) {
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
