// CP932 to Qt and back, through the window text of a Qt control.

#include <windows.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/win32/layer_texts.h"
#include "platform/win32/module_resources.h"
#include "platform/win32/qt/cp932_text.h"
#include "platform/win32/qt/native_windows.h"
#include "platform/win32/window_messages.h"
#include "text/japanese_texts.h"

namespace {

// Passes text through a Win32 edit control in both directions, comparing the CP932 bytes on the
// API side with the QString held by the QLineEdit behind it, and then checks that the installed
// fonts cover the window's labels. The first test makes a parent and its edit child, reaches the
// Qt widgets through nativeWidget, and reuses that one control for its cases. The second creates
// no window and reads only the label constants and the font database.
LRESULT CALLBACK plainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(QtText, WindowTextCrossesBetweenCp932AndQt) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = plainProc;
  windowClass.lpszClassName = "Plain";
  RegisterClassExA(&windowClass);
  const HWND window = CreateWindowExA(0, "Plain", "\x83w\x83L\x83T", WS_CAPTION, 0, 0, 200, 100,
                                      nullptr, nullptr, win32MainModule(), nullptr);
  const HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 100, 20, window,
                                    reinterpret_cast<HMENU>(1), win32MainModule(), nullptr);
  auto* line = qobject_cast<QLineEdit*>(nativeWidget(edit));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(nativeWidget(window)->windowTitle(), "ヘキサ");

  struct ToQt {
    const char* name;
    std::string cp932;
    QString shown;
  };
  // The second byte of ソ is 0x5C, the ASCII backslash, so decoding has to take the bytes in pairs.
  // In the last case 0x82 has no second byte and becomes U+FFFD, while the 6 before it survives.
  const ToQt toQt[] = {
      {"kana and a full-width space", "\x83\\\x81[\x83X\x81@", "ソース　"},
      {"0x81 0x60 is the full-width tilde", "(50\x81`200,000)", "(50～200,000)"},
      {"NEC special character", "\x87\x40", "①"},
      {"a lone lead byte", "6\x82", "6\uFFFD"},
  };
  for (const ToQt& c : toQt) {
    SCOPED_TRACE(c.name);
    SetWindowTextA(edit, c.cp932.c_str());
    EXPECT_EQ(line->text(), c.shown);
  }

  struct FromQt {
    const char* name;
    QString typed;
    std::string cp932;
  };
  // The emoji is one character but two UTF-16 units in the QString, and it must give a single
  // question mark: three bytes in all, not four.
  const FromQt fromQt[] = {
      {"digits", "0060", "0060"},
      {"kanji", "終了", "\x8fI\x97\xb9"},
      {"no CP932 character", "6😀0", "6?0"},
  };
  for (const FromQt& c : fromQt) {
    SCOPED_TRACE(c.name);
    line->setText(c.typed);
    char buffer[79];
    GetWindowTextA(edit, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), c.cp932);
  }
  destroyRemainingWindows();
}

// Without a CJK font Qt draws the labels as empty boxes and nothing else
// notices: some installed font must hold every character the window shows.
TEST(QtText, AFontHoldsEveryJapaneseCharacterOfTheWindow) {
  const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
  ASSERT_FALSE(families.isEmpty()) << "no Japanese font installed (fonts-ipafont-gothic)";
  const std::string_view windowTexts[] = {
      jp::kWindowTitle,      jp::kGenerateButtonText, jp::kExitButtonText,
      jp::kDataCountLabel,   jp::kRangeLabel,         jp::kExplanationLabel1,
      jp::kExplanationLabel2, win32_text::kYesButton, win32_text::kNoButton,
      jp::kConfirmSuffix,    jp::kOverwriteSuffix,    jp::kCreatedSuffix,
  };
  for (std::string_view text : windowTexts) {
    for (char32_t c : fromCp932(text).toStdU32String()) {
      if (c < 0x80) continue;
      // Different families may hold different characters; no single font has to cover a whole
      // label. toStdU32String yields whole code points, which is what inFontUcs4 takes.
      const bool held = std::any_of(families.begin(), families.end(), [c](const QString& family) {
        return QFontMetrics(QFont(family)).inFontUcs4(c);
      });
      EXPECT_TRUE(held) << "no font holds U+" << std::hex << static_cast<unsigned>(c);
    }
  }
}

}  // namespace
