#include "writer/fast/fast_source_file.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "plan/fast/fast_plan.h"
#include "text/japanese_texts.h"
#include "writer/fast/c_builder.h"
#include "writer/fast/fast_sections.h"

namespace {

// CFFT<N>.cpp's declarations: the transforms of complex values, forward
// and back, with no cache; CFFT<N>f.cpp's the same on COMPLEXF, with f
// after the count.
void emitComplexHeader(CBuilder& code, const FastPlan& fast) {
  const std::string n = str(fast.pointCount) + entrySuffix(fast);
  const std::string complex = fast.singlePrecision ? "COMPLEXF" : "COMPLEX";
  const std::string pair = "(" + complex + "*, " + complex + "*";
  code.line(0, "void twiddler" + std::string(entrySuffix(fast)) + "(long, " + complex + "*);");
  code.line(0, "void CFFT" + n + pair + ");");
  code.line(0, "void ICFFT" + n + pair + ");");
  code.raw(jp::kFastWorkComment);
  code.raw(jp::kFastFailureComment);
  code.line(0, "#define CFFT" + n + "_WORK_BYTES " + str(fast.workBytes));
  code.line(0, "void CFFT" + n + "Work" + pair + ", void*);");
  code.line(0, "void ICFFT" + n + "Work" + pair + ", void*);");
  code.line(0, "");
}

// COMPLEX (COMPLEXF for the float files): in C once a unit. In C++ once a
// namespace: the first file of a unit defines it where it stands, with a
// probe, fftgenComplexOf(fftgenComplexScope *, int), in the same namespace
// (the guard's value 2 says so). A later file in the same namespace finds
// that probe and names the same type again (a typedef may be repeated); a
// later file in another namespace finds only the probe of a type of its own
// (its second parameter a pointer, which 0 reaches by a conversion where the
// first probe's int is exact), defined in a namespace of the file's own, and
// declares the probe for the files after it there. A guard defined
// otherwise (a header of the user's that declares COMPLEX under it) leaves
// COMPLEX to the user, as before.
void emitComplexType(CBuilder& code, const FastPlan& fast) {
  const bool single = fast.singlePrecision;
  const std::string complex = single ? "COMPLEXF" : "COMPLEX";
  const std::string guard = std::string("FFTGEN_") + complex + "_DEFINED";
  const std::string scope = std::string("fftgen") + (single ? "ComplexF" : "Complex") + "Scope";
  const std::string probe = std::string("fftgen") + (single ? "ComplexF" : "Complex") + "Of";
  const std::string own = std::string("fftgenComplex") + (fast.complexData ? "C" : "") +
                    (single ? "F" : "") + str(fast.pointCount);
  const auto type = [&] {
    code.line(0, "typedef struct {");
    code.line(1, std::string(realType(fast)) + " re,im;");
    code.line(0, "} " + complex + ";");
  };
  code.line(0, "#ifndef " + guard);
  code.line(0, "#define " + guard + " 2");
  type();
  code.line(0, "#ifdef __cplusplus");
  code.line(0, "struct " + scope + ";");
  code.line(0, complex + " " + probe + "(" + scope + " *, int);");
  code.line(0, "#endif");
  code.line(0, "#elif defined(__cplusplus) && " + guard + " + 0 == 2");
  code.line(0, "struct " + scope + ";");
  code.line(0, "namespace " + own + " {");
  type();
  code.line(0, "}");
  code.line(0, own + "::" + complex + " " + probe + "(" + scope + " *, " + own + "::" + complex + " *);");
  code.line(0, "typedef decltype(" + probe + "((" + scope + " *)0, 0)) " + complex + ";");
  code.line(0, complex + " " + probe + "(" + scope + " *, int);");
  code.line(0, "#endif");
  code.line(0, "");
}

// FFT<N>.cpp's declarations; FFT<N>f.cpp's the same in floats, with f
// after the count.
void emitRealHeader(CBuilder& code, const FastPlan& fast) {
  const std::string n = str(fast.pointCount) + entrySuffix(fast);
  const std::string real = realType(fast), complex = fast.singlePrecision ? "COMPLEXF" : "COMPLEX";
  code.line(0, "void twiddler" + std::string(entrySuffix(fast)) + "(long, " + complex + "*);");
  code.line(0, "void FFT" + n + "(" + complex + "*, " + real + "*, " + complex + "*);");
  code.line(0, "void IFFT" + n + "(" + real + "*, " + complex + "*, " + complex + "*);");
  code.raw(jp::kFastWorkComment);
  code.raw(jp::kFastFailureComment);
  // Compiled as C++, the entry points get C's names too, once a unit, unless
  // the program holds two builds of one count (FFTGEN_NO_C_NAMES).
  code.line(0, "#if defined(__cplusplus) && !defined(FFT" + n +
                   "_WORK_BYTES) && !defined(FFTGEN_NO_C_NAMES)");
  code.line(0, "#define FFTV_C_NAMES");
  code.line(0, "#endif");
  code.line(0, "#define FFT" + n + "_WORK_BYTES " + str(fast.workBytes));
  code.line(0, "void FFT" + n + "Work(" + complex + "*, " + real + "*, " + complex + "*, void*);");
  code.line(0, "void IFFT" + n + "Work(" + real + "*, " + complex + "*, " + complex + "*, void*);");
  code.line(0, "");
}

void emitHeader(CBuilder& code, const FastPlan& fast) {
  const std::string n = str(fast.pointCount);
  // One line for a compiler older than the file needs, instead of the errors
  // of every line (C90's about the // comments first); the #endif is the
  // file's last line.
  code.line(0, "#if defined(_MSC_VER) ? _MSC_VER < 1900 : defined(__cplusplus) ? __cplusplus < 201103L \\");
  code.line(0, "\t: !defined(__STDC_VERSION__) || __STDC_VERSION__ < 199901L");
  code.line(0, std::string("#error \"") + (fast.complexData ? "CFFT" : "FFT") + n +
                   entrySuffix(fast) + ".cpp needs a C99 or C++11 compiler, or a later standard\"");
  code.line(0, "#else");
  code.raw("//" + n + std::string(jp::kTitleCommentTail));
  code.raw(jp::kCreditComment);
  code.line(0, "#include <math.h>");
  code.line(0, "#include <stdlib.h>");
  code.line(0, "");
  // COMPLEX once in a translation unit that holds the files of several
  // counts.
  code.raw(jp::kStructureComment);
  emitComplexType(code, fast);
  if (fast.complexData)
    emitComplexHeader(code, fast);
  else
    emitRealHeader(code, fast);
}

// The emitters spell every name of the file's own, its statics and its
// work struct, fft followed by a capital (fftTwiddleRe, fftWork); the count
// goes in after fft (fft1024TwiddleRe), so that the files of several counts
// share a translation unit. Nothing else the file holds starts so: fftv
// and fftgen are lower case after fft, FFTV_ and FFT<N> upper case.
// A complex file's names get C before the count (fftC1024TwiddleRe), so
// that it shares a unit with the real file of its count; a float file's F
// (fftF1024TwiddleRe), beside the double file of its count; a complex file
// in floats both (fftCF1024TwiddleRe), beside the other three.
std::string withCountInNames(const std::string& text, const std::string& number) {
  const std::string prefix = "fft";
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  size_t from = 0;
  for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
    const size_t next = at + prefix.size();
    const bool startsName =
        at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_');
    if (!startsName || next >= text.size() || !std::isupper(static_cast<unsigned char>(text[next])))
      continue;
    out.append(text, from, next - from).append(number);
    from = next;
  }
  return out.append(text, from, std::string::npos);
}

