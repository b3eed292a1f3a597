#include <windows.h>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/handles.h"
#include "platform/win32/unsupported.h"

namespace {
constexpr COLORREF kLightGray = RGB(192, 192, 192);
}  // namespace

// The one stock object this program asks for: the window's background brush.
HGDIOBJ WINAPI GetStockObject(int object) {
  if (object != LTGRAY_BRUSH) {
    reportUnsupported("GetStockObject of anything but LTGRAY_BRUSH", "it returns NULL");
    return nullptr;
  }
  return makeHandle<HGDIOBJ>(HandleKind::kStockObject, LTGRAY_BRUSH);
}

std::optional<COLORREF> stockBrushColor(HBRUSH brush) {
  if (handleSerial(HandleKind::kStockObject, brush) != LTGRAY_BRUSH) return std::nullopt;
  return kLightGray;
}
