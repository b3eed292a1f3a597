// Writes FFT<N>.cpp for the count N through the library alone, no window:
// what the window's file is compared with.

#include <cstdlib>
#include <cstdio>

#include "writer/source_file.h"

int main(int argc, char** argv) {
  TransformPlan plan;
  if (argc != 3 || !buildTransformPlan(plan, std::atoi(argv[1]))) {
    std::fputs("usage: write_library_file N FILE (N not prime)\n", stderr);
    return 2;
  }
  std::FILE* file = std::fopen(argv[2], "wb");
  if (file == nullptr) return 1;
  const std::string text = sourceFileText(plan);
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written ? 0 : 1;
}
