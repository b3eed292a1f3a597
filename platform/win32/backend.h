#pragma once
// The table through which the Win32 entry points reach a window system. The
// entry points check and convert their arguments and keep the Win32 state
// (classes, window records, device contexts, the quit message); a backend
// only makes native windows, draws, shows message boxes and waits for input,
// and reports the user's acts through window_events.h, never from inside a
// call of this table. Every text crossing
// this table is CP932. A backend sees no <windows.h>: styles arrive decoded.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct HWND__;
typedef HWND__* HWND;       // the window's handle, as <windows.h> declares it
typedef uint32_t COLORREF;  // 0x00BBGGRR, as <windows.h> declares it

enum class NativeKind { kTopLevel, kEdit, kButton };

/// What the window's styles ask of the window system.
struct NativeLook {
  // top-level
  bool caption, systemMenu, minimizeBox, maximizeBox;
  // edit
  bool framed, readOnly, alignRight, digitsOnly;
};

/// A window to make, hidden; positions and sizes are final (see window_frame.h).
struct NativeWindowSpec {
  HWND handle;
  HWND parent;  // nullptr for a top-level window
  NativeKind kind;
  int id;  // child: the control id
  uint32_t style, exStyle;  // as the program gave them, for tests to compare
  NativeLook look;
  std::string text;
  bool hasPosition;  // false: the window system places a top-level window
  int x, y;          // top-level: the frame's screen position; child: in the parent's client area
  int clientWidth, clientHeight;  // child: the whole control
  COLORREF background;            // top-level: the class brush
  std::span<const unsigned char> icon;  // top-level: the .ico file; empty for none
};

/// One TextOutA call with the device context's state at that moment.
struct TextOutCall {
  HWND window;
  int x, y;  // the top left of the text, in client coordinates
  std::string_view text;
  COLORREF color;
  bool opaque;  // OPAQUE: the background colour fills the text's box
  COLORREF backgroundColor;
};

struct MessageBoxButton {
  std::string_view text;
  int answer;    // IDOK, IDYES, IDNO: handed back, never looked into
  char hotKey;   // a letter that presses the button, or 0
};

struct MessageBoxRequest {
  HWND owner;  // nullptr: the box has no owner and other windows stay usable
  std::string text;
  std::string caption;
  std::vector<MessageBoxButton> buttons;  // the first is the default
  int escapeAnswer;  // what Escape and the close box answer; 0: they do nothing
};

struct Win32Backend {
  bool (*createWindow)(const NativeWindowSpec& details);
  /// Takes the window and its children off the screen for good.
  void (*destroyWindow)(HWND window);
  /// Shows the window normally; activate: a top-level window comes to the front.
  void (*showWindow)(HWND window, bool activate);
  /// Paints the window now if it is shown and needs it.
  void (*updateWindow)(HWND window);
  /// Returns the window that had the focus, or nullptr.
  HWND (*setFocus)(HWND window);
  std::string (*getWindowText)(HWND window);
  void (*setWindowText)(HWND window, std::string_view text);
  /// Whether the window is being painted, so that text may be drawn on it.
  bool (*beginPaint)(HWND window);
  void (*textOut)(const TextOutCall& call);
  /// Blocks until the window system has delivered at least one event; false
  /// when no input can ever come (a test's script has run out).
  bool (*waitForEvents)();
  /// Shows the box until it is answered; returns the answer.
  int (*messageBox)(const MessageBoxRequest& request);
};

/// GetMessageA's quit code once the backend has no input left.
inline constexpr int kNoInputLeftExitCode = 99;

/// Makes backend the one every entry point uses from now on.
void setWin32Backend(const Win32Backend* backend);

/// The installed backend; one must be installed.
const Win32Backend& win32Backend();
