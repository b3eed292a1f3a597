// Linked into a copy of fftgen-window, beside the program's own main: as soon
// as the program's QApplication exists, a user waits for the main window to
// be on the screen, types 60, presses the generate button, answers the
// question and the completion message, and presses the exit button. What the
// user saw goes to standard output, one line each, the same on every
// platform where the window works; a step that never comes ends the program
// with status 70 and the step's name on standard error.

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr int kStepMilliseconds = 10000;
constexpr int kGiveUpStatus = 70;

void say(const QString& line) {
  std::fputs(line.toUtf8().constData(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Waits, with the event loop running, until found() gives something.
template <typename T>
T* await(const char* step, const std::function<T*()>& found) {
  const QDeadlineTimer deadline(kStepMilliseconds);
  while (!deadline.hasExpired()) {
    if (T* thing = found()) return thing;
    QTest::qWait(20);
  }
  std::fprintf(stderr, "scripted user: %s never came\n", step);
  std::_Exit(kGiveUpStatus);
}

QWidget* exposedMainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && widget->findChild<QLineEdit*>() != nullptr &&
        widget->windowHandle() != nullptr && widget->windowHandle()->isExposed())
      return widget;
  return nullptr;
}

QMessageBox* shownBox(const QMessageBox* before) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (box != nullptr && box != before && box->isVisible() && box->windowHandle() != nullptr &&
        box->windowHandle()->isExposed())
      return box;
  }
  return nullptr;
}

QPushButton* buttonLabelled(QWidget* window, const QString& label) {
  for (QPushButton* button : window->findChildren<QPushButton*>())
    if (button->text() == label) return button;
  std::fprintf(stderr, "scripted user: no button %s\n", label.toUtf8().constData());
  std::_Exit(kGiveUpStatus);
}

// Answers each message box with its first button once it is on the screen:
// a box runs a loop of its own, in which this timer goes on.
class BoxAnswerer : public QObject {
 public:
  BoxAnswerer() : QObject(qApp) {
    connect(&poll_, &QTimer::timeout, this, [this] { look(); });
    poll_.start(20);
  }
  int answered() const { return answered_; }

 private:
  void look() {
    QMessageBox* box = shownBox(last_);
    if (box == nullptr) return;
    last_ = box;
    ++answered_;
    say("box [" + box->windowTitle() + "] " + box->text().trimmed());
    QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
  }

  QTimer poll_;
  QPointer<QMessageBox> last_;
  int answered_ = 0;
};

void playUser() {
  auto* answerer = new BoxAnswerer;
  QWidget* window = await<QWidget>("the main window", exposedMainWindow);
  say("window [" + window->windowTitle() + "] " + QString::number(window->width()) + "x" +
      QString::number(window->height()));
  auto* countBox = window->findChildren<QLineEdit*>().first();
  QTest::mouseClick(countBox, Qt::LeftButton);
  QTest::keyClicks(countBox, "6x0");  // the x is refused
  // Returns once the command is over: the question and the completion answered.
  QTest::mouseClick(buttonLabelled(window, QStringLiteral("ＦＦＴコードの生成")), Qt::LeftButton);
  await<BoxAnswerer>("the completion message",
                     [answerer] { return answerer->answered() >= 2 ? answerer : nullptr; });
  for (QLineEdit* edit : window->findChildren<QLineEdit*>()) say("edit " + edit->text());
  QTest::mouseClick(buttonLabelled(window, QStringLiteral("終了")), Qt::LeftButton);
}

// Runs once the program's QApplication exists, before its main window does.
void startUser() { QTimer::singleShot(0, playUser); }

Q_COREAPP_STARTUP_FUNCTION(startUser)

}  // namespace
