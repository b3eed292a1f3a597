/*
 * Maps a resource's kind and id to its bytes. The table stores spans, not copies, so registered
 * bytes must outlive every lookup.
 */
#include "platform/win32/module_resources.h"

#include <vector>

#include "platform/win32/handles.h"

namespace {

struct ModuleResource {
  ResourceKind kind;
  int id;
  std::span<const unsigned char> bytes;
};

// Built on first use, so static initialisers elsewhere may register in any order.
std::vector<ModuleResource>& resources() {
  static std::vector<ModuleResource> table;
  return table;
}

}  // namespace

HINSTANCE win32MainModule() { return makeHandle<HINSTANCE>(HandleKind::kModule, 0); }

void registerModuleResource(ResourceKind kind, int id, std::span<const unsigned char> bytes) {
  resources().push_back({kind, id, bytes});
}

std::span<const unsigned char> findModuleResource(ResourceKind kind, int id) {
  // With duplicates, the first registered wins.
  for (const ModuleResource& resource : resources())
    if (resource.kind == kind && resource.id == id) return resource.bytes;
  return {};
}
