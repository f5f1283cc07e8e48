// Screen class, explanation position, text metrics, layout fields and the
// main frame's rectangle, from the screen size and the settings.
#include <cstring>

#include <gtest/gtest.h>

#include "core/config.h"
#include "shell/screen_metrics.h"
#include "tests/support/engine_fixture.h"

namespace {

// "1abc" measures 28 x 16 with the default font; the NT family.
screen_input input(int cx, int cy, int expl_box_pos = 0, int char_height = 16) {
  // The values are matched to the struct's fields by position, so a field added or moved there
  // shifts them. The 28 is the extent of four characters, from which the character width comes as
  // (28 + 3) / 4 = 7.
  return screen_input{cx, cy, expl_box_pos, 28, char_height, 5};
}

// All members start at zero, so a field the derivation leaves unset compares as 0 instead of a
// random value.
struct derived {
  screen_metrics sm{};
  layout_metrics layout{};
  int rect[4]{};
};

// The frame is derived from the finished metrics, so the two steps cannot change places. The frame
// comes as position and size and is stored as edges, left, top, right and bottom, which is the
// form the expected rectangles use.
derived derive(const screen_input& in) {
  derived d;
  derive_screen_metrics(in, &d.sm, &d.layout);
  const frame_geometry g = derive_main_window(d.sm);
  d.rect[0] = g.x, d.rect[1] = g.y, d.rect[2] = g.x + g.w, d.rect[3] = g.y + g.h;
  return d;
}

TEST(ScreenMetrics, BothSizesMustReachAClassRow) {
  struct row {
    int cx, cy, mode;
  };
  // Rows sit on both sides of a limit: 1280 wide gives class 3 but 1279 only class 2, however high
  // the screen is; 800 x 560 is class 1, while 799 wide or 559 high falls to class 0.
  for (const row& r : {row{1920, 1200, 5}, row{1900, 1199, 4}, row{1600, 1000, 4}, row{1280, 800, 3},
                       row{1279, 1024, 2}, row{960, 600, 2}, row{800, 560, 1}, row{799, 600, 0},
                       row{1024, 559, 0}})
    EXPECT_EQ(derive(input(r.cx, r.cy)).sm.screen_mode, r.mode) << r.cx << "x" << r.cy;
}

TEST(ScreenMetrics, TheTestScreenOf1280x1024) {
  const derived d = derive(input(1280, 1024));
  EXPECT_EQ(d.sm.screen_mode, 3);
  EXPECT_EQ(d.sm.expl_position, 3);
  EXPECT_EQ(d.sm.width_class, 0);
  EXPECT_EQ(d.sm.side_width, 300);
  EXPECT_EQ(d.sm.char_width, 7);
  EXPECT_EQ(d.sm.char_height, 16);
  EXPECT_EQ(d.sm.tall_text, 1);
  EXPECT_EQ(d.sm.font_step, 6);
  EXPECT_EQ(d.sm.pad_x, 4);
  EXPECT_EQ(d.sm.pad_y, 6);
  EXPECT_EQ(d.sm.line_pitch, 19);
  EXPECT_EQ(d.layout.control_line_height, 30);
  EXPECT_EQ(d.layout.hand_margin_x, 2);
  EXPECT_EQ(d.layout.hand_margin_y, 5);
  EXPECT_EQ(d.layout.table_gap_x, 4);
  EXPECT_EQ(d.layout.row_gap_y, 7);
  EXPECT_EQ(d.layout.button_width, 70);
  EXPECT_EQ(d.layout.button_height, 22);
  EXPECT_EQ(d.layout.button_top, 4);
  EXPECT_EQ(d.layout.button_gap, 30);
  EXPECT_EQ(d.rect[0], 2);
  EXPECT_EQ(d.rect[1], 2);
  EXPECT_EQ(d.rect[2], 1280);
  EXPECT_EQ(d.rect[3], 920);
}

TEST(ScreenMetrics, ExplanationPositionByClass) {
  struct row {
    int cx, cy, p, expected;
  };
  // Here p is the requested position and 0 leaves the choice to the screen: 1 at 1024 wide, 3 at
  // 1200. A narrow screen overrides the request, as 3 becomes 1 at 899, while at 900 a request for
  // 2 is kept.
  for (const row& r : {row{799, 600, 3, 1}, row{899, 600, 3, 1}, row{900, 580, 0, 1}, row{900, 580, 2, 2},
                       row{1024, 768, 0, 1}, row{1200, 768, 0, 3}, row{1024, 768, 2, 2},
                       row{1280, 1024, 1, 1}, row{1920, 1200, 0, 3}})
    EXPECT_EQ(derive(input(r.cx, r.cy, r.p)).sm.expl_position, r.expected)
        << r.cx << "x" << r.cy << " p" << r.p;
}

TEST(ScreenMetrics, MainFrameRectangles) {
  struct row {
    int cx, cy, p, h;
    int rect[4];
  };
  // Where a row's note names no other amount, the bottom edge lies 40 above the screen's: 768 - 40
  // = 728, 1200 - 40 = 1160. The cap of 1080 is applied before that, hence 1040 at a height of
  // 1199.
  const row rows[] = {
      {1024, 768, 0, 16, {2, 2, 1022, 728}},   // class 2, narrow: W less twice X
      {1024, 640, 0, 16, {0, 0, 1024, 636}},   // class 2 below 700: at (0, 0), -4
      {1600, 900, 1, 16, {2, 2, 1278, 860}},   // narrow on a wide screen: exactly R wide
      {1280, 800, 0, 20, {2, 2, 1280, 770}},   // class 3 below 900: -30
      {1920, 1200, 1, 16, {2, 2, 1918, 1160}}, // class 5 narrow
      {1920, 1200, 0, 16, {2, 2, 1920, 1160}}, // class 5: min(cx, R + side)
      {1900, 1199, 0, 16, {2, 2, 1900, 1040}}, // class 4: R + side beyond cx, cap 1080
      {800, 600, 0, 16, {0, 2, 800, 570}},     // class 1: X 0, -30
      {640, 480, 0, 16, {0, 2, 640, 460}},     // class 0: -20
  };
  for (const row& r : rows) {
    const derived d = derive(input(r.cx, r.cy, r.p, r.h));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d.rect[i], r.rect[i]) << r.cx << "x" << r.cy << " value " << i;
  }
}

