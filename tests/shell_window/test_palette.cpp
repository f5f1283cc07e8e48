// The program palette's background fills, read back from a memory DC.
#include <windows.h>

#include <gtest/gtest.h>

#include "graphics/color_table.h"
#include "graphics/palette.h"
#include "tests/support/current_folder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// A 24-bit DIB section selected into a memory DC, white to start with.
struct memory_canvas {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  memory_canvas(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old = SelectObject(dc, bitmap);
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~memory_canvas() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  COLORREF at(int x, int y) const { return GetPixel(dc, x, y) & 0xFFFFFF; }
};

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

}  // namespace
