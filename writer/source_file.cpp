/*
 * Maps an output style to a table of section emitters and runs them in order on one file. The same
 * path serves a sink and an in-memory string, so both get the same bytes for a given plan and
 * style.
 */
#include "writer/source_file.h"

#include <span>

#include "writer/fast/fast_source_file.h"
#include "writer/forward_transform.h"
#include "writer/header_section.h"
#include "writer/inverse_transform.h"

namespace {

using EmitSection = void (*)(OutputFile&, const TransformPlan&);

// In the order of the file; the fast style is written whole by one writer.
const EmitSection kSections[] = {emitHeaderSection, emitForwardTransform, emitInverseTransform};
const EmitSection kFastSections[] = {emitFastSourceFile};
const EmitSection kFastComplexSections[] = {emitFastComplexSourceFile};
const EmitSection kFastFloatSections[] = {emitFastFloatSourceFile};
const EmitSection kFastComplexFloatSections[] = {emitFastComplexFloatSourceFile};

// The span only views a static table, so it stays valid after the return. A style not tested here
// gets the classic sections.
std::span<const EmitSection> sectionsOf(OutputStyle style) {
  if (style == OutputStyle::kFast) return kFastSections;
  if (style == OutputStyle::kFastComplex) return kFastComplexSections;
  if (style == OutputStyle::kFastFloat) return kFastFloatSections;
  if (style == OutputStyle::kFastComplexFloat) return kFastComplexFloatSections;
  return kSections;
}

}  // namespace

bool emitSourceFile(OutputFile& file, const TransformPlan& plan, OutputStyle style) {
  for (EmitSection emit : sectionsOf(style)) {
    emit(file, plan);
    // Emitters return nothing; a failure shows only in the file's sticky state.
    if (!file.good()) return false;
  }
  return true;
}

std::string sourceFileText(const TransformPlan& plan, OutputStyle style) {
  std::string text;
  OutputFile file(text);
  // The result can be ignored: without a sink, good() never turns false.
  emitSourceFile(file, plan, style);
  return text;
}

std::string sourceFileName(const TransformPlan& plan, OutputStyle style) {
  // The two flags are independent: 60 points in kFastComplexFloat give CFFT60f.cpp, while kClassic
  // and kFast both give FFT60.cpp.
  const bool complexData = style == OutputStyle::kFastComplex || style == OutputStyle::kFastComplexFloat;
  const bool floats = style == OutputStyle::kFastFloat || style == OutputStyle::kFastComplexFloat;
  return (complexData ? "CFFT" : "FFT") + std::to_string(plan.pointCount) + (floats ? "f.cpp" : ".cpp");
}
