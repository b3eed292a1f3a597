#include "writer/inverse_transform.h"

#include "text/japanese_texts.h"
#include "writer/section_writer.h"

// PLACEHOLDER: the real writer replaces this body.
void emitInverseTransform(OutputFile&, const TransformPlan&) {}

bool writeInverseTransform(const std::string& name, const TransformPlan& plan) {
  return writeSection(name, OutputFile::Mode::kAppend,
                      jp::kTransformOpenFailedMessage,
                      [&plan](OutputFile& file) { emitInverseTransform(file, plan); });
}
