#include "platform/win32/qt/native_windows.h"

#include <QCloseEvent>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

#include "platform/win32/qt/cp932_text.h"
#include "platform/win32/window_events.h"

namespace {

QColor fromColorRef(COLORREF color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

Qt::WindowFlags topLevelFlags(const NativeLook& look) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
  if (look.caption) flags |= Qt::WindowTitleHint;
  if (look.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (look.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  if (look.maximizeBox) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

// Qt's own ICO reader (an image format plugin) decodes the file.
QIcon iconOf(std::span<const unsigned char> file) {
  if (file.empty()) return QIcon();
  const QImage picture = QImage::fromData(file.data(), static_cast<int>(file.size()), "ICO");
  return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

// Printable text that is not all decimal digits; editing keys carry none.
bool holdsNonDigit(const QString& text) {
  for (QChar c : text)
    if (c.isPrint() && (c < u'0' || c > u'9')) return true;
  return false;
}

}  // namespace

PaintUnderWay& paintUnderWay() {
  static PaintUnderWay paint;
  return paint;
}

TopLevelWindow::TopLevelWindow(const NativeWindowSpec& details)
    : QWidget(nullptr, topLevelFlags(details.look)),
      handle_(details.handle),
      background_(fromColorRef(details.background)) {
  setWindowTitle(fromCp932(details.text));
  setWindowIcon(iconOf(details.icon));
  setFixedSize(details.clientWidth, details.clientHeight);
  if (details.hasPosition) move(details.x, details.y);
}

void TopLevelWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  painter.setFont(font());
  const PaintUnderWay outer = paintUnderWay();
  paintUnderWay() = {handle_, &painter};
  paintWindow(handle_);
  paintUnderWay() = outer;
  painted_ = true;
}

void TopLevelWindow::closeEvent(QCloseEvent* event) {
  // The window procedure decides; DefWindowProcA destroys the window.
  event->ignore();
  requestWindowClose(handle_);
}

bool TopLevelWindow::focusNextPrevChild(bool) { return false; }

EditControl::EditControl(const NativeWindowSpec& details, QWidget* parent)
    : QLineEdit(parent), digitsOnly_(details.look.digitsOnly) {
  setGeometry(details.x, details.y, details.clientWidth, details.clientHeight);
  setFrame(details.look.framed);
  setReadOnly(details.look.readOnly);
  setAlignment((details.look.alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  if (isReadOnly()) {
    QPalette shaded = palette();  // a read-only edit box has the face colour
    shaded.setColor(QPalette::Base, shaded.color(QPalette::Window));
    setPalette(shaded);
  }
  if (digitsOnly_) setAcceptDrops(false);  // a drop would bypass the key filter
  setText(fromCp932(details.text));
  const HWND handle = details.handle;
  connect(this, &QLineEdit::textEdited, this, [handle] { notifyTextChanged(handle); });
}

// ES_NUMBER filters typed characters only: pasted text of any kind arrives.
void EditControl::keyPressEvent(QKeyEvent* event) {
  const bool command =
      (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
  if (digitsOnly_ && !command && holdsNonDigit(event->text())) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void EditControl::inputMethodEvent(QInputMethodEvent* event) {
  if (digitsOnly_ && holdsNonDigit(event->commitString())) {
    event->accept();
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

// BS_DEFPUSHBUTTON is drawn as a plain button: Qt's default look comes with
// Enter pressing the button, which a window without dialog keys never does.
ButtonControl::ButtonControl(const NativeWindowSpec& details, QWidget* parent)
    : QPushButton(fromCp932(details.text), parent) {
  setGeometry(details.x, details.y, details.clientWidth, details.clientHeight);
  setAutoDefault(false);
  setDefault(false);
  const HWND handle = details.handle;
  connect(this, &QPushButton::clicked, this, [handle] { notifyClicked(handle); });
}
