// Every composite count of the accepted range, through the real plan and
// writers in memory: the limits of the generated file hold everywhere and are
// reached where they are documented to be.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "writer/forward_transform.h"
#include "writer/header_section.h"
#include "writer/inverse_transform.h"
#include "writer/output_file.h"
#include "writer/statement_builders.h"

namespace {

// The largest value seen and the first count that reached it.
struct Peak {
  size_t value = 0;
  int32_t at = 0;
  // Only a larger value replaces the peak. Since a worker walks its counts upwards, the first
  // count to reach a value keeps it.
  void see(size_t v, int32_t n) {
    if (v > value) {
      value = v;
      at = n;
    }
  }
  // A tie goes to the smaller count, so the result does not depend on how the range was split
  // among threads or in which order the parts are merged. Depth 19, for instance, is reached by
  // 131072 and by 196608, and 131072 must win.
  void merge(const Peak& other) {
    if (other.value > value || (other.value == value && other.at < at)) *this = other;
  }
};

struct SectionShape {
  bool lineEndsOk = true;  // every line ends in CR LF, no lone CR or LF
  bool bracesBalance = true;
  size_t lines = 0;
  size_t longestLine = 0;  // before its line end
  size_t deepest = 0;      // leading tabs
  size_t longestLoopHeader = 0;  // with "\n", as the builder composes it
};

// Walks the text line by line and measures each line without its CR LF. A line with a bare LF ends
// the walk at once, so after such a fault the other figures cover only the part before it.
SectionShape shapeOf(std::string_view text) {
  SectionShape shape;
  shape.lineEndsOk = text.size() >= 2 && text.substr(text.size() - 2) == "\r\n";
  int open = 0;
  size_t from = 0;
  while (from < text.size()) {
    const size_t lf = text.find('\n', from);
    // The test for lf == from comes before text[lf - 1], which would otherwise read before the
    // start when the text begins with LF.
    if (lf == std::string_view::npos || lf == from || text[lf - 1] != '\r') {
      shape.lineEndsOk = false;
      break;
    }
    const std::string_view line = text.substr(from, lf - 1 - from);
    if (line.find('\r') != std::string_view::npos) shape.lineEndsOk = false;
    ++shape.lines;
    shape.longestLine = std::max(shape.longestLine, line.size());
    // find_first_not_of gives npos for an empty line or one of tabs alone; the minimum turns that
    // into the line's length.
    shape.deepest = std::max(shape.deepest, std::min(line.find_first_not_of('\t'), line.size()));
    // Every header containing this ending is measured with one character for the line end, as the
    // builder's "\n", not with the two of CR LF.
    if (line.find("++) {") != std::string_view::npos)
      shape.longestLoopHeader = std::max(shape.longestLoopHeader, line.size() + 1);
    for (char c : line) {
      open += c == '{' ? 1 : c == '}' ? -1 : 0;
      // Checked at each brace, because a closing brace ahead of its opening one would still leave
      // a sum of 0 at the end.
      if (open < 0) shape.bracesBalance = false;
    }
    from = lf + 1;
  }
  if (open != 0) shape.bracesBalance = false;
  return shape;
}

size_t occurrences(std::string_view text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// What one worker gathers about its counts. Each thread fills its own, so no lock is needed, and
// merge joins them once the threads are done.
struct RangeSummary {
  size_t composites = 0;
  size_t wideCounts = 0;
  Peak headerLines, forwardLines, inverseLines, longestLine, deepest;
  Peak kDeclaration, forHeader, inputPointer, twiddleIndex, indexLine;
  std::vector<std::string> faults;  // the first few, with their counts

  void merge(const RangeSummary& other) {
    composites += other.composites;
    wideCounts += other.wideCounts;
    // Pairs each peak with its counterpart by hand. A new Peak member has to be added here too, or
    // its findings are lost in the merge.
    for (auto [mine, theirs] :
         {std::pair{&headerLines, &other.headerLines}, {&forwardLines, &other.forwardLines},
          {&inverseLines, &other.inverseLines}, {&longestLine, &other.longestLine},
          {&deepest, &other.deepest}, {&kDeclaration, &other.kDeclaration},
          {&forHeader, &other.forHeader}, {&inputPointer, &other.inputPointer},
          {&twiddleIndex, &other.twiddleIndex}, {&indexLine, &other.indexLine}})
      mine->merge(*theirs);
    faults.insert(faults.end(), other.faults.begin(), other.faults.end());
  }
};

// The section writes through an OutputFile set on a string, so no file is created for any of the
// many counts.
std::string emit(void (*section)(OutputFile&, const TransformPlan&), const TransformPlan& plan) {
  std::string text;
  OutputFile file(text);
  section(file, plan);
  return text;
}

// Stops at 20 per summary, so that a fault common to all counts does not flood the report; the
// merged list can hold 20 for each thread.
void fault(RangeSummary& summary, int32_t n, const std::string& what) {
  if (summary.faults.size() < 20) summary.faults.push_back(std::to_string(n) + ": " + what);
}

// Measures the builders' own output in every stage, always with the narrow index. The long long
// form is measured in the emitted text by checkFunction.
void checkBuilders(const TransformPlan& plan, RangeSummary& summary) {
  const int32_t n = plan.pointCount;
  const int m = plan.factorCount;
  std::string text;
  buildKDeclaration(plan, text);
  summary.kDeclaration.see(text.size(), n);
  for (int h = 0; h < m; ++h) {
    buildInputPointer(plan, h, m, text);
    summary.inputPointer.see(text.size(), n);
    buildTwiddleIndex(plan, h, m, false, text);
    summary.twiddleIndex.see(text.size(), n);
  }
}

void checkFunction(const TransformPlan& plan, std::string_view text, Peak& lines,
                   RangeSummary& summary) {
  const int32_t n = plan.pointCount;
  const SectionShape shape = shapeOf(text);
  if (!shape.lineEndsOk) fault(summary, n, "a line does not end in CR LF");
  if (!shape.bracesBalance) fault(summary, n, "braces do not balance");
  lines.see(shape.lines, n);
  summary.longestLine.see(shape.longestLine, n);
  summary.deepest.see(shape.deepest, n);
  summary.forHeader.see(shape.longestLoopHeader, n);

  const std::string_view release = "\tfree(buffer1);\r\n\tfree(buffer2);\r\n}\r\n\r\n";
  if (text.size() < release.size() || text.substr(text.size() - release.size()) != release)
    fault(summary, n, "the work arrays are not released at the end");

  int wrapStages = 0;
  for (int h = 0; h < plan.factorCount; ++h) wrapStages += stageNeedsWrap(plan, h) ? 1 : 0;
  const bool wide = needsWideTwiddleIndex(plan);
  // The leading tab keeps this pattern from matching inside the long long declaration.
  const size_t narrowDeclarations = occurrences(text, "\tlong iBuffer;\r\n");
  const size_t wideDeclarations = occurrences(text, "\tlong long iBuffer;\r\n");
  // Exactly one declaration where some stage wraps, of the kind the plan calls for, and none where
  // no stage does, as for 64.
  if (narrowDeclarations != (wrapStages > 0 && !wide ? 1u : 0u) ||
      wideDeclarations != (wide ? 1u : 0u))
    fault(summary, n, "iBuffer declared wrongly");
  // The long long cast is all or nothing: once a plan needs it, each wrapping stage has it, even a
  // stage whose own index would fit in a long.
  if (occurrences(text, "if(iBuffer >= N) {") != static_cast<size_t>(wrapStages) ||
      occurrences(text, "iBuffer=((long long)") != (wide ? static_cast<size_t>(wrapStages) : 0u))
    fault(summary, n, "wrong number of wrapped twiddle indices");

  // Measures from iBuffer to the end of the line, so the leading tabs are not part of the length.
  for (size_t at = text.find("iBuffer=(("); at != std::string_view::npos;
       at = text.find("iBuffer=((", at + 1))
    summary.indexLine.see(text.find('\r', at) - at + 1, n);  // with "\n", as composed
}

// Takes every step-th count from first. One plan is rebuilt for each count, and a count for which
// buildTransformPlan returns false is passed over without being a fault.
void walk(int32_t first, int32_t step, RangeSummary& summary) {
  TransformPlan plan;
  for (int32_t n = first; n <= kMaxPointCount; n += step) {
    if (!buildTransformPlan(plan, n)) continue;
    ++summary.composites;
    if (needsWideTwiddleIndex(plan)) ++summary.wideCounts;
    checkBuilders(plan, summary);
    const SectionShape header = shapeOf(emit(emitHeaderSection, plan));
    if (!header.lineEndsOk) fault(summary, n, "a header line does not end in CR LF");
    summary.headerLines.see(header.lines, n);
    checkFunction(plan, emit(emitForwardTransform, plan), summary.forwardLines, summary);
    checkFunction(plan, emit(emitInverseTransform, plan), summary.inverseLines, summary);
  }
}

TEST(WholeRangeTest, LimitsHoldForEveryCompositeCount) {
  // hardware_concurrency may return 0 when the number is unknown; at least one worker is needed,
  // and 0 would also be a step that never advances.
  const int32_t threads = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<RangeSummary> parts(threads);
  {
    // The threads hold references into parts, which therefore must not be resized while they run.
    // Leaving this block joins every jthread, so the merge below reads finished summaries.
    std::vector<std::jthread> workers;
    // Interleaved, since the factorization's cost grows with the count.
    for (int32_t t = 0; t < threads; ++t)
      workers.emplace_back(walk, kMinPointCount + t, threads, std::ref(parts[t]));
  }
  RangeSummary all;
  for (const RangeSummary& part : parts) all.merge(part);

  EXPECT_TRUE(all.faults.empty()) << ::testing::PrintToString(all.faults);
  // The range holds 199951 counts, of which 17969 are primes.
  EXPECT_EQ(all.composites, 181982u);
  EXPECT_EQ(all.wideCounts, 20364u);
  EXPECT_EQ(all.headerLines.value, 27u);
  // The longest and the deepest lines, the most lines: 196608 and 131072,
  // with the two release lines in each function.
  EXPECT_EQ(all.longestLine.value, 164u);
  // The line is 19 tabs, the 13 characters of "pTmp2=pCache+", the index of 131 and a semicolon,
  // 164 in all.
  EXPECT_EQ(all.longestLine.at, 196608);
  EXPECT_EQ(all.deepest.value, 19u);
  EXPECT_EQ(all.deepest.at, 131072);
  EXPECT_EQ(all.forwardLines.value, 562u);
  EXPECT_EQ(all.forwardLines.at, 196608);
  EXPECT_EQ(all.inverseLines.value, 564u);
  EXPECT_EQ(all.inverseLines.at, 196608);
  // The builders' longest texts, line ends included.
  EXPECT_EQ(all.kDeclaration.value, 81u);
  EXPECT_EQ(all.forHeader.value, 43u);
  EXPECT_EQ(all.forHeader.at, 131072);
  EXPECT_EQ(all.inputPointer.value, 137u);
  EXPECT_EQ(all.inputPointer.at, 131072);
  EXPECT_EQ(all.twiddleIndex.value, 131u);
  EXPECT_EQ(all.twiddleIndex.at, 196608);
  // The long long index lengthens only short lines: the longest index line
  // stays that of 177147.
  EXPECT_EQ(all.indexLine.value, 90u);
  // 177147 is 3 to the 11th, so even its last stage, with eleven k terms, wraps and goes through
  // iBuffer. The longer index of 196608 belongs to a stage of factor 2, which never does.
  EXPECT_EQ(all.indexLine.at, 177147);
}

}  // namespace
