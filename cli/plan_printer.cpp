#include "cli/plan_printer.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "writer/fast/fast_sections.h"
#include "writer/fast/fast_stages.h"

namespace {

// The limit of a 32-bit long, whatever size long has here.
constexpr int64_t kLongMax = std::numeric_limits<int32_t>::max();

std::string formatted(const char* format, auto... values) {
  // Longer text is cut at 127 characters, so the factor list is appended separately.
  char line[128];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

}  // namespace

std::string formatPlan(const TransformPlan& plan) {
  const int stages = plan.factorCount;
  std::string text = formatted("N = %d: FFT%d.cpp, %d stages\nfactors:", plan.pointCount,
                               plan.pointCount, stages);
  for (int h = 0; h < stages; ++h) text.append(" ").append(std::to_string(plan.factors[h]));
  text += "\nstage  radix   head   tail  largest index  wrap\n";
  for (int h = 0; h < stages; ++h) {
    const int64_t largest = largestTwiddleIndex(plan, h);
    // A stage's radix sits at h + 1, its products at h.
    text += formatted("%5d %6d %6d %6d %14lld  %s%s\n", h, plan.radix[h + 1],
                      plan.headProduct[h], plan.tailProduct[h],
                      static_cast<long long>(largest), stageNeedsWrap(plan, h) ? "yes" : "no",
                      largest > kLongMax ? "  wide (beyond 32 bits)" : "");
  }
  text += needsWideTwiddleIndex(plan)
              ? "twiddle index: long long (a stage's index exceeds 2147483647)\n"
              : "twiddle index: long\n";
  return text;
}

namespace {

std::string plural(long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// How the vector path runs each stage: its lanes across the sub-transforms
// side by side (the stride), along the rows of a first stage (the span; a
// lane's outputs interleaved into whole vectors or stored one by one), or
// as scalar code in every path; after a line of the radices in order.
std::string formatStages(const FastPlan& fast, const char* heading, const std::vector<FastStage>& stages) {
  std::string text = heading;
  for (const FastStage& s : stages) text += ' ' + std::to_string(s.radix);
  text += "\nstage  radix   length     span   stride  vector path\n";
  for (size_t h = 0; h < stages.size(); ++h) {
    const FastStage& s = stages[h];
    std::string lanes;
    if (s.chirp >= 0) {
      lanes = (fast.chirps[s.chirp].root != 0 ? "scalar, by Rader of " : "scalar, by the chirp of ") +
              std::to_string(s.radix);
    } else {
      switch (s.lanes) {
        case StageLanes::kContiguous: lanes = "lanes over the stride"; break;
        case StageLanes::kInterleaved: lanes = "lanes over the span, interleaved"; break;
        case StageLanes::kScattered: lanes = "lanes over the span, scattered"; break;
        case StageLanes::kScalar: lanes = "scalar"; break;
      }
      // The widths whose vectors hold more than the loop the lanes run over
      // run it scalar (the writer's loops fall back so), but for a double
      // file's 4 to 7 sub-transforms side by side, which the 8-wide build
      // runs in vectors of 4 doubles.
      if (s.lanes != StageLanes::kScalar) {
        const int32_t count = s.lanes == StageLanes::kContiguous ? s.stride : s.span;
        std::string wider, halves;
        for (const VectorWidth& w : vectorWidths(fast))
          if (w.lanes > count) {
            if (!fast.singlePrecision && s.lanes == StageLanes::kContiguous && w.lanes == 8 && count >= 4)
              halves = ", 4 lanes in vectors of 8";
            else
              wider = std::to_string(w.lanes) + (wider.empty() ? "" : " and " + wider);
          }
        if (!wider.empty()) lanes += ", scalar in vectors of " + wider;
        lanes += halves;
      }
      // A compact file's stage in the function it shares with its radix's
      // other such stages and with the inverse.
      if (isSharedStage(fast, s))
        lanes += ", shared";
      else if (s.streamed)
        // Its stores past the caches on the widest path (a whole line each).
        lanes += ", stores past the caches in vectors of " + std::to_string(vectorWidths(fast).front().lanes);
    }
    text += formatted("%5d %6d %8d %8d %8d  %s\n", static_cast<int>(h), s.radix, s.length,
                      s.span, s.stride, lanes.c_str());
  }
  return text;
}

}  // namespace

std::string formatFastPlan(const FastPlan& fast) {
  const long stages = static_cast<long>(fast.stages.size());
  const char* prefix = entryPrefix(fast);
  std::string text = formatted("N = %d: %s%d%s.cpp (fast), %s\n", fast.pointCount, prefix,
                               fast.pointCount, entrySuffix(fast), plural(stages, "stage", "stages").c_str());
  text += formatted(fast.complexData ? "complex transform of %d points: the complex values\n"
                    : fast.packed    ? "complex transform of %d points: the samples in pairs\n"
                                     : "complex transform of %d points: the real samples\n",
                    fast.length);
  text += formatStages(fast, "radices:", fast.stages);
  // The eight-wide path's own plan, where it has one.
  if (!fast.wideStages.empty())
    text += formatStages(fast, "radices in vectors of 8 (AVX-512), its own plan:", fast.wideStages);
  for (const ChirpPlan& chirp : fast.chirps) {
    const std::string stages = plural(static_cast<long>(chirp.stages.size()), "stage", "stages");
    if (chirp.root != 0)
      text += formatted("Rader of %d (root %d): a convolution of %d points, two transforms of %s\n",
                        chirp.prime, chirp.root, chirp.length, stages.c_str());
    else
      text += formatted("chirp of %d: a convolution of %d points, two transforms of %s\n",
                        chirp.prime, chirp.length, stages.c_str());
    text += formatStages(fast, "radices:", chirp.stages);
  }
  // The widths of the file's vector path, as the writer's macros have them.
  const std::vector<VectorWidth> widths = vectorWidths(fast);
  if (widths.empty()) text += formatted("vectors: none, the portable C in %ss\n", realType(fast));
  for (size_t i = 0; i < widths.size(); ++i) {
    text += i == 0 ? formatted("vectors: %d %ss (%s)", widths[i].lanes, realType(fast), widths[i].where)
                   : formatted(",\n         %d (%s)", widths[i].lanes, widths[i].where);
    if (i + 1 == widths.size()) text += "; else portable C\n";
  }
  text += formatted("work: 4 arrays of %d %ss", fast.arrayStride, realType(fast));
  if (fast.chirpStride > 0) text += formatted(" and 4 of %d for the chirps", fast.chirpStride);
  text += formatted(", %lld bytes (%s%d%s_WORK_BYTES), ", static_cast<long long>(fast.workBytes),
                    prefix, fast.pointCount, entrySuffix(fast));
  // The blocks the count keeps for calls at once, with the file's defaults.
  const int kept = keptWorkBlocks(fast);
  if (fast.onStack)
    text += "on the stack\n";
  else if (kept == 8)
    text += "in blocks the count keeps (8 at most)\n";
  else if (kept > 1)
    text += formatted("in blocks the count keeps (%d at most, within 1 GiB)\n", kept);
  else
    text += "in a block the count keeps (one: two exceed 1 GiB)\n";
  return text;
}
