#include "platform/win32/module_resources.h"

#include <vector>

namespace {

struct ModuleResource {
  ResourceKind kind;
  int id;
  std::span<const unsigned char> bytes;
};

std::vector<ModuleResource>& resources() {
  static std::vector<ModuleResource> table;
  return table;
}

}  // namespace

HINSTANCE win32MainModule() {
  return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x00400000));  // the usual image base
}

void registerModuleResource(ResourceKind kind, int id, std::span<const unsigned char> bytes) {
  resources().push_back({kind, id, bytes});
}

std::span<const unsigned char> findModuleResource(ResourceKind kind, int id) {
  for (const ModuleResource& resource : resources())
    if (resource.kind == kind && resource.id == id) return resource.bytes;
  return {};
}
