// WinMain and the window procedure over the headless backend: what the
// program asks of the window system, call by call.

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "platform/win32/headless/headless_backend.h"
#include "platform/win32/module_resources.h"
#include "platform/win32/window_messages.h"
#include "support/plan_for.h"
#include "support/scratch_dir.h"
#include "text/japanese_texts.h"
#include "writer/source_file.h"

namespace {

// Runs the real WinMain and window procedure against a window system that records what it is
// asked, and checks that record and the files left behind. A test queues the user's part with
// user(), then calls runWinMain(), whose message loop plays the actions in order. The last action
// queued presses the exit button or the close box, which is how WinMain comes to return. session_
// and the program's global mainWindow are shared by actions and checks; mainHandle() and control()
// need a window that WinMain has already made.
class MainWindowHeadlessTest : public ScratchDirTest {
 protected:
  void TearDown() override { destroyRemainingWindows(); }

  int runWinMain() { return WinMain(win32MainModule(), nullptr, nullptr, SW_SHOWDEFAULT); }
  HWND mainHandle() const { return session_.windows.front().details.handle; }
  HeadlessWindow& control(int id) { return *session_.findChild(mainHandle(), id); }
  // Actions run later, inside runWinMain(), and the tests' lambdas capture by reference, so the
  // locals they use must live until that call returns.
  void user(std::function<void()> action) { session_.userActions.push_back(std::move(action)); }

