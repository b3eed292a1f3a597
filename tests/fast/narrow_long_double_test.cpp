// The fast file where long double is double (as with MSVC and on Apple's
// ARM64): each file compiled by GCC with -mlong-double-64, whose long double
// has the ABI of no function of the C library, so the object must call none
// of the C library's long-double functions (nm), and run from a program
// built with the usual 80-bit long double, whose transform_check.c compares
// every transform with its long-double DFT: within 1e-15 relative RMS, the
// chirp counts too. The counts: a power of two, and three whose prime
// factors of 32771 and 99991 go through the chirp convolution (its kernel's
// transform is the table that needed more than double).

#include <filesystem>
#include <iostream>
#include <regex>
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

const int32_t kCounts[] = {1024, 65542, 98313, 199982};

// The long-double functions of <math.h> (and glibc's sincosl): a double
// function's name with an l after it.
const std::regex kLongDoubleFunction(
    "(a?(cos|sin|tan)h?|atan2|sincos|sqrt|cbrt|hypot|exp|exp2|expm1|log|log2|log10|log1p|logb|"
    "pow|fabs|floor|ceil|round|lround|llround|trunc|rint|lrint|llrint|nearbyint|fmod|remainder|"
    "remquo|frexp|ldexp|scalbn|scalbln|modf|fma|fmin|fmax|fdim|copysign|nan|erfc?|[lt]gamma|"
    "ilogb|nextafter|nexttoward)l");

class NarrowLongDoubleTest : public ScratchDirTest {
 protected:
  fs::path at(const std::string& name) const { return scratch_.path() / name; }

  // Runs command; it must succeed, and say nothing where quiet.
  std::string mustRun(const Command& command, const std::string& log, bool quiet) {
    const ProcessResult ran = runProcess(command, at(log).string());
    const std::string output = readFileBytes(at(log));
    EXPECT_TRUE(ran.started) << "cannot start " << command.front();
    EXPECT_EQ(ran.exitCode, 0) << output;
    if (quiet) {
      EXPECT_EQ(output, "") << command.front() << " said something";
    }
    return output;
  }
};

TEST_F(NarrowLongDoubleTest, TablesNeedNoWideLongDoubleAndKeepTheAccuracy) {
  Command objects;
  std::string counts = "-DEMBED_COUNTS(X)=";
  for (int32_t n : kCounts) {
    SCOPED_TRACE(n);
    const TransformPlan plan = planFor(n);
    const fs::path source = at(sourceFileName(plan));
    const fs::path object = at("FFT" + std::to_string(n) + ".o");
    writeFileBytes(source, sourceFileText(plan, OutputStyle::kFast));
    mustRun({"gcc", "-std=c99", "-O1", "-mlong-double-64", "-Wall", "-Wextra", "-pedantic",
             "-Werror", "-x", "c", "-c", source.string(), "-o", object.string()},
            "compile.log", true);
    if (HasFailure()) return;
    const std::string undefined = mustRun({"nm", "-u", object.string()}, "nm.log", false);
    std::istringstream lines(undefined);
    std::string type, name;
    while (lines >> type >> name)
      EXPECT_FALSE(std::regex_match(name, kLongDoubleFunction))
          << "the file calls the C library's " << name;
    objects.push_back(object.string());
    counts += "X(" + std::to_string(n) + ") ";
  }
  if (HasFailure()) return;
  // The program's own long double is the 80-bit one.
  Command link = {"gcc", "-std=c99", "-O1", "-I", FFTGEN_FAST_CHECK_DIR, counts,
                  std::string(FFTGEN_FAST_CHECK_DIR) + "/embed_counts.c"};
  link.insert(link.end(), objects.begin(), objects.end());
  link.insert(link.end(), {"-lm", "-o", at("counts").string()});
  mustRun(link, "link.log", true);
  if (HasFailure()) return;
  // 300 bins of each transform (all of 1024's), within 1e-15 of the DFT.
  const std::string output = mustRun({at("counts").string(), "300", "1e-15"}, "run.log", false);
  std::cout << output;
  EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
  for (int32_t n : kCounts)
    EXPECT_NE(output.find("N=" + std::to_string(n) + " long="), std::string::npos) << output;
}

}  // namespace
