// The real window procedure on the Qt backend, headless (offscreen), with the
// user's keys and clicks played inside WinMain's message loop.

#include <windows.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "platform/win32/module_resources.h"
#include "platform/win32/qt/native_windows.h"
#include "platform/win32/window_messages.h"
#include "support/scratch_dir.h"
#include "text/japanese_texts.h"
#include "writer/source_file.h"

namespace {

// Plays keys and clicks on the Qt widgets behind the program's window handles while WinMain's loop
// runs, and checks what the user would see and the file written. A test hands its script to
// runWinMain(), which starts it from a timer once the loop turns. A message box holds that script
// up in a loop of its own, so a MessageBoxUser, made beforehand, polls for boxes and answers them
// in order. The helpers look widgets up through the global mainWindow, so they work only while its
// controls exist.
QLineEdit* countBox() { return qobject_cast<QLineEdit*>(nativeWidget(mainWindow.countEdit)); }
QLineEdit* factorDisplay() { return qobject_cast<QLineEdit*>(nativeWidget(mainWindow.factorEdit)); }
QPushButton* button(HWND handle) { return qobject_cast<QPushButton*>(nativeWidget(handle)); }
QWidget* topWindow() { return countBox()->window(); }

// Clicks at the middle of a control through the window system, where modality applies.
void clickThroughWindowSystem(QWidget* control) {
  // Sent to the window and not to the widget, so that Qt drops it when a modal box blocks the
  // window. geometry() is relative to the parent, which fits only because the controls lie
  // directly in the top window.
  QTest::mouseClick(topWindow()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    control->geometry().center());
}

// QTest delivers window-system input before it returns, so what the input
// did, or did not do, can be checked right after it.
void typeThroughWindowSystem(const QString& text) {
  for (QChar c : text)
    QTest::sendKeyEvent(QTest::Click, topWindow()->windowHandle(), Qt::Key_unknown, QString(c),
                        Qt::NoModifier);
}

// Values copied while the box is up, because the tests check them after WinMain has returned, when
// the box itself may be gone.
struct SeenBox {
  QString text;
  QString title;
  bool owned;
  Qt::WindowModality modality;
};

// Plays the user's part for each message box as it comes up.
class MessageBoxUser {
 public:
  using Handler = std::function<void(QMessageBox*)>;
  explicit MessageBoxUser(std::vector<Handler> handlers) : handlers_(std::move(handlers)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
    poll_.start(20);
  }
  const std::vector<SeenBox>& seen() const { return seen_; }

  static Handler press(int index) {
    return [index](QMessageBox* box) { box->buttons().at(index)->click(); };
  }

 private:
  void look() {
    // A handler that sends input can let events run, and the timer may then fire again before it
    // has finished; without this a box could be handled from inside another's handler.
    if (busy_) return;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      // A box can stay visible for several polls, so the one already handled is skipped. current_
      // is a QPointer and turns null when its box is deleted, so a later box at the same address
      // still counts as new.
      if (box == nullptr || !box->isVisible() || box == current_) continue;
      current_ = box;
      seen_.push_back({box->text(), box->windowTitle(), box->parentWidget() != nullptr,
                       box->windowModality()});
      busy_ = true;
      // seen_ already holds this box, so the first box finds size 1 and takes handler 0. With no
      // handlers given, the last button answers.
      if (seen_.size() <= handlers_.size())
        handlers_[seen_.size() - 1](box);
      else
        box->buttons().last()->click();  // unexpected: No or OK, so the test goes on
      busy_ = false;
      return;
    }
  }

  std::vector<Handler> handlers_;
  std::vector<SeenBox> seen_;
  QPointer<QMessageBox> current_;
  QTimer poll_;
  bool busy_ = false;
};

int visibleMessageBoxes() {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (qobject_cast<QMessageBox*>(widget) != nullptr && widget->isVisible()) ++count;
  return count;
}

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), text.size()); }

