#include "platform/win32/qt/qt_backend.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <langinfo.h>

#include <xcb/xcb.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/win32/backend.h"
#include "platform/win32/qt/cp932_text.h"
#include "platform/win32/qt/native_message_box.h"
#include "platform/win32/qt/native_windows.h"
#include "platform/win32/qt/x_window_title.h"

namespace {

// How long UpdateWindow waits for the window system to put a new window on
// the screen before it gives up painting it then.
constexpr int kExposeWaitMilliseconds = 2000;

std::map<HWND, QPointer<QWidget>>& widgets() {
  static std::map<HWND, QPointer<QWidget>> map;
  return map;
}

QColor fromColorRef(COLORREF color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

HWND handleOf(const QWidget* widget) {
  for (const auto& [handle, pointer] : widgets())
    if (pointer == widget && widget != nullptr) return handle;
  return nullptr;
}

bool createWindow(const NativeWindowSpec& details) {
  QWidget* widget = nullptr;
  QWidget* parent = details.parent != nullptr ? nativeWidget(details.parent) : nullptr;
  switch (details.kind) {
    case NativeKind::kTopLevel:
      widget = new TopLevelWindow(details);
      break;
    case NativeKind::kEdit:
      widget = new EditControl(details, parent);
      break;
    case NativeKind::kButton:
      widget = new ButtonControl(details, parent);
      break;
  }
  if (details.parent != nullptr) widget->hide();  // until ShowWindow, as a hidden parent would
  widgets()[details.handle] = widget;
  return true;
}

void destroyWindow(HWND handle) {
  QWidget* widget = nativeWidget(handle);
  for (auto entry = widgets().begin(); entry != widgets().end();) {
    const bool inside = entry->second.isNull() || entry->second == widget ||
                        (widget != nullptr && widget->isAncestorOf(entry->second));
    entry = inside ? widgets().erase(entry) : std::next(entry);
  }
  if (widget == nullptr) return;
  widget->hide();
  // The widget may be handling the event that destroyed it.
  widget->deleteLater();
}

void showWindow(HWND handle, bool activate) {
  QWidget* widget = nativeWidget(handle);
  if (widget == nullptr) return;
  if (!widget->isWindow()) {
    widget->setVisible(true);
    return;
  }
  widget->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
  widget->showNormal();
  keepEmptyTitleEmpty(widget);
  if (activate) {
    widget->raise();
    widget->activateWindow();
  }
}

// A window shown a moment ago is on the screen only once the window system
// has exposed it; wait for that, so that the first paint happens here.
void updateWindow(HWND handle) {
  auto* window = dynamic_cast<TopLevelWindow*>(nativeWidget(handle));
  if (window == nullptr || !window->isVisible() || window->isMinimized()) return;
  const QDeadlineTimer deadline(kExposeWaitMilliseconds);
  QTimer wake;  // ends each wait in time
  wake.start(10);
  while (!window->painted() &&
         !(window->windowHandle() != nullptr && window->windowHandle()->isExposed()) &&
         !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents |
                                    QEventLoop::ExcludeUserInputEvents);
  if (!window->painted()) window->repaint();
}

HWND setFocus(HWND handle) {
  const HWND previous = handleOf(QApplication::focusWidget());
  if (QWidget* widget = nativeWidget(handle)) widget->setFocus(Qt::OtherFocusReason);
  return previous;
}

std::string getWindowText(HWND handle) {
  QWidget* widget = nativeWidget(handle);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return toCp932(edit->text());
  if (auto* button = qobject_cast<QPushButton*>(widget)) return toCp932(button->text());
  return widget != nullptr ? toCp932(widget->windowTitle()) : std::string();
}

void setWindowText(HWND handle, std::string_view text) {
  QWidget* widget = nativeWidget(handle);
  if (auto* edit = qobject_cast<QLineEdit*>(widget))
    edit->setText(fromCp932(text));
  else if (auto* button = qobject_cast<QPushButton*>(widget))
    button->setText(fromCp932(text));
  else if (widget != nullptr) {
    widget->setWindowTitle(fromCp932(text));
    if (widget->isVisible()) keepEmptyTitleEmpty(widget);
  }
}

bool beginPaint(HWND handle) { return paintUnderWay().window == handle; }

// TextOutA places the top of the text at y; QPainter takes the baseline.
void textOut(const TextOutCall& call) {
  QPainter* painter = paintUnderWay().painter;
  if (paintUnderWay().window != call.window || painter == nullptr) return;
  const QString text = fromCp932(call.text);
  const QFontMetrics metrics(painter->font());
  if (call.opaque)
    painter->fillRect(QRect(call.x, call.y, metrics.horizontalAdvance(text), metrics.height()),
                      fromColorRef(call.backgroundColor));
  painter->setPen(fromColorRef(call.color));
  painter->drawText(call.x, call.y + metrics.ascent(), text);
}

bool waitForEvents() {
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return true;
}

const Win32Backend kQtBackend = {
    createWindow,  destroyWindow, showWindow, updateWindow,  setFocus,            getWindowText,
    setWindowText, beginPaint,    textOut,    waitForEvents, showNativeMessageBox,
};

}  // namespace

QWidget* nativeWidget(HWND window) {
  const auto found = widgets().find(window);
  return found == widgets().end() ? nullptr : found->second.data();
}

namespace {

// A plain pointer: Qt calls exit() from inside its event loop when the X
// connection breaks, and a static object would destroy the application there.
QApplication* ownApplication = nullptr;
const WindowSystemExits* windowSystemExits = nullptr;
QtMessageHandler qtOwnHandler = nullptr;
bool starting = false;

struct HeldMessage {
  QtMsgType type;
  const char* file;  // the context's texts are Qt's literals
  int line;
  const char* function;
  const char* category;
  QString text;
};
std::vector<HeldMessage> heldMessages;

// Ends the process at once, before Qt's own way out (abort(), or exit() in
// the middle of its event loop) can run.
[[noreturn]] void leaveWith(const char* line, int status) {
  std::fputs(line, stderr);
  std::fflush(stderr);
  std::_Exit(status);
}

// Only the xcb platform has an X connection; the others (offscreen, minimal,
// wayland) may still answer for the X11 interface, with no connection behind it.
bool xConnectionBroken() {
  if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  return connection != nullptr && xcb_connection_has_error(connection) != 0;
}

// Qt's wayland platform says this, in these words, just before it exits
// because the compositor has gone (it leaves no way to ask the connection
// without the Wayland client library).
bool waylandConnectionBroken(const QString& text) {
  return QGuiApplication::platformName() == QLatin1String("wayland") &&
         text.startsWith(QLatin1String("The Wayland connection "));
}

// While the application starts, Qt's messages are held back: a platform
// that cannot start (no display, an unknown QT_QPA_PLATFORM) ends in qFatal,
// and then the caller's one line is all the user sees. Afterwards Qt warns
// just before it exits on a broken X or Wayland connection.
void handleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (starting) {
    if (type == QtFatalMsg)
      leaveWith(windowSystemExits->unreachableLine, windowSystemExits->unreachableStatus);
    heldMessages.push_back(
        {type, context.file, context.line, context.function, context.category, text});
    return;
  }
  if (xConnectionBroken() || (qGuiApp != nullptr && waylandConnectionBroken(text)))
    leaveWith(windowSystemExits->lostLine, windowSystemExits->lostStatus);
  qtOwnHandler(type, context, text);
}

// Xlib writes the X title property (WM_NAME) in the character type's charset,
// so in a locale that cannot hold Japanese, such as the C locale of a fresh
// machine, window managers and tools reading it see mojibake. The window's
// own texts are CP932 converted by us, so only the character type matters:
// take UTF-8, after the QApplication has set the locale from the environment.
void useUtf8CharacterType() {
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// The name the desktop ties the windows to their entry by: on X the class
// of WM_CLASS is the application's name and its instance RESOURCE_NAME (by
// default argv[0]'s, which is fftgen-window when started from a menu); on
// Wayland the app id is the desktop file's name. A RESOURCE_NAME the user
// set stays theirs, as X's conventions have it.
void takeDesktopName(const char* desktopName) {
  if (desktopName == nullptr) return;
  QCoreApplication::setApplicationName(QString::fromUtf8(desktopName));
  QGuiApplication::setDesktopFileName(QString::fromUtf8(desktopName));
  ::setenv("RESOURCE_NAME", desktopName, 0);
}

}  // namespace

void startQtBackend(int& argc, char** argv, const WindowSystemExits* exits,
                    const char* desktopName) {
  if (QApplication::instance() == nullptr) {
    takeDesktopName(desktopName);
    windowSystemExits = exits;
    if (exits != nullptr) {
      starting = true;
      qtOwnHandler = qInstallMessageHandler(handleQtMessage);
    }
    ownApplication = new QApplication(argc, argv);
    starting = false;
    for (const HeldMessage& held : heldMessages)
      qtOwnHandler(held.type, QMessageLogContext(held.file, held.line, held.function, held.category),
                   held.text);
    heldMessages.clear();
    useUtf8CharacterType();
  }
  // Only the quit message ends the program, not the last window to close.
  QApplication::setQuitOnLastWindowClosed(false);
  setWin32Backend(&kQtBackend);
}

void stopQtBackend() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (windowSystemExits != nullptr) qInstallMessageHandler(qtOwnHandler);
  delete ownApplication;
  ownApplication = nullptr;
}
