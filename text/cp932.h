#pragma once
// The one fact about CP932's structure the tool needs: which bytes begin a
// double-byte character.

/// 0x81..0x9F and 0xE0..0xFC begin a double-byte character.
constexpr bool isCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