  // Bound once for each test. Tests with several cases call installHeadlessBackend() again and go
  // on reading through this reference, so they depend on that call renewing this same session.
  HeadlessSession& session_ = installHeadlessBackend();
};

TEST_F(MainWindowHeadlessTest, BuildsTheWindowItsControlsAndLabelsAsLaidOut) {
  size_t textOutsBeforeTheLoop = 0;
  HWND focusAtStart = nullptr;
  // Sampled in the first action, the earliest moment inside the loop: what is recorded by then was
  // painted before the loop, and the click cannot yet have moved the focus.
  user([&] {
    textOutsBeforeTheLoop = session_.textOuts.size();
    focusAtStart = session_.focus;
    headlessClick(mainWindow.exitButton);
  });
  ASSERT_EQ(runWinMain(), 0);

  const HeadlessWindow& top = session_.windows.front();
  EXPECT_EQ(top.details.kind, NativeKind::kTopLevel);
  EXPECT_EQ(top.text, jp::kWindowTitle);
  EXPECT_EQ(top.details.style, static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
  EXPECT_EQ(top.details.exStyle, 0u);
  EXPECT_EQ(top.details.x, 450);
  EXPECT_EQ(top.details.y, 120);
  EXPECT_EQ(top.details.clientWidth, 470 - 6);
  EXPECT_EQ(top.details.clientHeight, 250 - 29);
  EXPECT_EQ(top.details.background, RGB(192, 192, 192));
  // An .ico file has a 6-byte header, then its first directory entry, which begins with width and
  // height: bytes 6 and 7. The assertion keeps those reads inside the data.
  ASSERT_GE(top.details.icon.size(), 8u);  // icon 101's .ico file: its first image is 32 x 32
  EXPECT_EQ(top.details.icon[6], 32);
  EXPECT_EQ(top.details.icon[7], 32);
  EXPECT_TRUE(top.shown);

  struct Control {
    NativeKind kind;
    DWORD exStyle;
    DWORD style;
    std::string_view text;
    int x, y, width, height, id;
  };
  // In creation order, as the loop below pairs them by index. The CP932 literals are broken before
  // a letter such as e because a hex escape takes in the hex digits that follow: \x82e would be
  // one number, not the byte 82 and an e.
  const Control expected[] = {
      {NativeKind::kEdit, WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_NUMBER, "",
       53, 28, 61, 23, 100},
      {NativeKind::kEdit, WS_EX_STATICEDGE | WS_EX_CLIENTEDGE,
       WS_CHILD | WS_VISIBLE | WS_BORDER | ES_READONLY | ES_RIGHT, "", 23, 125, 420, 23, 101},
      {NativeKind::kButton, 0, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON,
       "\x82" "e\x82" "e\x82s\x83R\x81[\x83h\x82\xcc\x90\xb6\x90\xac", 264, 25, 155, 30, 103},
      {NativeKind::kButton, 0, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, "\x8fI\x97\xb9",
       193, 175, 75, 27, 105},
  };
  ASSERT_EQ(session_.windows.size(), 1 + std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE("control " + std::to_string(expected[i].id));
    const NativeWindowSpec& made = session_.windows[1 + i].details;  // in creation order
    EXPECT_EQ(made.kind, expected[i].kind);
    EXPECT_EQ(made.parent, mainHandle());
    EXPECT_EQ(made.exStyle, expected[i].exStyle);
    EXPECT_EQ(made.style, expected[i].style);
    EXPECT_EQ(made.text, expected[i].text);
    EXPECT_EQ(made.x, expected[i].x);
    EXPECT_EQ(made.y, expected[i].y);
    EXPECT_EQ(made.clientWidth, expected[i].width);
    EXPECT_EQ(made.clientHeight, expected[i].height);
    EXPECT_EQ(made.id, expected[i].id);
    EXPECT_EQ(GetWindowLongPtrA(made.handle, GWLP_HINSTANCE),
              reinterpret_cast<LONG_PTR>(win32MainModule()));
  }
  EXPECT_EQ(focusAtStart, mainWindow.countEdit);

  struct Label {
    std::string text;
    int x, y;
  };
  const Label labels[] = {
      {"\x83" "f\x81[\x83^\x90\x94", 120, 22},
      {"(50\x81`200,000)", 120, 41},
      {"\x88\xc8\x89\xba\x82\xcc\x88\xf6\x90\x94\x82\xcc\x97\xa3\x8eU\x83t\x81[\x83\x8a\x83G"
       "\x95\xcf\x8a\xb7\x82\xa9\x82\xe7", 100, 82},
      {"\x8d\x82\x91\xac\x83t\x81[\x83\x8a\x83G\x95\xcf\x8a\xb7\x82\xf0\x8d\\\x90\xac\x82\xb5"
       "\x82\xdc\x82\xb7", 118, 100},
  };
  ASSERT_EQ(textOutsBeforeTheLoop, std::size(labels));  // UpdateWindow painted before the loop
  for (size_t i = 0; i < std::size(labels); ++i) {
    SCOPED_TRACE("label " + std::to_string(i));
    const HeadlessTextOut& painted = session_.textOuts[i];
    EXPECT_EQ(painted.window, mainHandle());
    EXPECT_EQ(painted.text, labels[i].text);  // the whole text: 8, 13, 32 and 28 bytes
    EXPECT_EQ(painted.x, labels[i].x);
    EXPECT_EQ(painted.y, labels[i].y);
    EXPECT_EQ(painted.color, RGB(0, 0, 0));
    EXPECT_FALSE(painted.opaque);  // TRANSPARENT
  }
}

TEST_F(MainWindowHeadlessTest, OnlyGenerateAndExitActAndBothWaysOutReturnZero) {
  struct Case {
    const char* name;
    bool byCloseBox;
  };
  for (const Case c : {Case{"exit button", false}, Case{"close box", true}}) {
    SCOPED_TRACE(c.name);
    installHeadlessBackend();
    user([&] {
      // The ids around the two that act, 103 (generate) and 105 (exit): both edits, and three that
      // belong to no control.
      for (WORD id : {100, 101, 102, 104, 106}) {
        sendWin32Message(mainHandle(), WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), 0);
      }
      headlessPaste(mainWindow.countEdit, "60");  // its EN_CHANGE reaches the window too
    });
    user([&] { c.byCloseBox ? headlessClose(mainHandle()) : headlessClick(mainWindow.exitButton); });
    EXPECT_EQ(runWinMain(), 0);
    EXPECT_TRUE(session_.messageBoxes.empty());
    EXPECT_FALSE(std::filesystem::exists("FFT60.cpp"));
    // Only the close box destroys the window. Its record stays in session_.windows, so
    // mainHandle() still answers, but find() no longer gives it.
    EXPECT_EQ(session_.find(mainHandle()) == nullptr, c.byCloseBox);  // the exit button leaves it
    destroyRemainingWindows();
  }
}

TEST_F(MainWindowHeadlessTest, TheCommandsMessagesAreOwnedAndTheWritersAreNot) {
  TransformPlan plan60;
  ASSERT_TRUE(buildTransformPlan(plan60, 60));
  user([&] {
    headlessPaste(mainWindow.countEdit, "-60abc");
    session_.answers = {IDYES, IDOK};
    headlessClick(mainWindow.generateButton);
  });
  std::string written;
  user([&] {
    // Read between the two commands, because the directory made next takes the file's name. A
    // directory makes the open fail even for root, which a read-only file would not.
    written = readFileBytes("FFT60.cpp");
    std::filesystem::remove("FFT60.cpp");
    std::filesystem::create_directory("FFT60.cpp");  // the writer cannot open it
    session_.answers = {IDYES, IDOK};
    headlessClick(mainWindow.generateButton);
  });
  user([&] { headlessClick(mainWindow.exitButton); });
  ASSERT_EQ(runWinMain(), 0);

  std::vector<std::pair<bool, std::string>> ownedAndCaption;
  for (const HeadlessMessageBox& box : session_.messageBoxes) {
    EXPECT_TRUE(box.owner == nullptr || box.owner == mainHandle());
    ownedAndCaption.emplace_back(box.owner != nullptr, box.caption);
  }
  const std::string confirm(jp::kConfirmCaption);
  EXPECT_EQ(ownedAndCaption, (std::vector<std::pair<bool, std::string>>{
                                 {true, confirm}, {true, ""},    // created
                                 {true, confirm}, {false, ""}}));  // open failed
  EXPECT_EQ(session_.messageBoxes[3].text, jp::kHeaderOpenFailedMessage);
  EXPECT_EQ(written, sourceFileText(plan60));
  // 60 is 2 x 2 x 3 x 5, with the two-byte separator 81 40 hex (40 is @) after each factor, the
  // last included.
  EXPECT_EQ(control(ID_FACTOR_EDIT).text, "2\x81@2\x81@3\x81@5\x81@");
}

// The writers' failure message leaves the window usable, and the others could
// be got round by a window system's own input: a press of the generate
// button that arrives while a command is under way (while one of its
// messages is up) is turned away and changes nothing; once the command has
// ended, the next press runs.
TEST_F(MainWindowHeadlessTest, APressWhileACommandIsUnderWayIsIgnored) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::string countText;
    size_t boxes;       // the first command's message boxes
    size_t pressDuring;  // the box up when the second press arrives
    std::string factors;  // the factor box meanwhile
  };
  const std::string factors60 = "2\x81@2\x81@3\x81@5\x81@";
  // 49 is refused with a single message before any factors are shown. For 60 the factors are up by
  // the confirmation (box 0) and the completion is box 1; an existing FFT60.cpp puts the overwrite
  // question between them, making three.
  const Case cases[] = {
      {"during the lower-limit message", [] {}, "49", 1, 0, ""},
      {"during the confirmation", [] {}, "60", 2, 0, factors60},
      {"during the overwrite question", [] { writeFileBytes("FFT60.cpp", "old"); }, "60", 3, 1,
       factors60},
      {"during a writer's unowned message", [] { fs::create_directory("FFT60.cpp"); }, "60", 2,
       1, factors60},
      {"during the completion", [] {}, "60", 2, 1, factors60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh directory for each case, made before setUp() writes into it: an FFT50.cpp left by
    // the case before would bring an extra overwrite question.
    ScratchDir dir;
    installHeadlessBackend();
    c.setUp();
    int presses = 0;
    size_t boxesAfterThePress = 0;
    std::string factorsAfterThePress;
    session_.whileMessageBoxUp = [&] {
      // The box now up has index size() - 1. For other boxes || stops before presses++, so presses
      // ends at 1 only if the hook came once for the wanted box. A box opened by the press itself
      // would raise size() and be passed over, so the hook cannot press again from within.
      if (session_.messageBoxes.size() != c.pressDuring + 1 || presses++ > 0) return;
      // 50 stays in the edit, so the press made after the command has ended generates FFT50.cpp;
      // its absence until then shows that this press did nothing.
      headlessPaste(mainWindow.countEdit, "50");
      headlessClick(mainWindow.generateButton);
      boxesAfterThePress = session_.messageBoxes.size();
      factorsAfterThePress = control(ID_FACTOR_EDIT).text;
    };
    user([&] {
      headlessPaste(mainWindow.countEdit, c.countText);
      headlessClick(mainWindow.generateButton);
    });
    user([&] {
      EXPECT_EQ(session_.messageBoxes.size(), c.boxes);
      EXPECT_FALSE(fs::exists("FFT50.cpp"));
      session_.whileMessageBoxUp = nullptr;
      headlessClick(mainWindow.generateButton);  // the command has ended: this one runs
    });
    user([&] { headlessClick(mainWindow.exitButton); });
    ASSERT_EQ(runWinMain(), 0);

    EXPECT_EQ(presses, 1);
    EXPECT_EQ(boxesAfterThePress, c.pressDuring + 1);
    EXPECT_EQ(factorsAfterThePress, c.factors);
    // False for 49, which writes nothing, and where a directory has the name. Otherwise the
    // contents must be those for 60, although the box read 50 before the command ended.
    if (fs::is_regular_file("FFT60.cpp")) {
      EXPECT_EQ(readFileBytes("FFT60.cpp"), sourceFileText(planFor(60)));
    }
    EXPECT_EQ(session_.messageBoxes.size(), c.boxes + 2);  // FFT50.cpp's confirmation, completion
    EXPECT_EQ(readFileBytes("FFT50.cpp"), sourceFileText(planFor(50)));
    destroyRemainingWindows();
  }
}

}  // namespace
