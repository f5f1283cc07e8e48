// The renderer's GDI side in a 24-bit memory device context: box fills and
// outlines by their pixels, the caller's pen back after a box, and a long
// line wrapped inside its right edge.
#include <windows.h>

#include <cstring>

#include <gtest/gtest.h>

#include "shell/screen_metrics.h"
#include "shell/text_window.h"
#include "tests/support/engine_fixture.h"

namespace {

class RichText : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_screen.char_width = 8;
    g_screen.char_height = 19;
    g_screen.screen_mode = 1;  // the line height is the character height: 19
    g_screen.width_class = 0;
    screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 400;
    bi.bmiHeader.biHeight = -100;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, nullptr, nullptr, 0);
    old_bitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, 400, 100};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    caller_pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    SelectObject(dc, caller_pen);
    set_rich_text_target(0, 0, 0, nullptr);
  }
  void TearDown() override {
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    DeleteObject(caller_pen);
    reset_screen_metrics_for_test();
    EngineTest::TearDown();
  }
  COLORREF at(int x, int y) const { return GetPixel(dc, x, y); }
  HDC screen = nullptr, dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old_bitmap = nullptr;
  HPEN caller_pen = nullptr;
};

TEST_F(RichText, OutlinedBoxFilledWithItsTableColour) {
  const COLORREF untouched = at(160, 5);
  int tenths = 0;
  EXPECT_EQ(draw_rich_text(dc, 0, 0, "\\r{w200h15a1}", true, &tenths), 13);
  EXPECT_EQ(at(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(at(159, 27), RGB(0, 0, 0));
  EXPECT_EQ(at(5, 5), RGB(192, 255, 192));
  EXPECT_EQ(at(160, 5), untouched);
  EXPECT_EQ(at(5, 28), untouched);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), caller_pen);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(HOLLOW_BRUSH));
}

TEST_F(RichText, FinalBSwitchesTheOutlineOff) {
  int tenths = 0;
  draw_rich_text(dc, 0, 0, "\\r{w200h15a1b}", true, &tenths);
  EXPECT_EQ(at(0, 0), RGB(192, 255, 192));
  EXPECT_EQ(at(159, 27), RGB(192, 255, 192));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), caller_pen);
}

// A line too wide for the column is drawn in rows that end at a blank, each
// inside the right edge; its rows are counted; a line that fits is drawn
// whole, as without an edge.
TEST_F(RichText, ALongLineWrapsInsideTheRightEdge) {
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  const char* text = "Welcome! These first steps show how a lesson runs: texts and quizzes.";
  const int right = 200;
  int tenths = 0;
  const int first = draw_rich_text(dc, 0, 0, text, true, &tenths, right);
  ASSERT_GT(first, 0);
  ASSERT_LT(first, static_cast<int>(std::strlen(text)));
  EXPECT_EQ(text[first - 1], ' ');
  EXPECT_EQ(tenths, 10);
  const COLORREF gray = at(399, 99);
  for (int y = 0; y < 19; ++y)
    for (int x = right; x < 400; ++x) ASSERT_EQ(at(x, y), gray) << x << "," << y;
  EXPECT_GE(count_rich_text_rows(dc, 0, text, true, right), 2);
  EXPECT_EQ(count_rich_text_rows(dc, 0, text, true, 0), 1);
  EXPECT_EQ(draw_rich_text(dc, 0, 40, "Short.\nNext", true, &tenths, right), 7);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), caller_pen);
}

}  // namespace
