// The run-time choice of the AVX2 and FMA code on CPUs that lack one feature
// each, under qemu's user-mode emulation: a Haswell (both), a Haswell
// without FMA, one without AVX2, and a Westmere (no AVX at all). A file whose
// dispatcher took the AVX2 and FMA code after checking AVX2 alone would
// fault on the Haswell without FMA (the test first sees that the forced
// vector code does). Each of the file's dispatchers is built: GCC's vector
// types and the intrinsics, both asking libgcc, and MSVC's own check through
// __cpuid and _xgetbv (clang without __GNUC__, with those three supplied by
// msvc_cpuid.h). Each run checks the transforms against the long-double DFT
// and prints the bits of a fixed transform (cpu_choice_check.c): the bits of
// the portable C where a feature is missing, of the AVX2 and FMA code where
// both are there (the two round differently). The float file of the count
// is in each program too, its bits in the same hash: its own dispatcher
// makes the same choice.

#include <sys/resource.h>

#include <filesystem>
#include <iostream>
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

constexpr int32_t kCount = 1024;

struct Dispatcher {
  std::string name;
  Command compiler;  // compiler and the options that select the dispatcher
};

void PrintTo(const Dispatcher& d, std::ostream* os) { *os << d.name; }

const std::string kCheckDir = FFTGEN_FAST_CHECK_DIR;

const Dispatcher kDispatchers[] = {
    {"gcc_vector_types", {"gcc", "-O2"}},
    {"gcc_intrinsics", {"gcc", "-O2", "-DFFTGEN_INTRINSICS"}},
    {"msvc_cpuid", {"clang", "-O2", "-U__GNUC__", "-DFFTGEN_INTRINSICS",
                    "-DFFTV_TARGET=__attribute__((target(\"avx2,fma\")))",
                    "-DFFTVF_TARGET=__attribute__((target(\"avx2,fma\")))", "-include",
                    kCheckDir + "/msvc_cpuid.h"}},
};

struct Cpu {
  const char* model;
  bool vector;  // has AVX2 and FMA: the AVX2 and FMA code is taken
};

const Cpu kCpus[] = {
    {"Haswell", true}, {"Haswell,-fma", false}, {"Haswell,-avx2", false}, {"Westmere", false}};

class CpuChoiceTest : public ScratchDirTest, public ::testing::WithParamInterface<Dispatcher> {
 protected:
  void SetUp() override {
    // A program that faults leaves no core file anywhere.
    const rlimit none = {0, 0};
    setrlimit(RLIMIT_CORE, &none);
  }

  fs::path at(const std::string& name) const { return scratch_.path() / name; }

  // The check program of the file and its float file, with extra options.
  fs::path build(const std::string& name, const fs::path& source, const fs::path& floats,
                 const Command& extra) {
    Command command = GetParam().compiler;
    command.insert(command.end(), {"-Wall", "-Wextra", "-Werror"});
    command.insert(command.end(), extra.begin(), extra.end());
    const fs::path program = at(name), log = at(name + ".log");
    command.insert(command.end(),
                   {"-I", kCheckDir, "-DFFTGEN_N=" + std::to_string(kCount),
                    "-DFFTGEN_GENERATED_FILE=\"" + source.string() + "\"",
                    "-DFFTGEN_FLOAT_FILE=\"" + floats.string() + "\"", "-x", "c",
                    kCheckDir + "/cpu_choice_check.c", "-o", program.string(), "-lm"});
    const ProcessResult built = runProcess(command, log.string());
    EXPECT_TRUE(built.started) << "cannot start " << command.front();
    EXPECT_EQ(built.exitCode, 0) << readFileBytes(log);
    EXPECT_EQ(readFileBytes(log), "");
    return program;
  }

  // Runs program (under qemu with cpu, or natively) and returns its bits
  // line, or "" where it failed.
  std::string bits(const fs::path& program, const char* cpu, bool mustSucceed = true) {
    Command command;
    if (cpu != nullptr) command = {"qemu-x86_64", "-cpu", cpu};
    command.insert(command.end(), {program.string(), "50", "1e-15", "1e-12", "3"});
    const fs::path log = at("run.log");
    fs::remove(log);
    const ProcessResult ran = runProcess(command, log.string());
    const std::string output = readFileBytes(log);
    EXPECT_TRUE(ran.started) << "cannot start " << command.front()
                             << " (scripts/packages.txt lists qemu-user)";
    if (!mustSucceed) return ran.exitCode == 0 ? output : "";
    EXPECT_EQ(ran.exitCode, 0) << output;
    EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
    const size_t at = output.find("bits=");
    return at == std::string::npos ? "" : output.substr(at, 21);
  }
};

TEST_P(CpuChoiceTest, TakesTheAvx2AndFmaCodeOnlyWhereBothAreThere) {
  const TransformPlan plan = planFor(kCount);
  const fs::path source = at(sourceFileName(plan));
  writeFileBytes(source, sourceFileText(plan, OutputStyle::kFast));
  const fs::path floats = at(sourceFileName(plan, OutputStyle::kFastFloat));
  writeFileBytes(floats, sourceFileText(plan, OutputStyle::kFastFloat));
  const fs::path portable = build("portable", source, floats, {"-DFFTGEN_PORTABLE"});
  const fs::path forced = build("forced", source, floats, {"-DFFTGEN_CPU_HAS_AVX2_FMA=1"});
  const fs::path chosen = build("chosen", source, floats, {});
  if (HasFailure()) return;

  const std::string portableBits = bits(portable, nullptr);
  const std::string vectorBits = bits(forced, "Haswell");
  ASSERT_NE(portableBits, "");
  ASSERT_NE(vectorBits, "");
  ASSERT_NE(portableBits, vectorBits)
      << "the two paths give the same bits: the test sees no choice";
  EXPECT_EQ(bits(forced, "Haswell,-fma", false), "")
      << "the AVX2 and FMA code runs on a CPU without FMA: qemu would not catch a wrong choice";

  for (const Cpu& cpu : kCpus) {
    SCOPED_TRACE(cpu.model);
    EXPECT_EQ(bits(chosen, cpu.model), cpu.vector ? vectorBits : portableBits);
  }
}

INSTANTIATE_TEST_SUITE_P(Fast, CpuChoiceTest, ::testing::ValuesIn(kDispatchers),
                         [](const auto& info) { return info.param.name; });

}  // namespace