// The macros that stay defined after the file: the public size, the path
// and width the file took, and the guards of what stays declared (COMPLEX,
// twiddler under both names, C's vector types).
bool staysDefined(const std::string& macro) {
  static const char* const kGuards[] = {"FFTGEN_COMPLEX_DEFINED",      "FFTGEN_COMPLEXF_DEFINED",
                                        "FFTGEN_TWIDDLERF_DEFINED",    "FFTGEN_C_TWIDDLERF_DEFINED",
                                             "FFTGEN_TWIDDLER_DEFINED",
                                        "FFTGEN_C_TWIDDLER_DEFINED",   "FFTGEN_VECTOR_TYPES_DEFINED",
                                        "FFTV_PATH",                   "FFTV_W",
                                        "FFTGEN_VECTORF_TYPES_DEFINED", "FFTVF_PATH",
                                        "FFTVF_W"};
  for (const char* guard : kGuards)
    if (macro == guard) return true;
  const size_t digits = macro.compare(0, 4, "CFFT") == 0 ? 4 : 3;
  return macro.size() > digits && macro.compare(digits - 3, 3, "FFT") == 0 &&
         std::isdigit(static_cast<unsigned char>(macro[digits])) && macro.size() > 11 &&
         macro.compare(macro.size() - 11, 11, "_WORK_BYTES") == 0;
}

