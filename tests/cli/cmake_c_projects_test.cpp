// fftgen_add_transform in projects outside ours, built and run: a C-only
// project (the file included by C code, the math library linked; the fast
// FFT<N>.cpp beside CFFT<N>f.cpp of COMPLEX FLOAT), a mixed
// C and C++ project (its C target still links as C, the same file included
// by both), and two classic counts compiled as units of their own into one
// C program (UNITS). Each program checks its transforms against a direct DFT
// and its inverse against the signal, and exits 0 only when both agree.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/package_prefix.h"
#include "support/scratch_dir.h"

namespace {

// check(): the largest error of FFT<n> against a direct DFT of a signal, and
// of IFFT<n> (which divides by n) against the signal; C89 and C++ alike.
const char* const kCheck = R"(#include <math.h>
#include <stdio.h>
#include <stdlib.h>
static int check(long n, void (*twiddler)(long, COMPLEX*),
                 void (*fft)(COMPLEX*, double*, COMPLEX*),
                 void (*ifft)(double*, COMPLEX*, COMPLEX*)) {
  COMPLEX* cache = (COMPLEX*)malloc(n * sizeof(COMPLEX));
  COMPLEX* spectrum = (COMPLEX*)malloc(n * sizeof(COMPLEX));
  double* signal = (double*)malloc(n * sizeof(double));
  double* back = (double*)malloc(n * sizeof(double));
  double largest = 0;
  long i, k;
  for (i = 0; i < n; ++i) signal[i] = sin(0.7 * i) + i % 3;
  twiddler(n, cache);
  fft(spectrum, signal, cache);
  ifft(back, spectrum, cache);
  for (k = 0; k < n; ++k) {
    double re = 0, im = 0;
    for (i = 0; i < n; ++i) {
      re += signal[i] * cos(2 * acos(-1.0) * (k * i % n) / n);
      im -= signal[i] * sin(2 * acos(-1.0) * (k * i % n) / n);
    }
    largest = fmax(largest, hypot(re - spectrum[k].re, im - spectrum[k].im));
    largest = fmax(largest, fabs(back[k] - signal[k]));
  }
  printf("N = %ld: largest error %.0e\n", n, largest);
  free(cache); free(spectrum); free(signal); free(back);
  return largest < 1e-9 ? 0 : 1;
}
)";

struct SourceFile {
  const char* name;
  std::string text;
};

struct Project {
  const char* name;
  std::string cmake;  // after cmake_minimum_required and find_package
  std::vector<SourceFile> sources;
  std::vector<const char*> programs;   // built and run, each must exit 0
  std::vector<const char*> cPrograms;  // linked by the C compiler
};

std::string includeOne(const char* file, const char* n) {
  return std::string("#include \"") + file + "\"\n" + kCheck +
         "int main(void) { return check(" + n + ", twiddler, FFT" + n + ", IFFT" + n + "); }\n";
}

// The fast FFT64.cpp and CFFT64f.cpp, the complex transform in floats
// (COMPLEX FLOAT), in one C program: CFFT64f against a direct DFT and
// ICFFT64f back to the values, beside check() of FFT64.
const char* const kFastAndComplexFloat = R"(#include "FFT64.cpp"
#include "CFFT64f.cpp"
)";
const char* const kComplexFloatMain = R"(static int checkComplexFloat(void) {
  COMPLEXF x[64], spectrum[64], back[64];
  double largest = 0;
  long i, k;
  for (i = 0; i < 64; ++i) x[i].re = (float)sin(0.3 * i), x[i].im = (float)(i % 5);
  CFFT64f(spectrum, x);
  ICFFT64f(back, spectrum);
  for (k = 0; k < 64; ++k) {
    double re = 0, im = 0;
    for (i = 0; i < 64; ++i) {
      const double a = 2 * acos(-1.0) * (k * i % 64) / 64;
      re += x[i].re * cos(a) + x[i].im * sin(a);
      im += x[i].im * cos(a) - x[i].re * sin(a);
    }
    largest = fmax(largest, hypot(re - spectrum[k].re, im - spectrum[k].im) / 64);
    largest = fmax(largest, hypot(back[k].re - x[k].re, back[k].im - x[k].im));
  }
  printf("CFFT64f: largest error %.0e\n", largest);
  return largest < 1e-5 ? 0 : 1;
}
int main(void) { return check(64, twiddler, FFT64, IFFT64) | checkComplexFloat(); }
)";

class FftgenAddTransformProjects : public ScratchDirTest {};

