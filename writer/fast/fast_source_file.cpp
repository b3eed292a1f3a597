#include "writer/fast/fast_source_file.h"

#include <string>

#include "text/japanese_texts.h"
#include "writer/fast/c_builder.h"
#include "writer/fast/fast_plan.h"
#include "writer/fast/fast_sections.h"

namespace {

void emitHeader(CBuilder& code, const FastPlan& fast) {
  const std::string n = str(fast.pointCount);
  code.raw("//" + n + std::string(jp::kTitleCommentTail));
  code.raw(jp::kCreditComment);
  code.line(0, "#include <math.h>");
  code.line(0, "#include <stdlib.h>");
  code.line(0, "");
  code.raw(jp::kStructureComment);
  code.line(0, "typedef struct {");
  code.line(1, "double re,im;");
  code.line(0, "} COMPLEX;");
  code.line(0, "");
  code.line(0, "void twiddler(long, COMPLEX*);");
  code.line(0, "void FFT" + n + "(COMPLEX*, double*, COMPLEX*);");
  code.line(0, "void IFFT" + n + "(double*, COMPLEX*, COMPLEX*);");
  code.line(0, "");
}

}  // namespace

void emitFastSourceFile(OutputFile& file, const TransformPlan& plan) {
  const FastPlan fast = buildFastPlan(plan);
  CBuilder code;
  emitHeader(code, fast);
  emitTables(code, fast);
  emitVectorMacros(code);
  emitForward(code, fast);
  emitInverse(code, fast);
  file.write(code.text());
}

std::string fastSourceFileText(const TransformPlan& plan) {
  std::string text;
  OutputFile file(text);
  emitFastSourceFile(file, plan);
  return text;
}
