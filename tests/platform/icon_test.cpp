// Icon 101 as the program's module carries it.

#include <windows.h>

#include <span>

#include <gtest/gtest.h>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/module_resources.h"
#include "support/scratch_dir.h"

namespace {

TEST(Icon, LoadIconGivesTheResourceFileAndNothingForAMissingOne) {
  const std::string bytes = readFileBytes(FFTGEN_ICON_FILE);
  const std::span<const unsigned char> file(reinterpret_cast<const unsigned char*>(bytes.data()),
                                            bytes.size());
  registerModuleResource(ResourceKind::kIcon, 101, file);
  const HICON loaded = LoadIconA(win32MainModule(), MAKEINTRESOURCE(101));
  ASSERT_NE(loaded, nullptr);
  // Equal data pointers show that the icon handle leads to the registered bytes themselves, not to
  // a copy, so `bytes` has to stay alive while the handle is read.
  EXPECT_EQ(iconFile(loaded).data(), file.data());
  EXPECT_EQ(iconFile(loaded).size(), file.size());
  EXPECT_EQ(LoadIconA(win32MainModule(), MAKEINTRESOURCE(102)), nullptr);
  // A handle value that `LoadIconA` did not give out yields an empty span instead of a failure.
  EXPECT_TRUE(iconFile(reinterpret_cast<HICON>(0x1234)).empty());
}

}  // namespace
