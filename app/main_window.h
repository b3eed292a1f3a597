#pragma once
// The main window: its class, its controls and painted labels, and the state
// the window procedure keeps.

#include <windows.h>

#include <string_view>

#include "resources/resource.h"

#define ID_COUNT_EDIT 100
#define ID_FACTOR_EDIT 101
#define ID_GENERATE 103
#define ID_EXIT 105

inline constexpr const char* kMainWindowClassName = "ModelApp";
inline constexpr int kMainWindowX = 450;
inline constexpr int kMainWindowY = 120;
inline constexpr int kMainWindowWidth = 470;  // outer size, frame and caption included
inline constexpr int kMainWindowHeight = 250;

/// Written while the window is created (WM_CREATE), read afterwards.
struct MainWindowState {
  HWND countEdit;
  HWND factorEdit;
  HWND generateButton;
  HWND exitButton;
};
extern MainWindowState mainWindow;

struct ControlRow {
  const char* className;
  DWORD exStyle;
  DWORD style;
  std::string_view text;
  int x, y, width, height;
  int id;
  HWND MainWindowState::*handle;
};

struct LabelRow {
  std::string_view text;  // painted whole
  int x, y;
};

/// The four controls, in the order they are created.
extern const ControlRow kMainWindowControls[4];

/// The four labels, in the order they are painted.
extern const LabelRow kMainWindowLabels[4];

/// Creates the controls of the table inside window and keeps their handles.
void createMainWindowControls(HWND window);

/// Paints the labels on the window's background.
void paintMainWindowLabels(HWND window);

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
