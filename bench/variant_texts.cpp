/*
 * Cuts a generated transform's text down line by line. The variant's place in kTransformVariants
 * sets which edits apply, and each line is then dropped, replaced or copied through. Edits are
 * found by matching the generated wording, so a line worded differently passes unchanged.
 */
#include "bench/variant_texts.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // Each line needs its CR LF, the last one too; empty text gives no lines. The views point into
  // text.
  for (size_t from = 0; from < text.size();) {
    const size_t end = text.find(kLineEnd, from);
    assert(end != std::string_view::npos);
    lines.push_back(text.substr(from, end - from));
    from = end + kLineEnd.size();
  }
  return lines;
}

int rank(std::string_view variant) {
  const auto* at = std::find(std::begin(kTransformVariants), std::end(kTransformVariants), variant);
  assert(at != std::end(kTransformVariants));
  return static_cast<int>(at - std::begin(kTransformVariants));
}

bool contains(std::string_view line, std::string_view part) {
  return line.find(part) != std::string_view::npos;
}

std::string_view indentOf(std::string_view line) {
  return line.substr(0, std::min(line.find_first_not_of('\t'), line.size()));
}

}  // namespace

int64_t maskedCacheSize(int32_t n) {
  // 64 bits wide because an n above 2^30 doubles size to 2^31, past int32_t.
  int64_t size = 1;
  while (size < n) size *= 2;
  return size;
}

std::string variantText(std::string_view text, std::string_view variant, int32_t n) {
  const int level = rank(variant);
  // Levels add up: "nozero" has rank 2, so it also preallocates but keeps the wrap.
  const bool preallocate = level >= 1, dropZeroing = level >= 2, dropWrap = level >= 3;
  const std::string mask = std::to_string(maskedCacheSize(n) - 1);
  const std::vector<std::string_view> lines = splitLines(text);
  std::string out;
  const auto emit = [&out](std::string_view indent, std::string_view body) {
    out.append(indent).append(body).append(kLineEnd);
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (preallocate && contains(line, "=(COMPLEX *)calloc(")) {
      emit("\t", contains(line, "buffer1") ? "buffer1=(COMPLEX *)benchWorkArray1();"
                                           : "buffer2=(COMPLEX *)benchWorkArray2();");
      continue;
    }
    if (preallocate && (line == "\tfree(buffer1);" || line == "\tfree(buffer2);")) continue;
    // A zeroing loop: its body sets 0.0 (the normalisation loop divides).
    if (dropZeroing && line == "\tfor(i=0; i<N; i++) {" && i + 1 < lines.size() &&
        contains(lines[i + 1], "=0.0;")) {
      while (lines[i] != "\t}") ++i;
      // i stands on the loop's closing brace, which the outer ++i then passes.
      continue;
    }
    // The wrap block: if(iBuffer >= N) { ...%N; } else ...; four lines.
    if (dropWrap && contains(line, "if(iBuffer >= N) {")) {
      // For n = 60 the mask is 63: index 70 reads entry 6, where 70 % 60 would read 10.
      emit(indentOf(line), "pTmp2=pCache+(iBuffer&" + mask + ");");
      // Moves to the block's fourth line, its else branch.
      i += 3;
      assert(contains(lines[i], "else pTmp2=pCache+iBuffer;"));
      continue;
    }
    emit({}, line);
  }
  return out;
}
