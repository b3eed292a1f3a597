// Brings up the Qt backend around the tests (not when they are only listed,
// which may happen where no window system is reachable).

#include <gtest/gtest.h>

#include "platform/win32/qt/qt_backend.h"
#include "platform/win32/window_messages.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  startQtBackend(argc, argv);
  const int result = RUN_ALL_TESTS();
  destroyRemainingWindows();
  stopQtBackend();
  return result;
}
