/*
 * Turns a CreateWindowExA call into a window record, a native window and a WM_CREATE message, in
 * that order. Arguments are checked before any record exists. The record must come before the
 * native window because nativeSpec copies the handle and client size from it into the backend's
 * request. If the backend fails, the record is removed; if WM_CREATE is answered with -1, the
 * whole window is destroyed. WS_VISIBLE is acted on last, once both steps have succeeded.
 */
#include <windows.h>

#include <cstdint>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/unsupported.h"
#include "platform/win32/window_frame.h"
#include "platform/win32/window_messages.h"
#include "platform/win32/window_registry.h"

namespace {

constexpr COLORREF kDefaultBackground = RGB(255, 255, 255);

NativeWindowSpec nativeSpec(const WindowRecord& record, const WindowClassRecord& windowClass,
                            LPCSTR windowName, int x, int y) {
  NativeWindowSpec details{};
  details.handle = record.handle;
  details.parent = record.parent;
  details.kind = record.kind;
  details.id = record.id;
  details.style = record.style;
  details.exStyle = record.exStyle;
  const DWORD style = record.style;
  // WS_CAPTION is two bits, one of them WS_BORDER, so the whole mask is compared; a plain border
  // would otherwise count as a caption.
  details.look.caption = (style & WS_CAPTION) == WS_CAPTION;
  details.look.systemMenu = (style & WS_SYSMENU) != 0;
  details.look.minimizeBox = (style & WS_MINIMIZEBOX) != 0;
  details.look.maximizeBox = (style & WS_MAXIMIZEBOX) != 0;
  details.look.framed =
      (style & WS_BORDER) != 0 || (record.exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) != 0;
  details.look.readOnly = (style & ES_READONLY) != 0;
  details.look.alignRight = (style & ES_RIGHT) != 0;
  details.look.digitsOnly = (style & ES_NUMBER) != 0;
  details.text = windowName != nullptr ? windowName : "";
  // CW_USEDEFAULT in x alone leaves the placing to the window system; y is then ignored and both
  // go out as 0.
  details.hasPosition = x != CW_USEDEFAULT;
  details.x = details.hasPosition ? x : 0;
  details.y = details.hasPosition ? y : 0;
  details.clientWidth = record.clientWidth;
  details.clientHeight = record.clientHeight;
  details.background =
      windowClass.background != nullptr
          ? stockBrushColor(windowClass.background).value_or(kDefaultBackground)
          : kDefaultBackground;
  details.icon = iconFile(windowClass.icon != nullptr ? windowClass.icon : windowClass.smallIcon);
  return details;
}

}  // namespace

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
  // A class atom, an integer passed in place of the name pointer, is not looked up; the call fails
  // as for an unknown class.
  if (className == nullptr || IS_INTRESOURCE(className)) return nullptr;
  const WindowClassRecord* windowClass = findWindowClass(className);
  if (windowClass == nullptr) return nullptr;
  const bool child = (style & WS_CHILD) != 0;
  if (child != windowClass->systemControl) {
    reportUnsupported(child ? "a child window of an application class"
                            : "a top-level EDIT or BUTTON window",
                      "CreateWindowExA fails");
    return nullptr;
  }
  if (child && findWindow(parent) == nullptr) return nullptr;
  if (!child && (parent != nullptr || menu != nullptr))
    reportUnsupported("an owner or a menu for a top-level window", "both are ignored");
  if (width == CW_USEDEFAULT || height == CW_USEDEFAULT) {
    reportUnsupported("CW_USEDEFAULT as a size", "the window gets 640 x 480");
    width = 640;
    height = 480;
  }

  // A child's rectangle is its whole control; a top-level window is given
  // its outer size.
  const NonClientFrame frame = child ? kNoFrame : nonClientFrame(style);
  // For a child, menu carries the control id. If a frame took 8 on the left and 8 on the right, a
  // width of 640 would be recorded as a client width of 624.
  WindowRecord& record = addWindowRecord({
      nullptr, child ? parent : nullptr, windowClass->procedure, style, exStyle,
      child ? static_cast<int>(reinterpret_cast<intptr_t>(menu)) : 0, instance,
      width - frame.left - frame.right, height - frame.top - frame.bottom, windowClass->kind,
      false});
  const HWND handle = record.handle;
  if (!win32Backend().createWindow(nativeSpec(record, *windowClass, windowName, x, y))) {
    removeWindowRecord(handle);
    return nullptr;
  }

  // The handler gets the outer size, with 640 x 480 already in place of CW_USEDEFAULT, while x and
  // y stay as passed.
  CREATESTRUCTA create{param,  instance, menu,         parent,    height, width,
                       y,      x,        static_cast<LONG>(style), windowName, className,
                       exStyle};
  if (sendWin32Message(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    destroyWin32Window(handle);
    return nullptr;
  }
  if ((style & WS_VISIBLE) != 0) ShowWindow(handle, SW_SHOWNORMAL);
  return handle;
}
