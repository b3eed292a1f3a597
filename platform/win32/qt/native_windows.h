#pragma once
// The Qt widgets that stand for Win32 windows: a top-level window that the
// window procedure paints, and the EDIT and BUTTON controls.

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "platform/win32/backend.h"

class QPainter;

/// The painter of the paint under way, for BeginPaint and TextOutA.
struct PaintUnderWay {
  HWND window = nullptr;
  QPainter* painter = nullptr;
};
PaintUnderWay& paintUnderWay();

class TopLevelWindow final : public QWidget {
 public:
  explicit TopLevelWindow(const NativeWindowSpec& details);
  bool painted() const { return painted_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // No dialog navigation: Tab stays in the control that has the focus.
  bool focusNextPrevChild(bool next) override;

 private:
  HWND handle_;
  QColor background_;
  bool painted_ = false;
};

class EditControl final : public QLineEdit {
 public:
  EditControl(const NativeWindowSpec& details, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  bool digitsOnly_;
};

class ButtonControl final : public QPushButton {
 public:
  ButtonControl(const NativeWindowSpec& details, QWidget* parent);
};

/// The widget that stands for a live window, or nullptr.
QWidget* nativeWidget(HWND window);
