#include "writer/transform_function.h"

#include <cassert>
#include <string>

#include "writer/statement_builders.h"

namespace {

const std::string_view kZeroLoopOpen = "\tfor(i=0; i<N; i++) {\n";
const std::string_view kZeroLoopClose = "\t}\n";
const std::string_view kBuffer1Zeroing[] = {"\t\tbuffer1[i].re=0.0;\n",
                                            "\t\tbuffer1[i].im=0.0;\n"};
const std::string_view kBuffer2Zeroing[] = {"\t\tbuffer2[i].re=0.0;\n",
                                            "\t\tbuffer2[i].im=0.0;\n"};

// The work arrays come from calloc on every call; release them before return.
const std::string_view kReleaseLines[] = {"\tfree(buffer1);\n", "\tfree(buffer2);\n"};

void writeAll(OutputFile& file, std::span<const std::string_view> lines) {
  for (std::string_view line : lines) file.write(line);
}

void writeAllIndented(OutputFile& file, int depth, std::span<const std::string_view> lines) {
  for (std::string_view line : lines) writeIndentedLine(file, depth, line);
}

void emitDeclarations(OutputFile& file, const TransformPlan& plan,
                      const TransformTexts& texts) {
  const std::string n = std::to_string(plan.pointCount);
  file.write(texts.comment);
  file.write(std::string(texts.headPrefix) + n + std::string(texts.headParameters));
  file.write("\tlong N=" + n + ";\n");
  writeAll(file, texts.declarations);
  std::string line;
  buildKDeclaration(plan, line);
  file.write(line);
  buildJDeclaration(plan, line);
  file.write(line);
  if (anyStageNeedsWrap(plan))
    file.write(needsWideTwiddleIndex(plan) ? "\tlong long iBuffer;\n" : "\tlong iBuffer;\n");
  file.write("\n");
}

// Opens the stage's loops, outermost first; returns the depth of the j loop.
int emitLoopHeaders(OutputFile& file, const TransformPlan& plan, int h) {
  const int m = plan.factorCount;
  std::string header;
  int depth = 0;
  const auto open = [&](std::string_view name, int32_t bound) {
    buildForHeader(name, bound, ++depth, header);
    file.write(header);
  };
  if (h < m - 1) {
    for (int idx = 0; idx <= h; ++idx) open(kNames[idx], plan.radix[idx + 1]);
    open("k", plan.tailProduct[h]);
    open(jNames[m - 1 - h], plan.radix[h + 1]);
  } else {
    // The last stage visits the outputs in natural order: k0 innermost.
    for (int idx = 0; idx < m; ++idx) open(kNames[m - 1 - idx], plan.radix[m - idx]);
    open(jNames[0], plan.radix[m]);
  }
  return depth;
}

// Points pTmp2 at the twiddle factor, reducing the index modulo N only where
// the stage can run past the cache.
void emitTwiddlePointer(OutputFile& file, const TransformPlan& plan, int h, int depth) {
  // Where some index can pass 2^31-1, a stage that wraps forms its product in
  // long long so that a 32-bit long cannot overflow.
  const bool wraps = stageNeedsWrap(plan, h);
  std::string index;
  buildTwiddleIndex(plan, h, plan.factorCount, wraps && needsWideTwiddleIndex(plan), index);
  if (!wraps) {
    writeIndentedLine(file, depth, "pTmp2=pCache+" + index + ";\n");
    return;
  }
  writeIndentedLine(file, depth, "iBuffer=" + index + ";\n");
  writeIndentedLine(file, depth, "if(iBuffer >= N) {\n");
  writeIndentedLine(file, depth + 1, "pTmp2=pCache+iBuffer%N;\n");
  writeIndentedLine(file, depth, "}\n");
  writeIndentedLine(file, depth, "else pTmp2=pCache+iBuffer;\n");
}

void emitStage(OutputFile& file, const TransformPlan& plan, const TransformTexts& texts,
               int h) {
  const int m = plan.factorCount;
  const bool last = h == m - 1;
  const bool odd = h % 2 == 1;

  file.write(kZeroLoopOpen);
  writeAll(file, last ? texts.lastStageZeroing
                      : std::span<const std::string_view>(odd ? kBuffer2Zeroing : kBuffer1Zeroing));
  file.write(kZeroLoopClose);
  file.write("\ti=0;\n");

  const int loopDepth = emitLoopHeaders(file, plan, h);
  const int bodyDepth = loopDepth + 1;
  std::string pointer;
  buildInputPointer(plan, h, m, pointer);
  writeIndentedLine(file, bodyDepth, pointer);
  emitTwiddlePointer(file, plan, h, bodyDepth);
  if (last)
    writeAllIndented(file, bodyDepth, texts.lastAccumulation);
  else if (h == 0)
    writeAllIndented(file, bodyDepth, texts.firstAccumulation);
  else
    writeAllIndented(file, bodyDepth, odd ? texts.oddAccumulation : texts.evenAccumulation);

  // The output position advances once per completed j loop.
  writeIndentedLine(file, loopDepth, "}\n");
  writeIndentedLine(file, loopDepth, "i++;\n");
  for (int depth = loopDepth - 1; depth >= 1; --depth) writeIndentedLine(file, depth, "}\n");
}

}  // namespace

void emitTransformFunction(OutputFile& file, const TransformPlan& plan,
                           const TransformTexts& texts) {
  assert(plan.factorCount >= 2);
  emitDeclarations(file, plan, texts);
  for (int h = 0; h < plan.factorCount; ++h) emitStage(file, plan, texts, h);
  writeAll(file, texts.afterStages);
  writeAll(file, kReleaseLines);
  file.write("}\n\n");
}
