// Icon 101 on a Qt window, pixel by pixel against the picture it was drawn
// from: a decode that swapped red and blue or turned the rows upside down
// would show here.

#include <windows.h>

#include <QIcon>
#include <QImage>
#include <QWidget>

#include <span>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/win32/module_resources.h"
#include "platform/win32/qt/native_windows.h"
#include "platform/win32/window_messages.h"
#include "support/scratch_dir.h"

namespace {

LRESULT CALLBACK plainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(QtIcon, TheWindowShowsIcon101AsItsPaletteAndRowsSay) {
  static const std::string bytes = readFileBytes(FFTGEN_ICON_FILE);
  registerModuleResource(ResourceKind::kIcon, 101,
                         std::span(reinterpret_cast<const unsigned char*>(bytes.data()),
                                   bytes.size()));
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = plainProc;
  windowClass.hInstance = win32MainModule();
  windowClass.hIcon = LoadIconA(win32MainModule(), MAKEINTRESOURCE(101));
  windowClass.lpszClassName = "WithIcon";
  ASSERT_NE(windowClass.hIcon, nullptr);
  RegisterClassExA(&windowClass);
  const HWND window = CreateWindowExA(0, "WithIcon", "", WS_CAPTION, 0, 0, 200, 100, nullptr,
                                      nullptr, win32MainModule(), nullptr);
  const QImage icon = nativeWidget(window)->windowIcon().pixmap(32, 32).toImage().convertToFormat(
      QImage::Format_ARGB32);
  destroyRemainingWindows();
  ASSERT_EQ(icon.size(), QSize(32, 32));

  // The picture the icon was drawn from: a hexadecimal digit per pixel, an
  // entry of the standard 16-colour Windows palette, '.' transparent.
  constexpr QRgb kPalette[16] = {
      0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080,
      0xff008080, 0xffc0c0c0, 0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
      0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff,
  };
  std::istringstream picture(readFileBytes(FFTGEN_ICON_PICTURE));
  std::string row;
  for (int y = 0; y < 32 && std::getline(picture, row); ++y) {
    ASSERT_EQ(row.size(), 32u) << "row " << y;
    for (int x = 0; x < 32; ++x) {
      const QRgb expected = row[x] == '.' ? 0u : kPalette[std::stoi(std::string(1, row[x]), nullptr, 16)];
      const QRgb actual = icon.pixel(x, y);
      ASSERT_EQ(qAlpha(actual) == 0 ? 0u : actual, expected)
          << "pixel " << x << ", " << y << ": 0x" << std::hex << actual;
    }
  }
}

}  // namespace
