#pragma once
// The resources of the program's own module, as a resource compiler would
// bind them into a Windows executable: the build turns each resource file
// into a registration that runs before main().

#include <windows.h>

#include <cstddef>
#include <span>

enum class ResourceKind { kIcon };

/// The instance handle of the program's own module.
HINSTANCE win32MainModule();

/// Adds a resource to the main module; called from static initialisers.
void registerModuleResource(ResourceKind kind, int id, std::span<const unsigned char> bytes);

/// The bytes of a resource of the main module; empty if there is none.
std::span<const unsigned char> findModuleResource(ResourceKind kind, int id);
