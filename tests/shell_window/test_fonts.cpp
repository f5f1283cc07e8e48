// The fonts by kind: created once, kinds out of range as kind 0, and the
// description reaching the font object.
#include <windows.h>

#include <cstring>

#include <gtest/gtest.h>

#include "graphics/graphics_services.h"
#include "tests/support/engine_fixture.h"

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

}  // namespace