TEST_F(FftgenAddTransformProjects, BuildAndRunCAndMixedProjects) {
  makePackagePrefix("prefix");
  const Project kProjects[] = {
      {"C only: a classic and a fast file included by C code, libm linked",
       "project(consumer C)\n"
       "add_executable(classic classic.c)\n"
       "fftgen_add_transform(classic 60)\n"
       "add_executable(fast fast.c)\n"
       "fftgen_add_transform(fast 64 FAST DIRECTORY fast_files)\n"
       "fftgen_add_transform(fast 64 COMPLEX FLOAT DIRECTORY fast_files)\n",
       {{"classic.c", includeOne("FFT60.cpp", "60")},
        {"fast.c", std::string(kFastAndComplexFloat) + kCheck + kComplexFloatMain}},
       {"classic", "fast"},
       {"classic", "fast"}},
      {"C and C++: one file included by a C and a C++ target, each linked as its own",
       "project(consumer C CXX)\n"
       "add_executable(c_app c_app.c)\n"
       "add_executable(cxx_app cxx_app.cpp)\n"
       "fftgen_add_transform(c_app 60)\n"
       "fftgen_add_transform(cxx_app 60)\n"
       "add_executable(cxx_units cxx_units.cpp)\n"
       "fftgen_add_transform(cxx_units 60 100 UNITS DIRECTORY units)\n",
       {{"c_app.c", includeOne("FFT60.cpp", "60")},
        {"cxx_app.cpp", std::string("#include <malloc.h>\n#include <math.h>\n"
                                        "namespace n60 {\n#include \"FFT60.cpp\"\n}\n"
                                        "using namespace n60;\n") +
                            kCheck + "int main() { return check(60, twiddler, FFT60, IFFT60); }\n"},
        {"cxx_units.cpp", std::string("#include \"FFT60.h\"\n#include \"FFT100.h\"\n") + kCheck +
                              "int main() { return check(60, twiddler60, FFT60, IFFT60) |\n"
                              "                    check(100, twiddler100, FFT100, IFFT100); }\n"}},
       {"c_app", "cxx_app", "cxx_units"},
       {"c_app"}},
      {"two classic counts as units of their own in one C program",
       "project(consumer C)\n"
       "add_executable(two two.c)\n"
       "fftgen_add_transform(two 60 1000 UNITS)\n",
       {{"two.c", std::string("#include \"FFT60.h\"\n#include \"FFT1000.h\"\n") + kCheck +
                      "int main(void) { return check(60, twiddler60, FFT60, IFFT60) |\n"
                      "                        check(1000, twiddler1000, FFT1000, IFFT1000); }\n"}},
       {"two"},
       {"two"}},
  };
  for (const Project& project : kProjects) {
    SCOPED_TRACE(project.name);
    ScratchDir dir;
    // find_package after project(), as a project does; the calls after it.
    std::string cmake = project.cmake;
    const size_t calls = cmake.find("\n") + 1;
    writeFileBytes("CMakeLists.txt",
                   "cmake_minimum_required(VERSION 3.20)\n" + cmake.substr(0, calls) +
                       "find_package(fftgen REQUIRED)\n"
                       "file(WRITE ${CMAKE_BINARY_DIR}/c_compiler.txt \"${CMAKE_C_COMPILER}\")\n" +
                       cmake.substr(calls));
    for (const SourceFile& source : project.sources) writeFileBytes(source.name, source.text);
    const std::string build = "cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "
                              "-DCMAKE_PREFIX_PATH='" + (scratch_.path() / "prefix").string() +
                              "' > build.log 2>&1 && cmake --build build >> build.log 2>&1";
    ASSERT_EQ(std::system(build.c_str()), 0) << readFileBytes("build.log");
    const std::string cCompiler = readFileBytes("build/c_compiler.txt");
    for (const char* program : project.cPrograms) {
      SCOPED_TRACE(program);
      const std::string commands = std::string("ninja -C build -t commands ") + program +
                                   " | tail -n 1 > link.txt";
      ASSERT_EQ(std::system(commands.c_str()), 0);
      EXPECT_EQ(readFileBytes("link.txt").rfind(": && " + cCompiler + " ", 0), 0u)
          << "not linked by " << cCompiler << ": " << readFileBytes("link.txt");
    }
    for (const char* program : project.programs) {
      SCOPED_TRACE(program);
      const std::string run = std::string("build/") + program + " > run.log 2>&1";
      EXPECT_EQ(std::system(run.c_str()), 0) << readFileBytes("run.log");
    }
  }
}

}  // namespace
