// The fonts by kind: created once, kinds out of range as kind 0, and the
// description reaching the font object.
#include <windows.h>

#include <cstring>

#include <gtest/gtest.h>

#include "core/types.h"
#include "graphics/graphics_services.h"
#include "shell/screen_metrics.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/memory_canvas.h"

namespace {

class Fonts : public EngineTest {};

TEST_F(Fonts, KindsAreCachedAndOutOfRangeIsKindZero) {
  HFONT zero = GetFont(0);
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(GetFont(0), zero);
  EXPECT_EQ(GetFont(28), zero);
  EXPECT_EQ(GetFont(-1), zero);
  HFONT a = GetFont(22), b = GetFont(23);
  EXPECT_NE(a, b) << "two objects of one description";

  LOGFONTA lf = {};
  ASSERT_EQ(GetObjectA(GetFont(10), sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  EXPECT_EQ(lf.lfHeight, -15);
  EXPECT_EQ(lf.lfWeight, 700);
  ASSERT_EQ(GetObjectA(GetFont(24), sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
  EXPECT_TRUE(lf.lfItalic);
  EXPECT_EQ(lf.lfPitchAndFamily & 3, FIXED_PITCH);
}

TEST_F(Fonts, SelectionsHappenOnlyWhenTheyDiffer) {
  HDC dc = CreateCompatibleDC(nullptr);
  SetTextColor(dc, RGB(1, 2, 3));
  SetTextColorForType(dc, 3, 3);
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  SetTextColorForType(dc, 9, 0);
  EXPECT_EQ(GetTextColor(dc), 0u);
  SetTextColorForType(dc, 1, 0);
  EXPECT_EQ(GetTextColor(dc), 0x020000C0u);

  HGDIOBJ before = GetCurrentObject(dc, OBJ_FONT);
  SelectTextFont(dc, 10, 10);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), before);
  SelectTextFont(dc, 10, 255);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetFont(10));
  SelectTextFont(dc, 0, 10);  // English: the stock system font
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  SelectTextFont(dc, 3, 255);  // no extra line spacing: kind 3 is kind 0
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  DeleteDC(dc);
}

// Red, grey and untouched pixels of a symbol drawn into a white DIB.
TEST_F(Fonts, SuitSymbolsShowInTheirColourWithinTheirWidth) {
  memory_canvas canvas(80, 40);
  HDC dc = canvas.dc;
  auto clear = [&] { canvas.clear(RGB(255, 255, 255)); };
  auto count = [&](COLORREF colour, int from, int to) { return canvas.count(colour, from, to); };
  clear();
  SetTextColor(dc, RGB(1, 2, 3));
  HGDIOBJ font_before = GetCurrentObject(dc, OBJ_FONT);
  const int x = 20;
  int width = DrawSuitSymbol(dc, 2, x, 5, 0, 0, false, 0, true);  // measure only
  EXPECT_GT(width, 0);
  EXPECT_EQ(count(RGB(255, 255, 255), 0, 80), 80 * 40);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font_before);

  EXPECT_EQ(DrawSuitSymbol(dc, 2, x, 5, 0, 0, false, 0, false), width);
  EXPECT_GT(count(RGB(192, 0, 0), x, x + width), 0);
  EXPECT_EQ(count(RGB(192, 0, 0), 0, x) + count(RGB(192, 0, 0), x + width, 80), 0);
  EXPECT_EQ(GetTextColor(dc), 0u) << "the caller's code 0 is set back";

  clear();
  DrawSuitSymbol(dc, 2, x, 5, 0, 0, true, 0, false);
  EXPECT_GT(count(RGB(128, 128, 128), x, x + width), 0);
  EXPECT_EQ(count(RGB(192, 0, 0), 0, 80), 0);
}

TEST_F(Fonts, FormattedLinesPlaceColourAndRestore) {
  memory_canvas canvas(200, 30);
  HDC dc = canvas.dc;
  SetBkMode(dc, TRANSPARENT);
  SelectTextFont(dc, 10, 255);
  SetTextColor(dc, 0);

  const int end = DrawFormattedText(dc, 3, "\\cRred \\sH", 10, 0, 0, 200, 2);
  SIZE red = {};
  GetTextExtentPoint32A(dc, "red ", 4, &red);
  const int total = red.cx + DrawSuitSymbol(dc, 2, 0, 0, 10, 0, false, 0, true);
  const int start = (200 - total) / 2;
  EXPECT_EQ(end, start + total);
  int red_pixels = 0, left_of_start = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 200; ++x) {
      COLORREF c = GetPixel(dc, x, y) & 0xFFFFFF;
      if (c == RGB(192, 0, 0)) ++red_pixels;
      if (c != RGB(255, 255, 255) && x < start) ++left_of_start;
    }
  EXPECT_GT(red_pixels, 0);
  EXPECT_EQ(left_of_start, 0);
  EXPECT_EQ(GetTextColor(dc), 0u);

