// The program palette's background fills, read back from a memory DC.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "graphics/color_table.h"
#include "graphics/graphics_services.h"
#include "graphics/palette.h"
#include "tests/support/current_folder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/memory_canvas.h"
#include "tests/support/temp_dir.h"

namespace {

class Palette : public EngineTest {
 protected:
  temp_dir dir;
  current_folder here{dir.path()};
};

TEST_F(Palette, BackgroundTakesTheTableColourAndTheScheme) {
  RebuildPalette();
  ASSERT_NE(program_palette(), nullptr);
  memory_canvas canvas(20, 20);
  const RECT r = {0, 0, 10, 10};
  PaintPaletteBackground(canvas.dc, r, 2);  // BG_TABLE
  EXPECT_EQ(canvas.at(5, 5), RGB(64, 128, 64));
  EXPECT_EQ(canvas.at(10, 10), RGB(255, 255, 255));
  EXPECT_EQ(canvas.at(0, 9), RGB(64, 128, 64));

  dir.write("CONFIG/COLOR/dark.COL", "#a\n*b\nbg_box 1,2,3\nBG_BOX\nPROZ_100 300,0,0\nBG_TABLE 0,96,0\nBG_TABLE 0,80,0\n");
  LoadColorScheme("dark");
  PaintPaletteBackground(canvas.dc, r, 2);
  EXPECT_EQ(canvas.at(5, 5), RGB(0, 80, 0));
  PaintPaletteBackground(canvas.dc, r, 75);  // beyond the table: black
  EXPECT_EQ(canvas.at(5, 5), RGB(0, 0, 0));

  PALETTEENTRY entry = {};
  ASSERT_EQ(GetPaletteEntries(program_palette(), 73, 1, &entry), 1u);
  EXPECT_EQ(entry.peRed, 44);
}

// A 4-bit picture with three colours in use: the palette holds those three,
// red, green and blue from the file's blue-green-red entries.
TEST_F(Palette, PicturePalettesComeFromTheColourTable) {
  std::string file(14 + 40 + 3 * 4 + 4 * 2, '\0');
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>(v >> (8 * i));
  };
  file[0] = 'B', file[1] = 'M';
  put32(10, 14 + 40 + 12);
  put32(14, 40);
  put32(18, 3);  // 3 by 2 pixels
  put32(22, 2);
  file[26] = 1;  // planes
  file[28] = 4;  // bits
  put32(46, 3);  // colours used
  const unsigned char table[12] = {10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0};
  for (int i = 0; i < 12; ++i) file[54 + i] = static_cast<char>(table[i]);
  dir.write("p.bmp", file);
  int count = -1;
  HPALETTE palette = CreateDibPalette("p.bmp", &count);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(count, 3);
  PALETTEENTRY entries[4] = {};
  EXPECT_EQ(GetPaletteEntries(palette, 0, 4, entries), 3u);
  EXPECT_EQ(RGB(entries[0].peRed, entries[0].peGreen, entries[0].peBlue), RGB(30, 20, 10));
  EXPECT_EQ(RGB(entries[2].peRed, entries[2].peGreen, entries[2].peBlue), RGB(90, 80, 70));
  DeleteObject(palette);

  put32(46, 300);  // more colours than a palette holds
  dir.write("bad.bmp", file);
  EXPECT_EQ(CreateDibPalette("bad.bmp", &count), nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(CreateDibPalette("missing.bmp", &count), nullptr);
}

}  // namespace