// Follows the #define and #undef lines of text: defined holds, in order,
// the macros defined and not undefined since.
void followMacros(const std::string& text, std::vector<std::string>& defined) {
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    for (const std::string directive : {"#define ", "#undef "}) {
      if (text.compare(at, directive.size(), directive) != 0) continue;
      size_t nameEnd = at + directive.size();
      while (nameEnd < end && (std::isalnum(static_cast<unsigned char>(text[nameEnd])) ||
                               text[nameEnd] == '_'))
        ++nameEnd;
      const std::string name = text.substr(at + directive.size(), nameEnd - at - directive.size());
      const auto known = std::find(defined.begin(), defined.end(), name);
      if (directive[1] == 'd' && known == defined.end()) defined.push_back(name);
      if (directive[1] == 'u' && known != defined.end()) defined.erase(known);
    }
    at = end + 1;
  }
}

void emitFast(OutputFile& file, const FastPlan& fast) {
  CBuilder code;
  code.setReal(realType(fast));
  code.setCompact(fast.compact);
  code.setWidestVector(widestVector(fast.singlePrecision));
  std::vector<std::string> defined;
  // Section by section, so that a long file is never held whole; the
  // sections end at line ends, where no name is cut.
  const auto write = [&](const std::string& given) {
    const std::string& text = fast.singlePrecision ? withFloatVectorNames(given) : given;
    followMacros(text, defined);
    // not "C" + a temporary: GCC 12 -Wrestrict
    std::string count = fast.complexData ? "C" : "";
    if (fast.singlePrecision) count += 'F';
    count += str(fast.pointCount);
    file.write(withCountInNames(text, count));
  };
  emitHeader(code, fast);
  emitSupport(code, fast);
  if (fast.singlePrecision) {
    emitOnceInUnit(code, "FFTGEN_VECTOR_DEFINED", [&] { emitFloatVectorMacros(code); });
    emitFloatVectorTypes(code);
  } else {
    emitOnceInUnit(code, "FFTGEN_VECTOR_DEFINED", [&] { emitVectorMacros(code); });
    emitVectorTypes(code);
  }
  emitStreamedStores(code, fast);
  code.flush(write);
  emitForward(code, fast);
  code.flush(write);
  emitInverse(code, fast);
  if (!fast.complexData) emitCNames(code, fast);
  code.flush(write);
  // The file's own macros end with it, so that none reaches the code after
  // it (the next file of a unit defines them again).
  for (const std::string& macro : std::vector<std::string>(defined))
    if (!staysDefined(macro)) code.line(0, "#undef " + macro);
  code.line(0, "#endif");
  code.flush(write);
}

}  // namespace

void emitFastSourceFile(OutputFile& file, const TransformPlan& plan) {
  emitFast(file, buildFastPlan(plan));
}

void emitFastFloatSourceFile(OutputFile& file, const TransformPlan& plan) {
  emitFast(file, buildFloatFastPlan(plan));
}

void emitFastComplexSourceFile(OutputFile& file, const TransformPlan& plan) {
  emitFast(file, buildComplexFastPlan(plan));
}

void emitFastComplexFloatSourceFile(OutputFile& file, const TransformPlan& plan) {
  emitFast(file, buildComplexFloatFastPlan(plan));
}

std::string fastSourceFileText(const TransformPlan& plan, const std::vector<int32_t>& radices) {
  std::string text;
  OutputFile file(text);
  emitFast(file, buildFastPlan(plan, radices));
  return text;
}

std::string fastFloatSourceFileText(const TransformPlan& plan, const std::vector<int32_t>& radices) {
  std::string text;
  OutputFile file(text);
  emitFast(file, buildFloatFastPlan(plan, radices));
  return text;
}
