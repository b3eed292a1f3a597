// Windows, messages and the loop of the Win32 layer, over the headless backend.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/headless/headless_backend.h"
#include "platform/win32/module_resources.h"
#include "platform/win32/window_messages.h"
#include "platform/win32/window_registry.h"

namespace {

// Drives the Win32 layer through its API calls and compares two records: the messages that reached
// recordingProc, kept in the global received, and the windows the headless backend was given, kept
// in session_. Creating a "Recording" window makes an edit child from inside WM_CREATE, so the
// tests take session_.windows[0] as the top-level window and [1] as its edit. Tests that care only
// about later messages clear received after this set-up.
struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
  bool childrenExisted;  // whether the window had its children when it got the message
};
std::vector<Received> received;

// The message is recorded before it is acted on, so WM_CREATE comes first in the list and its
// childrenExisted is false. The 3 posted on WM_DESTROY is the exit code the loop test expects
// back.
LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  received.push_back({window, message, wParam, !childWindows(window).empty()});
  if (message == WM_CREATE) {
    CreateWindowExA(0, "edit", "", WS_CHILD | WS_VISIBLE, 1, 2, 30, 20, window,
                    reinterpret_cast<HMENU>(7), win32MainModule(), nullptr);
  }
  if (message == WM_DESTROY) PostQuitMessage(3);
  return DefWindowProcA(window, message, wParam, lParam);
}

class Win32WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    received.clear();
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = recordingProc;
    windowClass.hInstance = win32MainModule();
    windowClass.lpszClassName = "Recording";
    RegisterClassExA(&windowClass);  // once per process; later calls find it taken
  }
  // GoogleTest also runs this after a failed ASSERT, so windows left by an aborted test do not
  // reach the next one.
  void TearDown() override { destroyRemainingWindows(); }

  HWND createTopLevel() {
    return CreateWindowExA(0, "Recording", "title", WS_CAPTION | WS_SYSMENU, 450, 120, 470, 250,
                           nullptr, nullptr, win32MainModule(), nullptr);
  }

  // Initialised when the fixture is constructed, which GoogleTest does anew for each test, so the
  // backend is in place before SetUp registers the class.
  HeadlessSession& session_ = installHeadlessBackend();
};

TEST_F(Win32WindowTest, CreationSendsWmCreateInsideAndSizesTheClientArea) {
  const HWND window = createTopLevel();
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received[0].message, static_cast<UINT>(WM_CREATE));
  EXPECT_EQ(received[0].window, window);

  ASSERT_EQ(session_.windows.size(), 2u);
  const NativeWindowSpec& top = session_.windows[0].details;
  EXPECT_EQ(top.kind, NativeKind::kTopLevel);
  EXPECT_EQ(top.x, 450);
  EXPECT_EQ(top.y, 120);
  EXPECT_EQ(top.clientWidth, 464);  // 470 less 3 + 3
  EXPECT_EQ(top.clientHeight, 221);  // 250 less 26 + 3
  const NativeWindowSpec& edit = session_.windows[1].details;
  EXPECT_EQ(edit.kind, NativeKind::kEdit);  // class names compare without case
  EXPECT_EQ(edit.parent, window);
  EXPECT_EQ(edit.clientWidth, 30);
  EXPECT_EQ(edit.id, 7);
  EXPECT_EQ(GetWindowLongPtrA(edit.handle, GWLP_HINSTANCE),
            reinterpret_cast<LONG_PTR>(win32MainModule()));
}

TEST_F(Win32WindowTest, CloseDestroysParentThenChildrenAndTheLoopReturnsTheQuitCode) {
  const HWND window = createTopLevel();
  const HWND edit = session_.windows[1].details.handle;
  ShowWindow(window, SW_SHOWDEFAULT);
  session_.userActions.push_back([window] { headlessClose(window); });

  MSG msg;
  // One call covers the whole shutdown: the queued action closes the window, DefWindowProcA
  // answers WM_CLOSE by destroying it, and WM_DESTROY posts the quit code. GetMessageA returns
  // zero only for WM_QUIT, so no message may be handed out before that.
  EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);

  std::vector<UINT> messages;
  for (const Received& r : received) messages.push_back(r.message);
  EXPECT_EQ(messages, (std::vector<UINT>{WM_CREATE, WM_CLOSE, WM_DESTROY}));
  EXPECT_TRUE(received.back().childrenExisted);  // children go after the parent
  EXPECT_EQ(session_.find(window), nullptr);
  EXPECT_EQ(session_.find(edit), nullptr);
  EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_HINSTANCE), 0);  // the handle is gone
}

