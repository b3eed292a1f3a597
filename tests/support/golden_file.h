/*
 * Compares a test's output with a stored file byte for byte and, when they differ, saves the
 * output and builds a failure that quotes the first differing line of both.
 */
#pragma once
// Byte-exact comparison with a golden file. On a mismatch the actual bytes
// are kept in the build tree and the first differing line is reported.

#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

inline ::testing::AssertionResult matchesGoldenFile(const std::string& actual,
                                                    const std::string& goldenName) {
  const std::filesystem::path goldenPath = std::filesystem::path(FFTGEN_GOLDEN_DIR) / goldenName;
  // A missing file would read as empty, so without this check empty output would pass.
  if (!std::filesystem::exists(goldenPath))
    return ::testing::AssertionFailure() << "missing golden file " << goldenPath;
  const std::string expected = readFileBytes(goldenPath);
  if (actual == expected) return ::testing::AssertionSuccess();

  const std::filesystem::path keptPath =
      std::filesystem::path(FFTGEN_TEST_OUTPUT_DIR) / (goldenName + ".actual");
  std::filesystem::create_directories(keptPath.parent_path());
  writeFileBytes(keptPath, actual);

  // When one text is a prefix of the other, the search stops at the shorter one's end, so offset
  // never exceeds either size.
  const auto [at, _] = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  const size_t offset = static_cast<size_t>(at - expected.begin());
  const size_t line = 1 + std::count(expected.begin(), at, '\n');
  const auto lineText = [offset](const std::string& s) {
    // Looking back from offset - 1 keeps a newline at the offset itself from counting as the
    // line's start: "ab\ncd" against "abX" differs at 2, and the line still begins at 0.
    const size_t begin = s.rfind('\n', offset == 0 ? 0 : offset - 1);
    const size_t from = begin == std::string::npos || offset == 0 ? 0 : begin + 1;
    return s.substr(from, s.find('\n', from) - from);
  };
  return ::testing::AssertionFailure()
         << goldenName << " differs at byte " << offset << ", line " << line
         << "\n  expected: " << lineText(expected) << "\n  actual:   " << lineText(actual)
         << "\n  actual output kept in " << keptPath
         << "\n  (a golden file is written from the documented listing, never copied from"
            " the tool's output)";
}
