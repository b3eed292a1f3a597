#include <windows.h>

#include <optional>

#include "platform/win32/device_context.h"
#include "platform/win32/handles.h"
#include "platform/win32/unsupported.h"
#include "platform/win32/window_registry.h"

namespace {

// One paint at a time: a window paints inside its WM_PAINT, which the
// backend sends for one window at a time.
std::optional<DeviceContext> paintUnderWay;

HDC paintDc() { return makeHandle<HDC>(HandleKind::kDeviceContext, 0); }

}  // namespace

DeviceContext* findDeviceContext(HDC dc) {
  return dc == paintDc() && paintUnderWay ? &*paintUnderWay : nullptr;
}

// The backend has filled the background with the class brush before the
// window is asked to paint, so fErase is always FALSE.
HDC WINAPI BeginPaint(HWND window, PAINTSTRUCT* paint) {
  const WindowRecord* record = findWindow(window);
  if (record == nullptr || paint == nullptr) return nullptr;
  if (paintUnderWay) {
    reportUnsupported("BeginPaint inside another paint", "it returns NULL");
    return nullptr;
  }
  const bool painting = win32Backend().beginPaint(window);
  paintUnderWay = DeviceContext{window, painting};
  *paint = PAINTSTRUCT{};
  paint->hdc = paintDc();
  if (painting) paint->rcPaint = RECT{0, 0, record->clientWidth, record->clientHeight};
  return paint->hdc;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint == nullptr || findDeviceContext(paint->hdc) == nullptr) return FALSE;
  paintUnderWay.reset();
  return TRUE;
}
