/*
 * Reports gaps in the layer on stderr, remembering for the life of the process which ones were
 * already printed.
 */
#include "platform/win32/unsupported.h"

#include <cstdio>
#include <set>
#include <string>

void reportUnsupported(std::string_view what, std::string_view fallback) {
  static std::set<std::string> reported;
  // Only what is the key: the same gap with another fallback stays silent.
  if (!reported.emplace(what).second) return;
  std::fprintf(stderr, "win32: %.*s is not supported; %.*s\n", static_cast<int>(what.size()),
               what.data(), static_cast<int>(fallback.size()), fallback.data());
}
