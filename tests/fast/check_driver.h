#pragma once
// Pieces of the driver programs the fast-style tests write around
// transform_check.c: a file's text, and one generated file with the three
// calls over interleaved doubles that the checks reach it through.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The generated file of n at path and name_twiddler, name_forward and
/// name_inverse: a fast file included as a user may put several side by
/// side, a classic one (fast false) in a namespace of its own.
inline std::string checkedFileText(const std::string& name, int32_t n,
                                   const std::filesystem::path& file, bool fast) {
  std::ostringstream s;
  const std::string space = fast ? "" : name;
  if (fast)
    s << "#include \"" << file.string() << "\"\n";
  else
    s << "namespace " << space << " {\n#include \"" << file.string() << "\"\n}\n";
  s << "static void " << name << "_twiddler(long n, double *c) { " << space << "::twiddler(n, ("
    << space << "::COMPLEX *)c); }\n"
    << "static void " << name << "_forward(double *d, double *x, double *c) { " << space
    << "::FFT" << n << "((" << space << "::COMPLEX *)d, x, (" << space << "::COMPLEX *)c); }\n"
    << "static void " << name << "_inverse(double *d, double *x, double *c) { " << space
    << "::IFFT" << n << "(d, (" << space << "::COMPLEX *)x, (" << space << "::COMPLEX *)c); }\n";
  return s.str();
}