  struct row {
    int alignment;
    const char* text;
    int expected;
  } rows[] = {{1, "", 10}, {2, "", 200}, {3, "", 105}, {1, "\\", 10}, {1, "\\c", 10}, {1, "\\x", 10}};
  for (const row& r : rows) EXPECT_EQ(DrawFormattedText(dc, r.alignment, r.text, 10, 0, 10, 200, 2), r.expected);
  SIZE ab = {};
  GetTextExtentPoint32A(dc, "ab", 2, &ab);
  EXPECT_EQ(DrawFormattedText(dc, 1, "ab\\c", 10, 0, 10, 200, 2), 10 + ab.cx);
}

// Calls on screen mode 2 with narrow text and no extra line spacing: the
// level digit, the strain after it, the mark, and the caller's colours back.
TEST_F(Fonts, CallsPlaceLevelStrainAndMark) {
  const screen_metrics saved = g_screen;
  g_screen.screen_mode = 2;
  g_screen.expl_position = 2;
  g_screen.char_width = 8;
  g_screen.font_step = 0;
  memory_canvas canvas(120, 30);
  HDC dc = canvas.dc;
  auto clear = [&] { canvas.clear(RGB(255, 255, 255)); };
  auto count = [&](COLORREF colour, int from, int to) { return canvas.count(colour, from, to); };
  SetBkMode(dc, TRANSPARENT);
  SelectTextFont(dc, 0, 255);
  SetTextColor(dc, 0);
  const int x = 10;

  clear();
  const int width = DrawCall(dc, 20, x, 2, 0, 0, 'B');  // 1 notrump
  EXPECT_EQ(count(RGB(0, 0, 128), 0, x + 12), 0);
  EXPECT_GT(count(RGB(0, 0, 128), x + 12, 120), 0);
  EXPECT_GT(count(RGB(0, 0, 0), x + 2, x + 12), 0) << "the level digit";
  EXPECT_EQ(count(RGB(0, 0, 0), 0, x + 2), 0);
  EXPECT_EQ(GetTextColor(dc), 0u);
  EXPECT_GT(width, 12);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));

  // A pass in the large capital style and in the small style, and a point
  // announcement: texts, so no strain colour and nothing left of x.
  for (char style : {'L', ' '}) {
    clear();
    EXPECT_GT(DrawCall(dc, CALL_PASS, x, 2, 0, 0, style), 0);
    EXPECT_EQ(count(RGB(0, 0, 128), 0, 120), 0);
    EXPECT_EQ(count(RGB(0, 0, 0), 0, x), 0);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT)) << style;
  }
  clear();
  EXPECT_GT(DrawCall(dc, 204, x, 2, 0, 0, 'B'), 0);

  // A heart bid with the boxed mark: the heart red, the text colour as it
  // was, the background blue.
  clear();
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(255, 255, 255));
  EXPECT_GT(DrawCall(dc, 0x12, x, 2, 0, 0, 'a'), 0);
  EXPECT_GT(count(RGB(192, 0, 0), x, 120), 0);
  EXPECT_GT(count(RGB(0, 0, 255), x, 120), 0);
  EXPECT_EQ(GetTextColor(dc), 0u);
  EXPECT_EQ(GetBkColor(dc), RGB(0, 0, 255));

  g_screen = saved;
}

}  // namespace
