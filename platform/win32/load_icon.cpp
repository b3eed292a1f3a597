/*
 * Turns icon ids into handles and handles back into bytes. LoadIconA fails for an id without
 * registered content, and iconFile repeats the lookup from the serial in the handle.
 */
#include <windows.h>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/handles.h"
#include "platform/win32/module_resources.h"
#include "platform/win32/unsupported.h"

// An icon's handle carries its resource id; the backend reads the .ico file.
HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
  if (instance != win32MainModule() || !IS_INTRESOURCE(name)) {
    reportUnsupported("LoadIconA of a system icon or by name", "it returns NULL");
    return nullptr;
  }
  const auto id = reinterpret_cast<uintptr_t>(name);
  if (findModuleResource(ResourceKind::kIcon, static_cast<int>(id)).empty()) return nullptr;
  return makeHandle<HICON>(HandleKind::kIcon, id);
}

std::span<const unsigned char> iconFile(HICON icon) {
  const std::optional<uintptr_t> id = handleSerial(HandleKind::kIcon, icon);
  // Null fails the range check too, so a class without an icon gets an empty span.
  if (!id) return {};
  return findModuleResource(ResourceKind::kIcon, static_cast<int>(*id));
}
