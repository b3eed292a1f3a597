// Formatting and message boxes of the Win32 layer, over the headless backend.

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/headless/headless_backend.h"
#include "text/japanese_texts.h"

namespace {

TEST(Wsprintf, FormatsTheConversionsItKnows) {
  struct Case {
    const char* name;
    std::string expected;
    int length;
    std::string actual;
  };
  char buffer[1100];
  std::vector<Case> cases;
  const auto add = [&](const char* name, const std::string& expected, int length) {
    cases.push_back({name, expected, length, buffer});
  };
  add("%d positive", "60", wsprintfA(buffer, "%d", 60));
  add("%d negative", "-2147483648", wsprintfA(buffer, "%d", -2147483647 - 1));
  add("%d with a full-width space", "2\x81\x40", wsprintfA(buffer, "%d\x81\x40", 2));
  add("%s", "FFT60.cpp!", wsprintfA(buffer, "%s!", "FFT60.cpp"));
  add("%%", "50%", wsprintfA(buffer, "%d%%", 50));
  add("cut at 1023 bytes", std::string(1023, 'a'),
      wsprintfA(buffer, "%s", std::string(1500, 'a').c_str()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected);
    EXPECT_EQ(c.length, static_cast<int>(c.expected.size()));
  }
}

TEST(MessageBox, ButtonsCaptionsAndOwnersReachTheBackend) {
  HeadlessSession& session = installHeadlessBackend();
  struct Case {
    const char* name;
    const char* caption;
    UINT type;
    std::string expectedCaption;
    std::vector<std::string> buttons;
    std::vector<int> answers;
    int escapeAnswer;
    int defaultAnswer;
  };
  const std::string yes(jp::kYesButtonText), no(jp::kNoButtonText);
  const Case cases[] = {
      {"OK, empty caption stays empty", "", MB_OK, "", {"OK"}, {IDOK}, IDOK, IDOK},
      {"Yes/No only by a button", "c", MB_YESNO, "c", {yes, no}, {IDYES, IDNO}, 0, IDYES},
      {"a null caption shows the default", nullptr, MB_OK,
       std::string(jp::kDefaultMessageCaption), {"OK"}, {IDOK}, IDOK, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.messageBoxes.clear();
    EXPECT_EQ(MessageBoxA(nullptr, "text", c.caption, c.type), c.defaultAnswer);
    ASSERT_EQ(session.messageBoxes.size(), 1u);
    const HeadlessMessageBox& box = session.messageBoxes[0];
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.text, "text");
    EXPECT_EQ(box.caption, c.expectedCaption);
    EXPECT_EQ(box.buttonTexts, c.buttons);
    EXPECT_EQ(box.buttonAnswers, c.answers);
    EXPECT_EQ(box.escapeAnswer, c.escapeAnswer);
  }
  session.answers = {IDNO};
  EXPECT_EQ(MessageBoxA(nullptr, "", "", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBoxA(reinterpret_cast<HWND>(0x1234), "", "", MB_OK), 0);  // no such owner
}

}  // namespace