TEST(ScreenMetrics, TallCharactersLowerTheControlLine) {
  struct row {
    int cx, cy, control;
  };
  // With characters 20 high, 2h - 2 is 38, which only 1280 x 1024 gets here; the lower screens
  // take 4 off, and 960 x 600 takes 6 off.
  for (const row& r : {row{960, 600, 32}, row{1024, 768, 34}, row{1280, 800, 34}, row{1280, 1024, 38}})
    EXPECT_EQ(derive(input(r.cx, r.cy, 0, 20)).layout.control_line_height, r.control) << r.cx << "x" << r.cy;
  // Small characters keep 2h - 2 on small screens.
  EXPECT_EQ(derive(input(960, 600, 0, 16)).layout.control_line_height, 30);
}

TEST(ScreenMetrics, GapsByClassAndHeight) {
  struct row {
    int cx, cy, p, h, margin_x, margin_y, gap_x, row_y;
  };
  // The position matters as much as the size: 1600 x 1000 has a side margin of 6 with position 1,
  // but only 2 when the choice is left open and the side column takes its share. At 800 wide only
  // the row gap gives way, from 5 to 4 on a lower screen and to 3 with taller characters.
  const row rows[] = {
      {640, 480, 0, 16, 2, 2, 4, 4},     {800, 600, 0, 16, 3, 3, 5, 5},
      {800, 570, 0, 16, 3, 3, 5, 4},     {800, 600, 0, 20, 3, 3, 5, 3},
      {1024, 768, 0, 16, 4, 4, 6, 6},    {1200, 650, 0, 16, 1, 3, 4, 5},
      {1200, 600, 0, 20, 1, 1, 4, 3},    {1280, 1024, 1, 16, 5, 5, 7, 7},
      {1280, 900, 0, 20, 2, 4, 4, 5},    {1280, 800, 0, 20, 2, 2, 4, 4},
      {1280, 800, 0, 16, 2, 3, 4, 5},    {1600, 1000, 1, 16, 6, 5, 8, 7},
      {1920, 1200, 0, 16, 2, 5, 4, 7},   {1600, 1000, 0, 16, 2, 5, 4, 7},
  };
  for (const row& r : rows) {
    const derived d = derive(input(r.cx, r.cy, r.p, r.h));
    EXPECT_EQ(d.layout.hand_margin_x, r.margin_x) << r.cx << "x" << r.cy;
    EXPECT_EQ(d.layout.hand_margin_y, r.margin_y) << r.cx << "x" << r.cy;
    EXPECT_EQ(d.layout.table_gap_x, r.gap_x) << r.cx << "x" << r.cy;
    EXPECT_EQ(d.layout.row_gap_y, r.row_y) << r.cx << "x" << r.cy;
  }
}

