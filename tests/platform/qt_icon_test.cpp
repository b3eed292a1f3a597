// Icon 101 on a Qt window, pixel by pixel: a decode that swapped red and blue
// or stored the rows the wrong way up would show here.

#include <windows.h>

#include <QIcon>
#include <QImage>
#include <QWidget>

#include <span>
#include <string>

#include <gtest/gtest.h>

#include "platform/win32/module_resources.h"
#include "platform/win32/qt/native_windows.h"
#include "platform/win32/window_registry.h"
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

  // A navy screen in a black frame with rounded corners: a cyan wave at the
  // top, a yellow spike with a green tip on a white base line at the bottom.
  struct Pixel {
    const char* name;
    int x, y;
    QRgb argb;
  };
  const Pixel kPixels[] = {
      {"a corner is transparent", 0, 0, 0x00000000},
      {"the frame", 0, 5, 0xff000000},
      {"the navy screen (palette 4: blue 0x80)", 5, 2, 0xff000080},
      {"the cyan wave, near the top", 5, 4, 0xff00ffff},
      {"the green tip of the spike", 7, 14, 0xff00ff00},
      {"the yellow spike, below the middle", 7, 20, 0xffffff00},
      {"the white base line, near the bottom", 10, 27, 0xffffffff},
  };
  for (const Pixel& pixel : kPixels) {
    SCOPED_TRACE(pixel.name);
    const QRgb actual = icon.pixel(pixel.x, pixel.y);
    EXPECT_EQ(qAlpha(actual) == 0 ? 0u : actual, pixel.argb) << std::hex << actual;
  }
}

}  // namespace