class MainWindowQtTest : public ScratchDirTest {
 protected:
  void TearDown() override {
    destroyRemainingWindows();
    // Widgets given to deleteLater() wait for an event loop, and none runs between tests. Sent
    // after the windows are destroyed, so that those deletions are included.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // WinMain with the user's part played once its loop runs.
  int runWinMain(std::function<void()> user) {
    // A zero timer fires only when the loop first runs, after WinMain has made the window.
    // Capturing user by reference works because this function does not return before WinMain does.
    QTimer::singleShot(0, [&] {
      topWindow()->activateWindow();
      if (!QTest::qWaitForWindowActive(topWindow())) {
        ADD_FAILURE() << "the main window never became active";
        // Ends the loop with 1, so that the test fails at once instead of waiting in WinMain for a
        // user who never acts.
        PostQuitMessage(1);
        return;
      }
      user();
    });
    return WinMain(win32MainModule(), nullptr, nullptr, SW_SHOWDEFAULT);
  }
};

TEST_F(MainWindowQtTest, StartsEmptyAndFocusedWithPaintedLabelsFixedSizeAndClosesWithZero) {
  const int exitCode = runWinMain([] {
    EXPECT_EQ(QApplication::focusWidget(), countBox());
    EXPECT_TRUE(countBox()->text().isEmpty());
    EXPECT_TRUE(factorDisplay()->text().isEmpty());
    EXPECT_TRUE(factorDisplay()->isReadOnly());
    EXPECT_EQ(factorDisplay()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    QWidget* window = topWindow();
    const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(picture.save("main_window.png"));  // in the test's scratch folder
    const QColor background(192, 192, 192);
    // Counts pixels with a gray value under 96: the background's 192 stays out and black text
    // counts, as do the darker pixels at the edges of its letters.
    const auto darkPixels = [&](const QRect& area) {
      int count = 0;
      for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
          if (qGray(picture.pixel(x, y)) < 96) ++count;
      return count;
    };
    const QFontMetrics metrics(window->font());
    for (const LabelRow& label : kMainWindowLabels) {
      SCOPED_TRACE(label.x * 1000 + label.y);
      EXPECT_GT(darkPixels(QRect(label.x, label.y, 60, metrics.height())), 20);
    }
    // Rows 62 to 77 lie below the label painted at 41 and above the one at 82, and no control
    // reaches into them.
    EXPECT_EQ(darkPixels(QRect(0, 62, window->width(), 16)), 0);  // between the label rows
    EXPECT_EQ(picture.pixelColor(5, 5), background);

    window->resize(600, 400);
    EXPECT_EQ(window->size(), QSize(464, 221));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window->windowTitle(), "ヘキサノート");
    // A failed check keeps the picture for a look, where golden files keep
    // their actual bytes.
    if (::testing::Test::HasFailure()) {
      const std::filesystem::path kept =
          std::filesystem::path(FFTGEN_TEST_OUTPUT_DIR) / "main_window.png";
      std::filesystem::create_directories(kept.parent_path());
      if (picture.save(QString::fromStdString(kept.string())))
        std::cout << "the window's picture kept in " << kept << "\n";
    }

    window->close();  // the close box
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(nativeWidget(mainWindow.countEdit), nullptr);  // destroyed
}

TEST_F(MainWindowQtTest, TheCountBoxTakesTypedDigitsOnlyAndAnyPasteWithoutDialogKeys) {
  // No box is expected. One that came up would still be recorded and dismissed, so the test would
  // fail on seen() and not hang.
  MessageBoxUser user({});
  const int exitCode = runWinMain([] {
    QTest::keyClicks(countBox(), "a1-b2+ c3.");
    EXPECT_EQ(countBox()->text(), "123");
    // Tab and Return are ordinary keys in this window; dialog handling would move the focus with
    // the one and press the default button with the other.
    QTest::keyClick(countBox(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), countBox());
    QSignalSpy clicks(button(mainWindow.generateButton), &QPushButton::clicked);
    QTest::keyClick(countBox(), Qt::Key_Return);  // presses no button, not even later
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(button(mainWindow.generateButton)->isDown());
    EXPECT_EQ(visibleMessageBoxes(), 0);

    // ES_NUMBER filters typing but not pasting, so a sign and letters do get in, and
    // GetWindowTextA must hand the program that same text.
    QApplication::clipboard()->setText("-60abc");
    countBox()->clear();
    QTest::keyClick(countBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(countBox()->text(), "-60abc");
    char text[79];
    GetWindowTextA(mainWindow.countEdit, text, sizeof text);
    EXPECT_STREQ(text, "-60abc");

    QTest::mouseClick(button(mainWindow.exitButton), Qt::LeftButton);
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(user.seen().empty());
  EXPECT_NE(nativeWidget(mainWindow.countEdit), nullptr);  // the exit button leaves it in place
}

TEST_F(MainWindowQtTest, GeneratingSixtyWritesTheFileWhileTheOwnedQuestionBlocksTheWindow) {
  QString typedWhileAsked;
  MessageBoxUser user({
      [&](QMessageBox* box) {
        // Both inputs go through the window system, where the owned box blocks the main window:
        // the 9 must not turn 60 into 609, nor the click bring up a second box.
        typeThroughWindowSystem("9");  // the window is disabled while the box is up
        clickThroughWindowSystem(button(mainWindow.generateButton));
        typedWhileAsked = countBox()->text();
        EXPECT_EQ(visibleMessageBoxes(), 1);
        MessageBoxUser::press(0)(box);  // はい(Y)
      },
      MessageBoxUser::press(0),  // OK
  });
  const int exitCode = runWinMain([] {
    QTest::keyClicks(countBox(), "60");
    QTest::mouseClick(button(mainWindow.generateButton), Qt::LeftButton);
    // Reached only when the command is over, since the click does not return while the boxes run
    // their loops. 60 is 2 x 2 x 3 x 5, and a full-width space follows each factor, the last
    // included.
    EXPECT_EQ(factorDisplay()->text(), "2　2　3　5　");
    QTest::mouseClick(button(mainWindow.exitButton), Qt::LeftButton);
  });
  EXPECT_EQ(exitCode, 0);

  ASSERT_EQ(user.seen().size(), 2u);
  EXPECT_EQ(user.seen()[0].text, "ソースファイル FFT60.cpp を作成します。よろしいですか？");
  EXPECT_EQ(user.seen()[0].title, "コードの生成");
  EXPECT_EQ(user.seen()[1].text, "ソースファイル FFT60.cppを作成しました。\n");
  EXPECT_EQ(user.seen()[1].title, "");
  for (const SeenBox& box : user.seen()) {
    EXPECT_TRUE(box.owned);
    EXPECT_EQ(box.modality, Qt::WindowModal);
  }
  EXPECT_EQ(typedWhileAsked, "60");

  TransformPlan plan;
  ASSERT_TRUE(buildTransformPlan(plan, 60));
  EXPECT_EQ(readFileBytes("FFT60.cpp"), sourceFileText(plan));
}

TEST_F(MainWindowQtTest, AWritersUnownedMessageLeavesTheWindowUsableButStartsNoSecondCommand) {
  std::filesystem::create_directory("FFT60.cpp");  // stands where the file should be
  QString typedWhileShown;
  MessageBoxUser user({
      MessageBoxUser::press(0),  // はい(Y) to the confirmation
      [&](QMessageBox* box) {
        // Unlike the owned question, this box leaves the main window enabled: the click and the 7
        // reach the count box, and only the new command is refused.
        clickThroughWindowSystem(countBox());
        typeThroughWindowSystem("7");
        typedWhileShown = countBox()->text();
        clickThroughWindowSystem(button(mainWindow.generateButton));  // turned away
        EXPECT_EQ(visibleMessageBoxes(), 1);
        MessageBoxUser::press(0)(box);  // OK
      },
  });
  const int exitCode = runWinMain([] {
    QTest::keyClicks(countBox(), "60");
    QTest::mouseClick(button(mainWindow.generateButton), Qt::LeftButton);
    QTest::mouseClick(button(mainWindow.exitButton), Qt::LeftButton);
  });
  EXPECT_EQ(exitCode, 0);
  ASSERT_EQ(user.seen().size(), 2u);  // no question of a second command
  EXPECT_EQ(user.seen()[1].text, fromUtf8("ファイルのオープンに失敗しました。"));
  EXPECT_EQ(user.seen()[1].title, "");
  EXPECT_FALSE(user.seen()[1].owned);
  EXPECT_EQ(user.seen()[1].modality, Qt::NonModal);
  EXPECT_EQ(typedWhileShown.right(1), "7");
}

}  // namespace
