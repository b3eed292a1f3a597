/*
 * Decodes the first image of an .ico file into one 32-bit value per pixel. It checks the directory
 * and the bitmap header, computes where the palette, colour rows and mask rows lie, then combines
 * a palette index and a mask bit for each pixel. Content it does not support gives nullopt before
 * any pixel is produced.
 */
#include "platform/win32/icon_image.h"

#include <cstddef>

namespace {

// Works from the highest byte down: the bytes 34 12 give 0x12, then 0x1234. The caller must have
// checked the range, and size is at most 4.
uint32_t readLittleEndian(std::span<const unsigned char> bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return value;
}

// DIB rows are padded to whole 32-bit words.
size_t rowBytes(int width, int bitsPerPixel) {
  // For example, 17 pixels at 4 bits are 68 bits, which round up to three words, or 12 bytes.
  return ((static_cast<size_t>(width) * bitsPerPixel + 31) / 32) * 4;
}

}  // namespace

std::optional<IconImage> decodeIconFile(std::span<const unsigned char> bytes) {
  constexpr size_t kDirectorySize = 6, kEntrySize = 16, kInfoHeaderSize = 40;
  if (bytes.size() < kDirectorySize + kEntrySize) return std::nullopt;
  if (readLittleEndian(bytes, 0, 2) != 0 || readLittleEndian(bytes, 2, 2) != 1 ||
      readLittleEndian(bytes, 4, 2) == 0)
    return std::nullopt;
  const size_t image = readLittleEndian(bytes, kDirectorySize + 12, 4);
  if (image + kInfoHeaderSize > bytes.size() || readLittleEndian(bytes, image, 4) != kInfoHeaderSize)
    return std::nullopt;

  IconImage icon;
  icon.width = static_cast<int>(readLittleEndian(bytes, image + 4, 4));
  icon.height = static_cast<int>(readLittleEndian(bytes, image + 8, 4)) / 2;  // colour and mask
  icon.bitsPerPixel = static_cast<int>(readLittleEndian(bytes, image + 14, 2));
  const uint32_t compression = readLittleEndian(bytes, image + 16, 4);
  uint32_t paletteSize = readLittleEndian(bytes, image + 32, 4);
  if (icon.width <= 0 || icon.width > 256 || icon.height <= 0 || icon.height > 256 ||
      compression != 0 ||
      (icon.bitsPerPixel != 1 && icon.bitsPerPixel != 4 && icon.bitsPerPixel != 8))
    return std::nullopt;
  // A palette size of zero means the full palette, 256 entries at 8 bits.
  if (paletteSize == 0) paletteSize = 1u << icon.bitsPerPixel;

  const size_t palette = image + kInfoHeaderSize;
  const size_t colour = palette + 4 * paletteSize;
  const size_t colourRow = rowBytes(icon.width, icon.bitsPerPixel);
  const size_t mask = colour + colourRow * icon.height;
  const size_t maskRow = rowBytes(icon.width, 1);
  if (mask + maskRow * icon.height > bytes.size()) return std::nullopt;

  icon.argb.resize(static_cast<size_t>(icon.width) * icon.height);
  for (int y = 0; y < icon.height; ++y) {
    const size_t row = static_cast<size_t>(icon.height - 1 - y);  // stored bottom-up
    for (int x = 0; x < icon.width; ++x) {
      const size_t bit = static_cast<size_t>(x) * icon.bitsPerPixel;
      const unsigned byte = bytes[colour + row * colourRow + bit / 8];
      // The leftmost pixel sits in the highest bits. At 4 bits per pixel, x = 2 starts at bit 8
      // and shifts byte 1 by 4, while x = 3 starts at bit 12 and shifts it by 0.
      const unsigned index =
          (byte >> (8 - icon.bitsPerPixel - bit % 8)) & ((1u << icon.bitsPerPixel) - 1);
      // A mask bit of 1 makes the whole pixel 0, alpha included; other pixels are fully opaque.
      const bool transparent = (bytes[mask + row * maskRow + x / 8] >> (7 - x % 8)) & 1;
      const uint32_t bgr = index < paletteSize ? readLittleEndian(bytes, palette + 4 * index, 3) : 0;
      const uint32_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
      icon.argb[static_cast<size_t>(y) * icon.width + x] = transparent ? 0 : 0xFF000000 | rgb;
    }
  }
  return icon;
}
