#pragma once
// An icon resource decoded into pixels that any backend can show.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct IconImage {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  std::vector<uint32_t> argb;  // row by row from the top, 0xAARRGGBB
};

/// The first image of an .ico file with a palette (1, 4 or 8 bits per pixel);
/// nothing for any other content.
std::optional<IconImage> decodeIconFile(std::span<const unsigned char> bytes);
