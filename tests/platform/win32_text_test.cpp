// Message boxes of the Win32 layer, over the headless backend.

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/headless/headless_backend.h"
#include "platform/win32/layer_texts.h"
#include "support/iconv_text.h"

namespace {

// Encodes each readable text afresh and compares the bytes, so a mistyped escape in the table
// shows up under the text's name.
TEST(LayerTexts, BytesAreTheReadingInCp932) {
  for (const win32_text::LayerText& text : win32_text::kLayerTexts) {
    SCOPED_TRACE(std::string(text.name));
    EXPECT_EQ(text.bytes, cp932(text.reading));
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
  const std::string yes(win32_text::kYesButton), no(win32_text::kNoButton);
  // An escape answer of 0 marks a box that Escape cannot end, as for Yes/No; an OK box gives
  // `IDOK`. The default answer is that of the first button, returned here because no answer is
  // queued.
  const Case cases[] = {
      {"OK, empty caption stays empty", "", MB_OK, "", {"OK"}, {IDOK}, IDOK, IDOK},
      {"Yes/No only by a button", "c", MB_YESNO, "c", {yes, no}, {IDYES, IDNO}, 0, IDYES},
      {"a null caption shows the default", nullptr, MB_OK,
       std::string(win32_text::kDefaultCaption), {"OK"}, {IDOK}, IDOK, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The session keeps a record of the boxes shown, so it is emptied to leave exactly this case's
    // box at index 0.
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
  // A queued answer takes the place of the default, which for Yes/No was `IDYES` above.
  session.answers = {IDNO};
  EXPECT_EQ(MessageBoxA(nullptr, "", "", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBoxA(reinterpret_cast<HWND>(0x1234), "", "", MB_OK), 0);  // no such owner
}

}  // namespace
