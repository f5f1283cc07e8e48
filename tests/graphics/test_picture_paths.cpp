// The paths of the pictures that dialogs show by name.
#include <string>

#include <gtest/gtest.h>

#include "graphics/picture_paths.h"

namespace {

TEST(PicturePaths, LongNamesTakeTheExtensionShortOnesStayAsTheyAre) {
  struct {
    const char* name;
    const char* path;  // "" for a name that names no picture
  } cases[] = {
      {"EPRAISE", "LIB\\BITMAPS\\EPRAISE.BMP"},
      {"logo.bmp", "LIB\\BITMAPS\\logo.bmp"},
      {"LOGO", "LIB\\BITMAPS\\LOGO"},
      {"LOGO.BMP", "LIB\\BITMAPS\\LOGO.BMP"},
      {"logo.Bmp", "LIB\\BITMAPS\\logo.Bmp"},
      {"logo_bmp", "LIB\\BITMAPS\\logo_bmp.BMP"},  // the point is exact
      {"A.BMP.txt", "LIB\\BITMAPS\\A.BMP.txt.BMP"},
      {"..\\x.bmp", ""},
      {"C:pic.bmp", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    char out[LOGO_PATH_ROOM];
    EXPECT_EQ(logo_picture_path(c.name, out), c.path[0] != '\0') << c.name;
    EXPECT_STREQ(out, c.path) << c.name;
  }
}

TEST(PicturePaths, APathPastTheRoomIsNoPath) {
  char out[LOGO_PATH_ROOM];
  // "LIB\BITMAPS\" (12) + 111 + ".BMP" = 127 characters: the longest that fits.
  EXPECT_TRUE(logo_picture_path(std::string(111, 'a').c_str(), out));
  EXPECT_EQ(std::string(out).size(), 127u);
  EXPECT_FALSE(logo_picture_path(std::string(112, 'a').c_str(), out));
  EXPECT_STREQ(out, "");
  EXPECT_FALSE(logo_picture_path(nullptr, out));
}

}  // namespace
