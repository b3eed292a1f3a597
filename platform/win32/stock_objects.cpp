#include <windows.h>

#include <cstdint>
#include <iterator>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/unsupported.h"

namespace {

constexpr uintptr_t kFirstStockHandle = 0x00100080;

// Indexed by the stock object number.
constexpr COLORREF kStockBrushColors[] = {
    RGB(255, 255, 255),  // WHITE_BRUSH
    RGB(192, 192, 192),  // LTGRAY_BRUSH
    RGB(128, 128, 128),  // GRAY_BRUSH
    RGB(64, 64, 64),     // DKGRAY_BRUSH
    RGB(0, 0, 0),        // BLACK_BRUSH
};

}  // namespace

HGDIOBJ WINAPI GetStockObject(int object) {
  if (object < 0 || object >= static_cast<int>(std::size(kStockBrushColors))) {
    reportUnsupported("GetStockObject of anything but a brush", "it returns NULL");
    return nullptr;
  }
  return reinterpret_cast<HGDIOBJ>(kFirstStockHandle + static_cast<uintptr_t>(object));
}

std::optional<COLORREF> stockBrushColor(HBRUSH brush) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(brush);
  if (value < kFirstStockHandle || value >= kFirstStockHandle + std::size(kStockBrushColors))
    return std::nullopt;
  return kStockBrushColors[value - kFirstStockHandle];
}
