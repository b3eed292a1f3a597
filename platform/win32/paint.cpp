#include <windows.h>

#include <cstdint>
#include <map>

#include "platform/win32/device_context.h"
#include "platform/win32/window_registry.h"

namespace {

std::map<HDC, DeviceContext>& openContexts() {
  static std::map<HDC, DeviceContext> contexts;
  return contexts;
}

}  // namespace

HDC openDeviceContext(HWND window, bool painting) {
  static uintptr_t serial = 0;
  const HDC dc = reinterpret_cast<HDC>(0x01010010 + 4 * serial++);
  openContexts()[dc] = DeviceContext{window, painting};
  return dc;
}

DeviceContext* findDeviceContext(HDC dc) {
  const auto found = openContexts().find(dc);
  return found == openContexts().end() ? nullptr : &found->second;
}

void closeDeviceContext(HDC dc) { openContexts().erase(dc); }

// The backend has filled the background with the class brush before the
// window is asked to paint, so fErase is always FALSE.
HDC WINAPI BeginPaint(HWND window, PAINTSTRUCT* paint) {
  const WindowRecord* record = findWindow(window);
  if (record == nullptr || paint == nullptr) return nullptr;
  const bool painting = win32Backend().beginPaint(window);
  *paint = PAINTSTRUCT{};
  paint->hdc = openDeviceContext(window, painting);
  if (painting) paint->rcPaint = RECT{0, 0, record->clientWidth, record->clientHeight};
  return paint->hdc;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint == nullptr || findDeviceContext(paint->hdc) == nullptr) return FALSE;
  closeDeviceContext(paint->hdc);
  return TRUE;
}
