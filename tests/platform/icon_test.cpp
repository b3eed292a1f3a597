// Icon 101 as the program's module carries it.

#include <windows.h>

#include <set>
#include <span>

#include <gtest/gtest.h>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/icon_image.h"
#include "platform/win32/module_resources.h"
#include "support/scratch_dir.h"

namespace {

TEST(Icon, TheProgramIconIs32By32With16Colours) {
  const std::string bytes = readFileBytes(FFTGEN_ICON_FILE);
  const std::span<const unsigned char> file(reinterpret_cast<const unsigned char*>(bytes.data()),
                                            bytes.size());
  const std::optional<IconImage> icon = decodeIconFile(file);
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->width, 32);
  EXPECT_EQ(icon->height, 32);
  EXPECT_EQ(icon->bitsPerPixel, 4);
  const std::set<uint32_t> colours(icon->argb.begin(), icon->argb.end());
  EXPECT_GE(colours.size(), 4u);  // a picture, not a blank
  EXPECT_LE(colours.size(), 17u);  // 16 colours and transparency

  registerModuleResource(ResourceKind::kIcon, 101, file);
  const HICON loaded = LoadIconA(win32MainModule(), MAKEINTRESOURCE(101));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(iconImage(loaded)->argb, icon->argb);
  EXPECT_EQ(LoadIconA(win32MainModule(), MAKEINTRESOURCE(102)), nullptr);
}

TEST(Icon, DecodingRefusesWhatIsNoPalettedIcon) {
  const unsigned char truncated[] = {0, 0, 1, 0, 1, 0, 32, 32};
  EXPECT_FALSE(decodeIconFile(truncated).has_value());
  EXPECT_FALSE(decodeIconFile({}).has_value());
}

}  // namespace
