// The fast file as MSVC's front end sees it (_MSC_VER, neither __clang__ nor
// __GNUC__, no __AVX2__ without /arch:AVX2), as C and as C++ (what MSVC
// makes of a .cpp), compiled here by clang for
// x86_64-pc-windows-msvc against clang's intrinsics headers and the few C
// declarations of msvc_view/ (none of any SDK): the file must take its
// intrinsics branch, its vector functions must hold the AVX2 and FMA code
// (FMA on ymm registers), the other functions no AVX, and the run-time choice
// must ask the CPU (cpuid, xgetbv); with FFTGEN_NO_CPU_CHECK the vector
// functions are SSE2 alone. MSVC lets any function use AVX2 intrinsics,
// clang only one built for the target: FFTV_TARGET says so from the command
// line, as MSVC needs nothing. The counts: a power of two and a chirp, and
// the float files of both, whose vectors hold floats.

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "generated/run_process.h"
#include "support/plan_for.h"
#include "support/scratch_dir.h"
#include "writer/source_file.h"

namespace {

namespace fs = std::filesystem;

using Command = std::vector<std::string>;

// The instructions of each function of an object, from objdump -d.
std::map<std::string, std::string> functionsOf(const std::string& disassembly) {
  std::map<std::string, std::string> functions;
  std::istringstream lines(disassembly);
  std::string line, current;
  while (std::getline(lines, line)) {
    const size_t open = line.find(" <"), close = line.rfind(">:");
    if (open != std::string::npos && close != std::string::npos && close > open &&
        line.find('\t') == std::string::npos) {
      current = line.substr(open + 2, close - open - 2);
      continue;
    }
    if (!current.empty()) functions[current] += line + "\n";
  }
  return functions;
}

// The function whose name (C's, or C++'s as MSVC decorates it) holds name.
std::map<std::string, std::string>::const_iterator named(
    const std::map<std::string, std::string>& functions, const std::string& name) {
  for (auto f = functions.begin(); f != functions.end(); ++f)
    if (f->first.find(name) != std::string::npos) return f;
  return functions.end();
}

struct View {
  int32_t count;
  const char* language;  // MSVC compiles a .cpp as C++ unless told /TC
  bool floats = false;   // FFT<N>f.cpp, whose vectors hold floats
};

void PrintTo(const View& view, std::ostream* os) {
  *os << view.count << " " << view.language << (view.floats ? " float" : "");
}

class MsvcViewTest : public ScratchDirTest, public ::testing::WithParamInterface<View> {
 protected:
  fs::path at(const std::string& name) const { return scratch_.path() / name; }

  // The file of the view's count and kind, written into the scratch folder.
  fs::path source() const {
    const TransformPlan plan = planFor(GetParam().count);
    const OutputStyle style = GetParam().floats ? OutputStyle::kFastFloat : OutputStyle::kFast;
    const fs::path path = at(sourceFileName(plan, style));
    writeFileBytes(path, sourceFileText(plan, style));
    return path;
  }
  // Compiles the file as MSVC sees it and returns its functions.
  std::map<std::string, std::string> compiled(const fs::path& source,
                                              const Command& defines) {
    const fs::path object = at("file.obj"), log = at("compile.log");
    Command command = {"clang", "--target=x86_64-pc-windows-msvc", "-fms-compatibility",
                       "-fms-extensions", "-U__clang__", "-x", GetParam().language, "-nostdinc",
                       "-isystem", resourceIncludes(), "-I",
                       std::string(FFTGEN_FAST_CHECK_DIR) + "/msvc_view", "-O2", "-Wall",
                       "-Wextra", "-Werror"};
    command.insert(command.end(), defines.begin(), defines.end());
    command.insert(command.end(), {"-c", source.string(), "-o", object.string()});
    const ProcessResult built = runProcess(command, log.string());
    EXPECT_TRUE(built.started) << "cannot start clang (scripts/packages.txt lists it)";
    EXPECT_EQ(built.exitCode, 0) << readFileBytes(log);
    EXPECT_EQ(readFileBytes(log), "");
    const ProcessResult dumped =
        runProcess({"objdump", "-d", object.string()}, at("dump.txt").string());
    EXPECT_EQ(dumped.exitCode, 0);
    return functionsOf(readFileBytes(at("dump.txt")));
  }

  // clang's own headers (its intrinsics among them).
  std::string resourceIncludes() const {
    const fs::path log = at("resource.txt");
    runProcess({"clang", "-print-resource-dir"}, log.string());
    std::string dir = readFileBytes(log);
    while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r')) dir.pop_back();
    return dir + "/include";
  }
};

TEST_P(MsvcViewTest, VectorFunctionsHoldAvx2AndFmaAndTheCpuIsAsked) {
  const int32_t n = GetParam().count;
  const bool floats = GetParam().floats;
  const auto functions = compiled(
      source(), {floats ? "-DFFTVF_TARGET=__attribute__((target(\"avx2,fma\")))"
                        : "-DFFTV_TARGET=__attribute__((target(\"avx2,fma\")))"});
  if (HasFailure()) return;
  const std::string count = (floats ? "F" : "") + std::to_string(n);
  for (const std::string name : {"Forward", "Inverse"}) {
    SCOPED_TRACE(name);
    const auto vector = named(functions, "fft" + count + name + "Vector");
    ASSERT_NE(vector, functions.end()) << "no vector function: the intrinsics branch is not taken";
    EXPECT_NE(vector->second.find("vfmadd"), std::string::npos);
    EXPECT_NE(vector->second.find("%ymm"), std::string::npos);
  }
  // The rest (the portable C is inlined into its caller) no AVX.
  for (const auto& [name, text] : functions) {
    if (name.find("Vector") != std::string::npos) continue;
    SCOPED_TRACE(name);
    EXPECT_EQ(text.find("%ymm"), std::string::npos);
    EXPECT_EQ(text.find("\tv"), std::string::npos) << "AVX outside the vector functions";
  }
  std::string all;
  for (const auto& [name, text] : functions) all += text;
  EXPECT_NE(all.find("cpuid"), std::string::npos);
  EXPECT_NE(all.find("xgetbv"), std::string::npos);
}

TEST_P(MsvcViewTest, WithoutTheCpuCheckTheVectorFunctionsAreSse2) {
  const auto functions = compiled(source(), {"-DFFTGEN_NO_CPU_CHECK"});
  if (HasFailure()) return;
  // The vector functions are inlined into their callers here.
  std::string all;
  for (const auto& [name, text] : functions) all += text;
  EXPECT_NE(all.find(GetParam().floats ? "mulps" : "mulpd"), std::string::npos);
  EXPECT_EQ(all.find("%ymm"), std::string::npos);
  EXPECT_EQ(all.find("\tv"), std::string::npos);
  EXPECT_EQ(all.find("cpuid"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Fast, MsvcViewTest,
                         ::testing::Values(View{1024, "c"}, View{65542, "c"}, View{1024, "c++"},
                                           View{65542, "c++"}, View{1024, "c", true},
                                           View{65542, "c++", true}),
                         [](const auto& info) {
                           return std::to_string(info.param.count) +
                                  (info.param.language == std::string("c") ? "_c" : "_cxx") +
                                  (info.param.floats ? "_float" : "");
                         });

}  // namespace
