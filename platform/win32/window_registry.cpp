/*
 * Keeps window classes in a vector and windows in a map keyed by handle, both statics built on
 * first use. A class's place in the vector gives its atom. A window gets its handle as its record
 * is stored, and lookups, listings and removal then go through the map.
 */
#include "platform/win32/window_registry.h"

#include <map>
#include <strings.h>

#include "platform/win32/handles.h"

namespace {

// The system controls' messages go to DefWindowProcA: the registry holds its
// address and calls nothing.
std::vector<WindowClassRecord>& classes() {
  // Seeding the two system classes lets lookups find them from the start and makes addWindowClass
  // refuse their names.
  static std::vector<WindowClassRecord> records = {
      {"EDIT", 0, DefWindowProcA, nullptr, nullptr, nullptr, nullptr, nullptr, true,
       NativeKind::kEdit},
      {"BUTTON", 0, DefWindowProcA, nullptr, nullptr, nullptr, nullptr, nullptr, true,
       NativeKind::kButton},
  };
  return records;
}

// Ordered by handle, which is the order of creation.
std::map<HWND, WindowRecord>& windows() {
  static std::map<HWND, WindowRecord> records;
  return records;
}

constexpr ATOM kFirstClassAtom = 0xC000;

}  // namespace

const WindowClassRecord* findWindowClass(std::string_view name) {
  for (const WindowClassRecord& record : classes()) {
    // Without the size test a shorter name would match as a prefix, "edit" against a class
    // "Editor".
    if (record.name.size() == name.size() &&
        ::strncasecmp(record.name.c_str(), name.data(), name.size()) == 0)
      return &record;
  }
  return nullptr;
}

ATOM addWindowClass(const WindowClassRecord& record) {
  if (findWindowClass(record.name) != nullptr) return 0;
  classes().push_back(record);
  // With two classes seeded, the first one added makes the size 3 and gets 0xC002.
  return static_cast<ATOM>(kFirstClassAtom + classes().size() - 1);
}

WindowRecord& addWindowRecord(const WindowRecord& record) {
  static uintptr_t serial = 0;
  const HWND handle = makeHandle<HWND>(HandleKind::kWindow, serial++);
  WindowRecord& added = windows()[handle];
  added = record;
  // Set after the copy, which overwrites the handle with the caller's.
  added.handle = handle;
  return added;
}

WindowRecord* findWindow(HWND window) {
  const auto found = windows().find(window);
  return found == windows().end() ? nullptr : &found->second;
}

std::vector<HWND> childWindows(HWND window) {
  std::vector<HWND> children;
  // A null window would otherwise match the top-level windows, whose parent is null.
  for (const auto& [handle, record] : windows())
    if (record.parent == window && window != nullptr) children.push_back(handle);
  return children;
}

std::vector<HWND> topLevelWindows() {
  std::vector<HWND> topLevel;
  for (const auto& [handle, record] : windows())
    if (record.parent == nullptr) topLevel.push_back(handle);
  return topLevel;
}

void removeWindowRecord(HWND window) { windows().erase(window); }

void removeAllWindowRecords() { windows().clear(); }
