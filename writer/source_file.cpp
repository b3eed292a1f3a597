#include "writer/source_file.h"

#include "writer/forward_transform.h"
#include "writer/header_section.h"
#include "writer/inverse_transform.h"
#include "writer/output_file.h"

bool writeSourceFile(const std::string& name, const TransformPlan& plan) {
  return writeHeaderSection(name, plan) && writeForwardTransform(name, plan) &&
         writeInverseTransform(name, plan);
}

std::string sourceFileText(const TransformPlan& plan) {
  std::string text;
  OutputFile file(text);
  emitHeaderSection(file, plan);
  emitForwardTransform(file, plan);
  emitInverseTransform(file, plan);
  return text;
}

std::string sourceFileName(const TransformPlan& plan) {
  return "FFT" + std::to_string(plan.pointCount) + ".cpp";
}