TEST(ScreenMetrics, TextMetricsFollowTheFamilyAndHeight) {
  screen_input in = input(1024, 768);
  // The height of 768 would be enough for tall text, so the 0 here comes from the family alone; in
  // family 5 the limit lies between 700 and 701.
  in.family = 3;
  EXPECT_EQ(derive(in).sm.tall_text, 0);
  EXPECT_EQ(derive(input(1024, 700)).sm.tall_text, 0);
  EXPECT_EQ(derive(input(1024, 701)).sm.tall_text, 1);
  // Only the first element names its type, and the braces after it are converted to it. The step
  // falls by 2 just below 1000, 900 and 800.
  for (auto [cy, step] : {std::pair{1000, 6}, {999, 4}, {900, 4}, {899, 2}, {800, 2}, {799, 0}})
    EXPECT_EQ(derive(input(1280, cy)).sm.font_step, step) << cy;
  in = input(1280, 1024);
  // The division rounds up: 32 / 4 = 8, where 28 gave 31 / 4 = 7.
  in.extent_cx = 29;  // (29 + 3) / 4
  EXPECT_EQ(derive(in).sm.char_width, 8);
}

// These tests write the settings and the global metrics, so they run on the engine fixture instead
// of as plain tests.
class ScreenSettings : public EngineTest {};

TEST_F(ScreenSettings, ConfiguredSizeWinsAndTheViewLayoutIsACopy) {
  set_screen_cx(1024);
  set_screen_cy(768);
  g_layout.play_body[10] = 77;  // a field of the play-window layout survives
  // The 1920 x 1200 passed in is the real screen and would give class 5; the configured 1024 x 768
  // makes it class 2.
  apply_screen_metrics(screen_input_from_settings(1920, 1200, 28, 16));
  EXPECT_EQ(g_screen.screen_mode, 2);
  EXPECT_EQ(g_screen.expl_position, 1);
  EXPECT_EQ(g_screen.side_width, 315);
  EXPECT_EQ(g_layout.table_gap_x, 6);
  EXPECT_EQ(g_layout.play_body[10], 77);
  // The comparison covers the whole struct, so the view's copy must include the play window's
  // fields as well, here the 77 set before.
  EXPECT_EQ(std::memcmp(&g_layout, &g_view_layout, sizeof g_layout), 0);
  store_main_rect(derive_main_window(g_screen));
  EXPECT_LE(g_screen.main_rect[2] - g_screen.main_rect[0], 1024);
  EXPECT_EQ(g_screen.main_rect[2], 1022);

  // Zero means that no size is configured, so the real screen counts again.
  set_screen_cx(0);
  set_screen_cy(0);
  apply_screen_metrics(screen_input_from_settings(1920, 1200, 28, 16));
  EXPECT_EQ(g_screen.screen_mode, 5);
}

}  // namespace
