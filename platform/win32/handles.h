#pragma once
// Every handle the layer hands out is its kind's base plus four times a
// serial, as Windows' handles are multiples of four; a handle thus tells its
// kind, and all fit in 32 bits.

#include <cstdint>
#include <optional>

enum class HandleKind : uintptr_t {
  kWindow = 0x00010010,
  kStockObject = 0x00100080,
  kIcon = 0x00200010,
  kCursor = 0x00300010,
  kModule = 0x00400000,  // the usual image base
  kDeviceContext = 0x01010010,
};

/// The serials of one kind (a WORD resource id at most) stay below this, so
/// the kinds never overlap.
inline constexpr uintptr_t kHandleSerialLimit = 0x10000;

template <class Handle>
Handle makeHandle(HandleKind kind, uintptr_t serial) {
  return reinterpret_cast<Handle>(static_cast<uintptr_t>(kind) + 4 * serial);
}

/// The serial of a handle of that kind; nothing for any other value.
inline std::optional<uintptr_t> handleSerial(HandleKind kind, const void* handle) {
  const uintptr_t offset = reinterpret_cast<uintptr_t>(handle) - static_cast<uintptr_t>(kind);
  if (offset % 4 != 0 || offset / 4 >= kHandleSerialLimit) return std::nullopt;
  return offset / 4;
}
