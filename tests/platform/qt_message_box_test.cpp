// MessageBoxA on the Qt backend, answered by keys and the close box.

#include <windows.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "text/japanese_texts.h"

namespace {

// Finds the box by looking through the application's top-level widgets, since `MessageBoxA` gives
// the test no pointer to it. Hidden boxes are passed over, and null means none is up at the
// moment.
QMessageBox* visibleMessageBox() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
      return box;
  return nullptr;
}

// Where the user's keys go: the button with the focus, or the box.
QWidget* keyTarget(QMessageBox* box) {
  // `focusWidget` is null while no child has the focus, and then the box itself takes the key.
  QWidget* focus = box->focusWidget();
  return focus != nullptr ? focus : box;
}

using Step = std::function<void(QMessageBox*)>;

const Step kEscape = [](QMessageBox* box) { QTest::keyClick(keyTarget(box), Qt::Key_Escape); };
const Step kCloseBox = [](QMessageBox* box) { box->close(); };
const Step kReturn = [](QMessageBox* box) { QTest::keyClick(keyTarget(box), Qt::Key_Return); };
const Step kKeyY = [](QMessageBox* box) { QTest::keyClick(keyTarget(box), Qt::Key_Y); };
const Step kKeyN = [](QMessageBox* box) { QTest::keyClick(keyTarget(box), Qt::Key_N); };
// Needs a box with at least two buttons; in a Yes/No box index 1 is No.
const Step kClickSecond = [](QMessageBox* box) { box->buttons().at(1)->click(); };

struct SeenBox {
  QString title;
  QString text;
  QStringList buttons;
  bool anyIcon = false;
  // Starts at a value the tests do not expect, so a box that was never looked at fails the
  // `NonModal` check.
  Qt::WindowModality modality = Qt::ApplicationModal;
  // Both the number of steps played and the index of the next one.
  int stepsRun = 0;
};

// Shows a box and plays the steps on it, one per look while it stays up.
int showAndPlay(const char* caption, UINT type, const std::vector<Step>& steps, SeenBox& seen) {
  QTimer user;
  // `MessageBoxA` does not return until the box is answered, so the timer has to be running before
  // the call and plays the user from inside the box's event loop. Capturing by reference works
  // because the timer dies with this function.
  QObject::connect(&user, &QTimer::timeout, [&] {
    QMessageBox* box = visibleMessageBox();
    // Once the steps are used up, later ticks do nothing, so the last step must be one that ends
    // the box.
    if (box == nullptr || seen.stepsRun == static_cast<int>(steps.size())) return;
    // The looks are noted before the first step, because that step may already close the box.
    if (seen.stepsRun == 0) {
      seen.title = box->windowTitle();
      seen.text = box->text();
      seen.anyIcon = box->icon() != QMessageBox::NoIcon;
      seen.modality = box->windowModality();
      for (QAbstractButton* button : box->buttons()) {
        seen.buttons << button->text();
        seen.anyIcon = seen.anyIcon || !button->icon().isNull();
      }
    }
    // The counter goes up before the step runs, so a step that ends the box is counted too.
    steps[seen.stepsRun++](box);
  });
  user.start(20);
  return MessageBoxA(nullptr, "\x83" "f\x81[\x83^", caption, type);  // データ
}

TEST(QtMessageBox, OnlyItsButtonsEndAYesNoBoxWhileOkEndsAnyWay) {
  struct Case {
    const char* name;
    UINT type;
    std::vector<Step> steps;
    int answer;
  };
  const Case cases[] = {
      {"Yes/No survives Escape and the close box; Return is Yes", MB_YESNO,
       {kEscape, kCloseBox, kReturn}, IDYES},
      {"Yes/No: Y", MB_YESNO, {kKeyY}, IDYES},
      {"Yes/No: N", MB_YESNO, {kKeyN}, IDNO},
      {"Yes/No: the second button", MB_YESNO, {kClickSecond}, IDNO},
      {"OK: Escape", MB_OK, {kEscape}, IDOK},
      {"OK: the close box", MB_OK, {kCloseBox}, IDOK},
      {"OK: Return", MB_OK, {kReturn}, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeenBox seen;
    EXPECT_EQ(showAndPlay("", c.type, c.steps, seen), c.answer);
    // Tells a survived step from a skipped one: had Escape ended the first Yes/No box, the count
    // would be 1 instead of 3.
    EXPECT_EQ(seen.stepsRun, static_cast<int>(c.steps.size()));
  }
}

TEST(QtMessageBox, ShowsTheTextsAsGivenWithJapaneseButtonsAndNoIcon) {
  struct Case {
    const char* name;
    const char* caption;
    UINT type;
    QString title;
    QStringList buttons;
  };
  const Case cases[] = {
      {"empty caption", "", MB_YESNO, "", {"はい(Y)", "いいえ(N)"}},
      {"Japanese caption", "\x83R\x81[\x83h\x82\xcc\x90\xb6\x90\xac", MB_YESNO, "コードの生成",
       {"はい(Y)", "いいえ(N)"}},
      {"null caption", nullptr, MB_OK, "エラー", {"OK"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeenBox seen;
    // Return ends both box types, so one step list serves every case.
    showAndPlay(c.caption, c.type, {kReturn}, seen);
    EXPECT_EQ(seen.title, c.title);
    EXPECT_EQ(seen.text, "データ");
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_FALSE(seen.anyIcon);
    EXPECT_EQ(seen.modality, Qt::NonModal);  // no owner
  }
}

}  // namespace
