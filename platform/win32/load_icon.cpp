#include <windows.h>

#include <map>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/handles.h"
#include "platform/win32/module_resources.h"
#include "platform/win32/unsupported.h"

namespace {

// Loaded once each, as icons are shared resources on Windows.
std::map<int, IconImage>& loadedIcons() {
  static std::map<int, IconImage> icons;
  return icons;
}

HICON iconHandle(int id) { return makeHandle<HICON>(HandleKind::kIcon, static_cast<uintptr_t>(id)); }

}  // namespace

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
  if (instance != win32MainModule() || !IS_INTRESOURCE(name)) {
    reportUnsupported("LoadIconA of a system icon or by name", "it returns NULL");
    return nullptr;
  }
  const int id = static_cast<int>(reinterpret_cast<uintptr_t>(name));
  if (loadedIcons().count(id) == 0) {
    const std::optional<IconImage> image =
        decodeIconFile(findModuleResource(ResourceKind::kIcon, id));
    if (!image) return nullptr;
    loadedIcons().emplace(id, *image);
  }
  return iconHandle(id);
}

const IconImage* iconImage(HICON icon) {
  for (const auto& [id, image] : loadedIcons())
    if (iconHandle(id) == icon) return &image;
  return nullptr;
}
