/*
 * Builds the main window's contents from two constant tables: one row per child control, one per
 * painted label. Creation stores each control's handle in the shared mainWindow, which other code
 * can use only after that.
 */
#include "app/main_window.h"

#include "text/japanese_texts.h"

MainWindowState mainWindow;

// The last column is a pointer to the MainWindowState member that receives the row's handle.
const ControlRow kMainWindowControls[4] = {
    {"EDIT", WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_NUMBER, "",
     53, 28, 61, 23, ID_COUNT_EDIT, &MainWindowState::countEdit},
    {"EDIT", WS_EX_STATICEDGE | WS_EX_CLIENTEDGE,
     WS_CHILD | WS_VISIBLE | WS_BORDER | ES_READONLY | ES_RIGHT, "",
     23, 125, 420, 23, ID_FACTOR_EDIT, &MainWindowState::factorEdit},
    {"BUTTON", 0, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, jp::kGenerateButtonText,
     264, 25, 155, 30, ID_GENERATE, &MainWindowState::generateButton},
    {"BUTTON", 0, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, jp::kExitButtonText,
     193, 175, 75, 27, ID_EXIT, &MainWindowState::exitButton},
};

const LabelRow kMainWindowLabels[4] = {
    {jp::kDataCountLabel, 120, 22},
    {jp::kRangeLabel, 120, 41},
    {jp::kExplanationLabel1, 100, 82},
    {jp::kExplanationLabel2, 118, 100},
};

void createMainWindowControls(HWND window) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
  for (const ControlRow& control : kMainWindowControls) {
    // For a child window the menu argument carries the control id, which comes back in the low
    // word of WM_COMMAND's wParam. The text is passed without a length, so it must be
    // zero-terminated.
    mainWindow.*control.handle = CreateWindowExA(
        control.exStyle, control.className, control.text.data(), control.style, control.x,
        control.y, control.width, control.height, window,
        reinterpret_cast<HMENU>(static_cast<LONG_PTR>(control.id)), instance, nullptr);
  }
}

void paintMainWindowLabels(HWND window) {
  PAINTSTRUCT paint;
  // BeginPaint also validates the update region; without it Windows would keep sending WM_PAINT.
  const HDC dc = BeginPaint(window, &paint);
  SetTextColor(dc, 0);
  // Keeps the window's background visible behind the letters instead of filling a box around them.
  SetBkMode(dc, TRANSPARENT);
  for (const LabelRow& label : kMainWindowLabels)
    TextOutA(dc, label.x, label.y, label.text.data(), static_cast<int>(label.text.size()));
  EndPaint(window, &paint);
}
