#include "writer/forward_transform.h"

#include "text/japanese_texts.h"
#include "writer/section_writer.h"

// PLACEHOLDER: the real writer replaces this body.
void emitForwardTransform(OutputFile&, const TransformPlan&) {}

bool writeForwardTransform(const std::string& name, const TransformPlan& plan) {
  return writeSection(name, OutputFile::Mode::kAppend,
                      jp::kTransformOpenFailedMessage,
                      [&plan](OutputFile& file) { emitForwardTransform(file, plan); });
}