TEST_F(Win32WindowTest, ButtonClickSendsWmCommandWithTheIdInTheLowWord) {
  const HWND window = createTopLevel();
  const HWND button = CreateWindowExA(0, "BUTTON", "go", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                      window, reinterpret_cast<HMENU>(103), nullptr, nullptr);
  received.clear();
  headlessClick(button);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].message, static_cast<UINT>(WM_COMMAND));
  // BN_CLICKED is 0, so the whole wParam is 103 here; the EN_CHANGE test is the one that sees a
  // high word other than zero.
  EXPECT_EQ(LOWORD(received[0].wParam), 103);
  EXPECT_EQ(HIWORD(received[0].wParam), BN_CLICKED);
}

TEST_F(Win32WindowTest, AnEditsNewTextSendsEnChangeToItsParent) {
  const HWND window = createTopLevel();
  const HWND edit = session_.windows[1].details.handle;
  const int id = session_.windows[1].details.id;
  struct Case {
    const char* name;
    std::function<void()> change;
    size_t notifications;
  };
  // For the edit, id 7 with EN_CHANGE (0x0300) gives a wParam of 0x03000007. The title case
  // expects no message at all at recordingProc.
  const Case cases[] = {
      {"set by the program", [&] { SetWindowTextA(edit, "60"); }, 1},
      {"changed by the user", [&] { headlessPaste(edit, "61"); }, 1},
      {"a top-level window's title", [&] { SetWindowTextA(window, "title"); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    received.clear();
    c.change();
    ASSERT_EQ(received.size(), c.notifications);
    if (c.notifications == 0) continue;
    EXPECT_EQ(received[0].message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(LOWORD(received[0].wParam), id);
    EXPECT_EQ(HIWORD(received[0].wParam), EN_CHANGE);
    EXPECT_EQ(received[0].window, window);
  }
}

TEST_F(Win32WindowTest, UpdateWindowPaintsAShownWindowAtOnce) {
  const HWND window = createTopLevel();
  ShowWindow(window, SW_SHOWNORMAL);
  received.clear();
  UpdateWindow(window);
  // No message loop runs in this test, so WM_PAINT must have been sent straight to the window
  // procedure. DefWindowProcA then validates the window, which leaves the second call nothing to
  // do.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].message, static_cast<UINT>(WM_PAINT));
  UpdateWindow(window);  // nothing left to paint
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(Win32WindowTest, TextIsCutToTheBufferWithoutSplittingACharacter) {
  const HWND window = createTopLevel();
  const HWND edit = session_.windows[1].details.handle;
  struct Case {
    const char* name;
    std::string text;
    int bufferSize;
    std::string expected;
  };
  const std::string digits100(100, '7');
  // A buffer of 79 leaves 78 bytes for text. After 77 digits only the first byte of the pair would
  // fit, so both go and the length is 77; after 76 digits the pair ends exactly at 78. A buffer of
  // 1 has room for the terminator alone.
  const Case cases[] = {
      {"fits", "60", 79, "60"},
      {"cut to 78", digits100, 79, std::string(78, '7')},
      {"exactly 78", std::string(78, '1'), 79, std::string(78, '1')},
      {"double-byte at the end is dropped whole", std::string(77, '1') + "\x82\x60", 79,
       std::string(77, '1')},
      {"double-byte that fits", std::string(76, '1') + "\x82\x60", 79,
       std::string(76, '1') + "\x82\x60"},
      {"one byte buffer", "60", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SetWindowTextA(edit, c.text.c_str()));
    // Filled with 'x' so that the terminator ending the string is one GetWindowTextA wrote, not a
    // zero that was already there.
    std::vector<char> buffer(c.bufferSize + 1, 'x');
    const int length = GetWindowTextA(edit, buffer.data(), c.bufferSize);
    EXPECT_EQ(std::string(buffer.data()), c.expected);
    EXPECT_EQ(length, static_cast<int>(c.expected.size()));
  }
  SetWindowTextA(window, "new title");
  EXPECT_EQ(session_.windows[0].text, "new title");
}

}  // namespace
