/*
 * Turns a message box request into a QMessageBox and makes showing it a blocking call. A local
 * event loop runs until the box finishes or is destroyed, and the clicked button is then mapped
 * back to the answer the request gave it. An escapeAnswer of 0 means that the box cannot be
 * dismissed without choosing a button, so both Escape and closing are swallowed.
 */
#include "platform/win32/qt/native_message_box.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <utility>
#include <vector>

#include "platform/win32/qt/cp932_text.h"
#include "platform/win32/qt/native_windows.h"
#include "platform/win32/qt/x_window_title.h"

namespace {

class Win32MessageBox final : public QMessageBox {
 public:
  Win32MessageBox(const MessageBoxRequest& request, QWidget* owner)
      : QMessageBox(owner), escapeAnswer_(request.escapeAnswer) {
    setWindowTitle(fromCp932(request.caption));
    // Otherwise Qt would guess the format, and text that looks like HTML would lose its tags.
    setTextFormat(Qt::PlainText);
    setText(fromCp932(request.text));
    setIcon(QMessageBox::NoIcon);
    // One role for all keeps the buttons in Windows' order, left to right.
    for (const MessageBoxButton& button : request.buttons) {
      QPushButton* pushButton = addButton(fromCp932(button.text), QMessageBox::ActionRole);
      pushButton->setIcon(QIcon());
      buttons_.emplace_back(pushButton, button);
      if (button.answer == escapeAnswer_) setEscapeButton(pushButton);
    }
    // The request must hold at least one button, as front() of an empty vector is undefined.
    setDefaultButton(buttons_.front().first);
    if (auto* box = findChild<QDialogButtonBox*>()) box->setCenterButtons(true);
  }

  int answer() const {
    for (const auto& [pushButton, button] : buttons_)
      if (clickedButton() == pushButton) return button.answer;
    return escapeAnswer_;
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool plain =
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    for (const auto& [pushButton, button] : buttons_) {
      // Hot keys work without Alt. hotKey is 0 for none or a capital letter: 'Y' - 'A' is 24, and
      // Key_A + 24 is Key_Y.
      if (plain && button.hotKey != 0 && event->key() == Qt::Key_A + (button.hotKey - 'A')) {
        pushButton->click();
        return;
      }
    }
    if (event->key() == Qt::Key_Escape && escapeAnswer_ == 0) {
      event->accept();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }

  void closeEvent(QCloseEvent* event) override {
    if (escapeAnswer_ == 0) {
      event->ignore();
      return;
    }
    QMessageBox::closeEvent(event);
  }

 private:
  int escapeAnswer_;
  std::vector<std::pair<QPushButton*, MessageBoxButton>> buttons_;
};

}  // namespace

int showNativeMessageBox(const MessageBoxRequest& request) {
  QWidget* owner = request.owner != nullptr ? nativeWidget(request.owner) : nullptr;
  // The request may name a control; modality has to cover the whole top-level window around it.
  if (owner != nullptr) owner = owner->window();
  // Held by a guard: destroying the owner would take the box with it.
  QPointer<Win32MessageBox> box = new Win32MessageBox(request, owner);
  box->setWindowModality(owner != nullptr ? Qt::WindowModal : Qt::NonModal);
  QEventLoop loop;
  QObject::connect(box, &QDialog::finished, &loop, &QEventLoop::quit);
  // A box destroyed along with its owner need not emit finished, and the loop would then never
  // end.
  QObject::connect(box, &QObject::destroyed, &loop, &QEventLoop::quit);
  box->show();
  keepEmptyTitleEmpty(box);
  box->raise();
  box->activateWindow();
  loop.exec();
  // The box went with its owner, so there is no button to ask about and nothing left to delete.
  if (box.isNull()) return request.escapeAnswer;
  const int answer = box->answer();
  delete box;
  return answer;
}
