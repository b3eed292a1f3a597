/*
 * Plays the window system on one session object: the table's functions record windows, texts and
 * message boxes in it, and the headless... functions deliver user acts through window_events.h.
 * Each waitForEvents call runs one queued action; once the queue is empty it returns false, which
 * GetMessageA turns into a quit with code 99. Handles are resolved by HeadlessSession::find, which
 * passes over destroyed windows, though their entries stay in the session for tests to inspect.
 */
#include "platform/win32/headless/headless_backend.h"

#include <cstdio>

#include "platform/win32/window_events.h"

namespace {

HeadlessSession session;

bool createWindow(const NativeWindowSpec& details) {
  session.windows.push_back({details, details.text});
  return true;
}

void destroyWindow(HWND handle) {
  HeadlessWindow* window = session.find(handle);
  if (window == nullptr) return;
  // Marked before the children are visited, so find no longer returns this window during the
  // recursion. Each child clears the focus if it held it.
  window->destroyed = true;
  window->shown = false;
  for (HeadlessWindow& other : session.windows)
    if (other.details.parent == handle && !other.destroyed) destroyWindow(other.details.handle);
  if (session.focus == handle) session.focus = nullptr;
}

void showWindow(HWND handle, bool activate) {
  HeadlessWindow* window = session.find(handle);
  if (window == nullptr) return;
  // Only the change from hidden to shown asks for a paint; showing a visible window again does
  // not.
  if (!window->shown) window->needsPaint = true;
  window->shown = true;
  window->active = activate;
}

void updateWindow(HWND handle) {
  HeadlessWindow* window = session.find(handle);
  if (window != nullptr && window->needsPaint && window->shown)
    headlessPaint(handle);
}

HWND setFocus(HWND handle) {
  const HWND previous = session.focus;
  session.focus = handle;
  return previous;
}

std::string getWindowText(HWND handle) {
  const HeadlessWindow* window = session.find(handle);
  return window != nullptr ? window->text : std::string();
}

void setWindowText(HWND handle, std::string_view text) {
  HeadlessWindow* window = session.find(handle);
  if (window == nullptr) return;
  window->text = text;
}

// True only inside headlessPaint, and only for the window it is painting.
bool beginPaint(HWND handle) { return session.painting == handle; }

void textOut(const TextOutCall& call) {
  session.textOuts.push_back(
      {call.window, call.x, call.y, std::string(call.text), call.color, call.opaque});
}

bool waitForEvents() {
  if (session.userActions.empty()) {
    std::fputs("headless backend: the user has no action left\n", stderr);
    return false;
  }
  // The action leaves the queue before it runs, so it may queue further actions or wait for input
  // itself.
  const std::function<void()> action = std::move(session.userActions.front());
  session.userActions.pop_front();
  action();
  return true;
}

int messageBox(const MessageBoxRequest& request) {
  HeadlessMessageBox box{request.owner, request.text, request.caption, {}, {}, {},
                         request.escapeAnswer, 0};
  for (const MessageBoxButton& button : request.buttons) {
    box.buttonTexts.emplace_back(button.text);
    box.buttonAnswers.push_back(button.answer);
    box.hotKeys.push_back(button.hotKey);
  }
  // Without a scripted answer the first button is pressed, so the request needs at least one
  // button. A scripted answer is not checked against the buttons.
  if (session.answers.empty()) {
    box.answer = request.buttons.front().answer;
  } else {
    box.answer = session.answers.front();
    session.answers.pop_front();
  }
  // A copy is stored, so box.answer stays valid even if the callback below opens another box and
  // the vector grows. That inner box takes the next scripted answer.
  session.messageBoxes.push_back(box);
  if (session.whileMessageBoxUp) session.whileMessageBoxUp();
  return box.answer;
}

const Win32Backend kHeadlessBackend = {
    createWindow,  destroyWindow, showWindow, updateWindow, setFocus,   getWindowText,
    setWindowText, beginPaint,    textOut,    waitForEvents, messageBox,
};

}  // namespace

HeadlessWindow* HeadlessSession::find(HWND handle) {
  for (HeadlessWindow& window : windows)
    if (window.details.handle == handle && !window.destroyed) return &window;
  return nullptr;
}

HeadlessWindow* HeadlessSession::findChild(HWND parent, int id) {
  for (HeadlessWindow& window : windows)
    if (window.details.parent == parent && !window.destroyed && window.details.id == id)
      return &window;
  return nullptr;
}

HeadlessSession& installHeadlessBackend() {
  // The same object is reset, so a reference from an earlier install stays valid but sees the
  // fresh session; pointers to its old windows do not survive.
  session = HeadlessSession{};
  setWin32Backend(&kHeadlessBackend);
  return session;
}

void headlessClick(HWND button) { notifyClicked(button); }

void headlessPaste(HWND edit, const std::string& text) {
  HeadlessWindow* window = session.find(edit);
  if (window == nullptr) return;
  // The text is stored before the notification, so a handler that reads the control gets the new
  // text. setWindowText, by contrast, notifies nobody.
  window->text = text;
  notifyTextChanged(edit);
}

void headlessClose(HWND window) { requestWindowClose(window); }

void headlessPaint(HWND handle) {
  HeadlessWindow* window = session.find(handle);
  if (window == nullptr) return;
  // Cleared first, so a hide-and-show during the painting could ask for another paint.
  window->needsPaint = false;
  session.painting = handle;
  paintWindow(handle);
  session.painting = nullptr;
}
