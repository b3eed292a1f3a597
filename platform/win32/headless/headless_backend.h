#pragma once
// A backend without a window system, for tests: it keeps what the program
// asked of it, answers message boxes from a script and plays the user's
// actions one by one whenever the program waits for input.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/backend.h"

struct HeadlessWindow {
  NativeWindowSpec details;
  std::string text;
  bool shown = false;
  bool active = false;
  bool needsPaint = false;
  bool destroyed = false;
};

struct HeadlessTextOut {
  HWND window;
  int x, y;
  std::string text;
  COLORREF color;
  bool opaque;
};

struct HeadlessMessageBox {
  HWND owner;
  std::string text;
  std::string caption;
  std::vector<std::string> buttonTexts;
  std::vector<int> buttonAnswers;
  std::vector<char> hotKeys;
  int escapeAnswer;
  int answer;
};

struct HeadlessSession {
  std::deque<HeadlessWindow> windows;  // in creation order
  std::vector<HeadlessTextOut> textOuts;
  std::vector<HeadlessMessageBox> messageBoxes;
  std::deque<int> answers;                        // when empty, the default button answers
  std::deque<std::function<void()>> userActions;  // one per wait for input
  /// Runs while each message box is up, once it is recorded and before its
  /// answer returns: the user acting on the windows the box leaves usable.
  std::function<void()> whileMessageBoxUp;
  HWND focus = nullptr;
  HWND painting = nullptr;

  HeadlessWindow* find(HWND handle);
  /// The live child of parent with that control id, or nullptr.
  HeadlessWindow* findChild(HWND parent, int id);
};

/// Installs the headless backend with a fresh session.
HeadlessSession& installHeadlessBackend();

/// The user's own actions, delivered as the window system would.
void headlessClick(HWND button);
void headlessPaste(HWND edit, const std::string& text);
void headlessClose(HWND window);
void headlessPaint(HWND window);
