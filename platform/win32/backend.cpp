/*
 * Holds the one backend pointer the layer uses; setWin32Backend must run before win32Backend
 * dereferences it.
 */
#include "platform/win32/backend.h"

#include <cassert>

namespace {
const Win32Backend* installed = nullptr;
}  // namespace

void setWin32Backend(const Win32Backend* backend) { installed = backend; }

const Win32Backend& win32Backend() {
  assert(installed != nullptr && "no Win32 backend installed");
  return *installed;
}
