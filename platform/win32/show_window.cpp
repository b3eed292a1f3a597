#include <windows.h>

#include <iterator>

#include "platform/win32/unsupported.h"
#include "platform/win32/window_registry.h"

namespace {

struct ShowCommand {
  int command;
  ShowState state;
  bool activate;
};

// Indexed by the command. No window here can be maximized: that shows it normally.
constexpr ShowCommand kShowCommands[] = {
    {SW_HIDE, ShowState::kHidden, false},
    {SW_SHOWNORMAL, ShowState::kNormal, true},
    {SW_SHOWMINIMIZED, ShowState::kMinimized, true},
    {SW_SHOWMAXIMIZED, ShowState::kNormal, true},
    {SW_SHOWNOACTIVATE, ShowState::kNormal, false},
    {SW_SHOW, ShowState::kNormal, true},
    {SW_MINIMIZE, ShowState::kMinimized, false},
    {SW_SHOWMINNOACTIVE, ShowState::kMinimized, false},
    {SW_SHOWNA, ShowState::kNormal, false},
    {SW_RESTORE, ShowState::kNormal, true},
    {SW_SHOWDEFAULT, ShowState::kNormal, true},  // how a program started from a shell is shown
};

}  // namespace

BOOL WINAPI ShowWindow(HWND window, int showCommand) {
  WindowRecord* record = findWindow(window);
  if (record == nullptr) return FALSE;
  const bool wasVisible = (record->style & WS_VISIBLE) != 0;
  ShowCommand chosen = kShowCommands[SW_SHOWNORMAL];
  if (showCommand >= 0 && showCommand < static_cast<int>(std::size(kShowCommands)))
    chosen = kShowCommands[showCommand];
  else
    reportUnsupported("this ShowWindow command", "the window is shown normally");
  if (record->parent != nullptr) chosen.activate = false;
  if (showCommand == SW_SHOWMAXIMIZED) reportUnsupported("maximizing", "the window is shown normally");
  if (chosen.state == ShowState::kHidden)
    record->style &= ~static_cast<DWORD>(WS_VISIBLE);
  else
    record->style |= WS_VISIBLE;
  win32Backend().showWindow(window, chosen.state, chosen.activate);
  return wasVisible ? TRUE : FALSE;
}

BOOL WINAPI UpdateWindow(HWND window) {
  if (findWindow(window) == nullptr) return FALSE;
  win32Backend().updateWindow(window);
  return TRUE;
}
