// The entry point and the window procedure of the main window.

#include <windows.h>

#include <array>
#include <string>

#include "app/command_ui.h"
#include "app/generate_command.h"
#include "app/main_window.h"
#include "plan/transform_plan.h"
#include "text/japanese_texts.h"

namespace {

// The one plan of the process, rewritten by every generate command.
TransformPlan plan;

// The count box holds at most 78 characters of interest and a terminating zero.
constexpr int kCountTextBufferSize = 79;

// The generate command's three operations on the main window. Its messages
// are owned by the window, which is disabled while one is up; a writer's
// failure has no owner and leaves the window usable.
class MainWindowCommandUi final : public CommandUi {
 public:
  explicit MainWindowCommandUi(HWND window) : window_(window) {}

  std::string readCountText() override {
    std::array<char, kCountTextBufferSize> countText{};
    GetWindowTextA(mainWindow.countEdit, countText.data(), kCountTextBufferSize);
    return countText.data();
  }

  void setFactorText(const std::string& text) override {
    SetWindowTextA(mainWindow.factorEdit, text.c_str());
  }

  MessageAnswer showMessage(const CommandMessage& message) override {
    const HWND owner = message.kind == MessageKind::kWriteFailure ? nullptr : window_;
    return static_cast<MessageAnswer>(
        MessageBoxA(owner, message.text.c_str(), message.caption.c_str(), message.buttons));
  }

 private:
  HWND window_;
};

// The writers' failure messages leave the window usable, so the generate
// button can be pressed while a command is still under way; the plan and the
// file are shared, so such a press is turned away.
bool commandUnderWay = false;

class CommandUnderWay {
 public:
  CommandUnderWay() { commandUnderWay = true; }
  ~CommandUnderWay() { commandUnderWay = false; }
  CommandUnderWay(const CommandUnderWay&) = delete;
  CommandUnderWay& operator=(const CommandUnderWay&) = delete;
};

void runWindowGenerateCommand(HWND window) {
  if (commandUnderWay) return;
  const CommandUnderWay underWay;
  MainWindowCommandUi ui(window);
  runGenerateCommand(ui, plan);
}

}  // namespace

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      createMainWindowControls(window);
      SetFocus(mainWindow.countEdit);
      return 0;
    case WM_PAINT:
      paintMainWindowLabels(window);
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_GENERATE:
          runWindowGenerateCommand(window);
          break;
        case ID_EXIT:
          PostQuitMessage(0);
          break;
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = mainWindowProc;
  windowClass.cbClsExtra = 0;
  windowClass.cbWndExtra = 0;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCE(IDI_MAIN));
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = kMainWindowClassName;
  windowClass.hIconSm = LoadIconA(instance, MAKEINTRESOURCE(IDI_MAIN));
  RegisterClassExA(&windowClass);

  const HWND window = CreateWindowExA(
      0, kMainWindowClassName, jp::kWindowTitle.data(), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
      kMainWindowX, kMainWindowY, kMainWindowWidth, kMainWindowHeight, nullptr, nullptr, instance,
      nullptr);
  ShowWindow(window, showCommand);
  UpdateWindow(window);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
