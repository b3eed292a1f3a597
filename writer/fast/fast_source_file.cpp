#include "writer/fast/fast_source_file.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "plan/fast/fast_plan.h"
#include "text/japanese_texts.h"
#include "writer/fast/c_builder.h"
#include "writer/fast/fast_sections.h"

namespace {

// CFFT<N>.cpp's declarations: the transforms of complex values, forward
// and back, with no cache.
void emitComplexHeader(CBuilder& code, const FastPlan& fast) {
  const std::string n = str(fast.pointCount);
  code.line(0, "void twiddler(long, COMPLEX*);");
  code.line(0, "void CFFT" + n + "(COMPLEX*, COMPLEX*);");
  code.line(0, "void ICFFT" + n + "(COMPLEX*, COMPLEX*);");
  code.raw(jp::kFastWorkComment);
  code.raw(jp::kFastFailureComment);
  code.line(0, "#define CFFT" + n + "_WORK_BYTES " + str(fast.workBytes));
  code.line(0, "void CFFT" + n + "Work(COMPLEX*, COMPLEX*, void*);");
  code.line(0, "void ICFFT" + n + "Work(COMPLEX*, COMPLEX*, void*);");
  code.line(0, "");
}

void emitHeader(CBuilder& code, const FastPlan& fast) {
  const std::string n = str(fast.pointCount);
  code.raw("//" + n + std::string(jp::kTitleCommentTail));
  code.raw(jp::kCreditComment);
  code.line(0, "#include <math.h>");
  code.line(0, "#include <stdlib.h>");
  code.line(0, "");
  // COMPLEX once in a translation unit that holds the files of several
  // counts.
  code.raw(jp::kStructureComment);
  emitOnceInUnit(code, "FFTGEN_COMPLEX_DEFINED", [&] {
    code.line(0, "typedef struct {");
    code.line(1, "double re,im;");
    code.line(0, "} COMPLEX;");
  });
  code.line(0, "");
  if (fast.complexData) {
    emitComplexHeader(code, fast);
    return;
  }
  code.line(0, "void twiddler(long, COMPLEX*);");
  code.line(0, "void FFT" + n + "(COMPLEX*, double*, COMPLEX*);");
  code.line(0, "void IFFT" + n + "(double*, COMPLEX*, COMPLEX*);");
  code.raw(jp::kFastWorkComment);
  code.raw(jp::kFastFailureComment);
  // Compiled as C++, the entry points get C's names too, once a unit, unless
  // the program holds two builds of one count (FFTGEN_NO_C_NAMES).
  code.line(0, "#if defined(__cplusplus) && !defined(FFT" + n +
                   "_WORK_BYTES) && !defined(FFTGEN_NO_C_NAMES)");
  code.line(0, "#define FFTV_C_NAMES");
  code.line(0, "#endif");
  code.line(0, "#define FFT" + n + "_WORK_BYTES " + str(fast.workBytes));
  code.line(0, "void FFT" + n + "Work(COMPLEX*, double*, COMPLEX*, void*);");
  code.line(0, "void IFFT" + n + "Work(double*, COMPLEX*, COMPLEX*, void*);");
  code.line(0, "");
}

// The emitters spell every name of the file's own, its statics and its
// work struct, fft followed by a capital (fftTwiddleRe, fftWork); the count
// goes in after fft (fft1024TwiddleRe), so that the files of several counts
// share a translation unit. Nothing else the file holds starts so: fftv
// and fftgen are lower case after fft, FFTV_ and FFT<N> upper case.
// A complex file's names get C before the count (fftC1024TwiddleRe), so
// that it shares a unit with the real file of its count.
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

void emitFast(OutputFile& file, const FastPlan& fast) {
  CBuilder code;
  // Section by section, so that a long file is never held whole; the
  // sections end at line ends, where no name is cut.
  const auto write = [&](const std::string& text) {
    std::string count = fast.complexData ? "C" : "";  // not "C" + a temporary: GCC 12 -Wrestrict
    count += str(fast.pointCount);
    file.write(withCountInNames(text, count));
  };
  emitHeader(code, fast);
  emitSupport(code, fast);
  emitOnceInUnit(code, "FFTGEN_VECTOR_DEFINED", [&] { emitVectorMacros(code); });
  emitVectorTypes(code);
  code.flush(write);
  emitForward(code, fast);
  code.flush(write);
  emitInverse(code, fast);
  if (!fast.complexData) emitCNames(code, fast);
  code.flush(write);
}

}  // namespace

void emitFastSourceFile(OutputFile& file, const TransformPlan& plan) {
  emitFast(file, buildFastPlan(plan));
}

void emitFastComplexSourceFile(OutputFile& file, const TransformPlan& plan) {
  emitFast(file, buildComplexFastPlan(plan));
}

std::string fastSourceFileText(const TransformPlan& plan, const std::vector<int32_t>& radices) {
  std::string text;
  OutputFile file(text);
  emitFast(file, buildFastPlan(plan, radices));
  return text;
}
