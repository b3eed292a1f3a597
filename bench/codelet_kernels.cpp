// One codelet as a loop of vector butterflies, for bench/codelet_spills.sh,
// which compiles it for 16 and for 32 vector registers and counts what the
// compiler spills: the codelet printed as a stage prints it (split real and
// imaginary arrays, an input loaded where the codelet first reads it, an
// output stored once it is known), in GCC's vector types of W doubles: each
// pass of the loop W butterflies side by side. The kernel is compiled, never
// run.
//
//   fftgen_codelet_kernels R W [twiddled]
//
// twiddled: each output but the first is multiplied by a twiddle loaded
// beside it, as in a stage whose lanes run over the span.

#include <cstdio>
#include <string>
#include <vector>

#include "plan/codelets/codelet_generator.h"

namespace {

// The distance between a butterfly's inputs, in doubles: a constant, so that
// every address is the loop's index plus a displacement, as in the stages.
constexpr int kStride = 64;

void print(int r, int w, bool twiddled) {
  std::vector<std::string> re(r), im(r);
  for (int j = 0; j < r; ++j) {
    re[j] = "a" + std::to_string(j) + "r";
    im[j] = "a" + std::to_string(j) + "i";
  }
  const Codelet c = generateCodelet(r, re, im, "t");
  std::printf("typedef double v __attribute__((vector_size(%d), aligned(8)));\n", 8 * w);
  std::printf(
      "void kernel(const double *__restrict__ xr, const double *__restrict__ xi,\n"
      "            double *__restrict__ yr, double *__restrict__ yi,\n"
      "            const double *__restrict__ wr, const double *__restrict__ wi) {\n"
      "\tfor (long q = 0; q < %d; q += %d) {\n",
      kStride, w);
  const auto store = [&](int k) {
    const char* x = c.outputRe[k].c_str();
    const char* y = c.outputIm[k].c_str();
    if (!twiddled || k == 0) {
      std::printf("\t\t*(v *)&yr[q + %d] = %s;\n\t\t*(v *)&yi[q + %d] = %s;\n", k * kStride, x,
                  k * kStride, y);
      return;
    }
    const int at = (k - 1) * kStride;
    std::printf("\t\t{\n\t\t\tv cr = *(const v *)&wr[q + %d], ci = *(const v *)&wi[q + %d];\n", at, at);
    std::printf("\t\t\t*(v *)&yr[q + %d] = (%s) * cr - (%s) * ci;\n", k * kStride, x, y);
    std::printf("\t\t\t*(v *)&yi[q + %d] = (%s) * ci + (%s) * cr;\n\t\t}\n", k * kStride, x, y);
  };
  for (size_t i = 0; i <= c.statements.size(); ++i) {
    for (int j = 0; j < r; ++j) {
      if (c.inputFirstUse[2 * j] == static_cast<int>(i))
        std::printf("\t\tv %s = *(const v *)&xr[q + %d];\n", re[j].c_str(), j * kStride);
      if (c.inputFirstUse[2 * j + 1] == static_cast<int>(i))
        std::printf("\t\tv %s = *(const v *)&xi[q + %d];\n", im[j].c_str(), j * kStride);
    }
    for (int k = 0; k < r; ++k)
      if (c.readyAfter[k] == static_cast<int>(i)) store(k);
    if (i < c.statements.size())
      std::printf("\t\tv %s = %s;\n", c.statements[i].name.c_str(), c.statements[i].value.c_str());
  }
  std::printf("\t}\n}\n");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int r = args.size() >= 2 ? std::stoi(args[0]) : 0;
  const int w = args.size() >= 2 ? std::stoi(args[1]) : 0;
  if (r < 2 || r > 32 || (w != 2 && w != 4 && w != 8) ||
      (args.size() == 3 && args[2] != "twiddled") || args.size() > 3) {
    std::fprintf(stderr, "usage: fftgen_codelet_kernels R W [twiddled]  (R 2 to 32, W 2, 4 or 8)\n");
    return 2;
  }
  print(r, w, args.size() == 3);
  return 0;
}
