// Screen class, explanation position, text metrics, paddings, the first
// layout fields and the main frame's geometry, from the screen size and the
// settings.
#include "shell/screen_metrics.h"

#include <algorithm>
#include <cstring>

#include "core/config.h"
#include "core/timing.h"

// Turns the screen size, the text extent and the settings into the numbers the windows are laid
// out by. derive_screen_metrics picks a screen mode from 0 to 5 and an explanation position, and
// works out the other values with their help. derive_main_window goes on from those metrics to the
// main frame's rectangle. The derive functions write only to what they are given;
// apply_screen_metrics and store_main_rect fill the shared records.
screen_metrics g_screen;
layout_metrics g_layout;
layout_metrics g_view_layout;

namespace {

struct class_row {
  int32_t mode, min_cx, min_cy;
};
// The first row that both sizes reach.
constexpr class_row CLASS_ROWS[] = {
    {5, 1900, 1200}, {4, 1600, 1000}, {3, 1280, 800}, {2, 960, 600}, {1, 800, 560}};

int32_t screen_class(int32_t cx, int32_t cy) {
  // Needs the rows from largest to smallest. 1920 by 1080 is wide enough for mode 5 but not 1200
  // high, so it gets mode 4; a screen below the last row gets 0.
  for (const class_row& r : CLASS_ROWS)
    if (cx >= r.min_cx && cy >= r.min_cy) return r.mode;
  return 0;
}

// p is the setting, with 0 for no choice. In mode 2 without a choice a width of 1280 gives 3 and
// 1024 gives 1; mode 0 ignores the setting.
int32_t explanation_position(int32_t m, int32_t cx, int32_t p) {
  switch (m) {
    case 0: return 1;
    case 1: return (cx < 900 || p == 0) ? 1 : p;
    case 2: return p != 0 ? p : (cx >= 1200 ? 3 : 1);
    default: return p != 0 ? p : 3;
  }
}

struct class_gaps {
  int32_t hand_margin_y, table_gap_x, row_gap_y;
};

class_gaps gaps_for(int32_t m, int32_t p, int32_t h, int32_t cy) {
  const bool narrow = p == 1;
  switch (m) {
    case 0:
      return {2, 4, 4};
    case 1: {
      int32_t row = cy <= 580 ? 4 : 5;
      // Replaces either value above: tall characters leave less height for the gaps.
      if (h >= 20) row = 3;
      return {3, narrow ? 5 : 4, row};
    }
    case 2: {
      const int32_t gap = narrow ? 6 : 4;
      if (cy > 700) return {4, gap, 6};
      if (cy > 600) return {3, gap, 5};
      return {1, gap, h >= 20 ? 3 : 4};
    }
    case 3: {
      const int32_t gap = narrow ? 7 : 4;
      if (cy > 900) return {5, gap, 7};
      if (cy > 800) return {4, gap, h >= 20 ? 5 : 6};
      return {h >= 20 ? 2 : 3, gap, h >= 20 ? 4 : 5};
    }
    default:
      return {cy > 920 ? 5 : 4, narrow ? m + 4 : 4, 7};
  }
}

}  // namespace

void derive_screen_metrics(const screen_input& in, screen_metrics* sm, layout_metrics* layout) {
  const int32_t cx = in.cx, cy = in.cy;
  const int32_t m = screen_class(cx, cy);
  const int32_t p = explanation_position(m, cx, in.expl_box_pos);
  sm->screen_mode = m;
  sm->expl_position = p;
  sm->screen_cx = cx;
  sm->screen_cy = cy;
  sm->width_class = cx >= 1500 ? 2 : (cx >= 1320 ? 1 : 0);
  static constexpr int32_t NARROW_SIDE[3] = {315, 355, 395}, WIDE_SIDE[3] = {300, 340, 380};
  sm->side_width = p == 1 ? NARROW_SIDE[sm->width_class] : WIDE_SIDE[sm->width_class];

  const int32_t h = in.extent_cy;
  sm->char_height = h;
  // A quarter of the extent, rounded up: 28 gives 7 and 29 gives 8.
  sm->char_width = (in.extent_cx + 3) / 4;
  sm->tall_text = ((in.family == 4 || in.family == 5) && cy > 700) ? 1 : 0;
  sm->font_step = cy > 999 ? 6 : (cy > 899 ? 4 : (cy > 799 ? 2 : 0));
  sm->pad_x = 4;
  sm->pad_y = m + 3;
  sm->line_pitch = h + m;

  int32_t control = 2 * h - 2;
  // Low screens with tall characters get a flatter control line: for h = 20 it is 38, but 34 at a
  // height of 768 and 32 at 600.
  if (cy <= 800 && h >= 20) control = cy <= 600 ? 2 * h - 8 : 2 * h - 6;
  layout->control_line_height = control;
  layout->hand_margin_x = p == 1 ? m + 2 : (m > 2 ? 2 : 1);
  const class_gaps g = gaps_for(m, p, h, cy);
  layout->hand_margin_y = g.hand_margin_y;
  layout->table_gap_x = g.table_gap_x;
  layout->row_gap_y = g.row_gap_y;
  layout->button_width = 10 * sm->char_width;
  layout->button_height = h + 6;
  // Centres the button in the control line: h = 20 with a line of 38 gives (38 - 26) / 2 = 6.
  layout->button_top = (control - layout->button_height) / 2;  // C++ division truncates toward zero
  layout->button_gap = 30;
}

// For 1920 by 1080 with position 3 the mode is 4, the reference 1600 and the side width 380. The
// full width is min(1920, 1980) = 1920, so the frame starts at 2, 2 and measures 1918 by 1038.
frame_geometry derive_main_window(const screen_metrics& sm) {
  const int32_t m = sm.screen_mode, p = sm.expl_position;
  const int32_t cx = sm.screen_cx, cy = sm.screen_cy;
  const bool small = m == 2 && cy < 700;
  frame_geometry g;
  g.y = small ? 0 : 2;
  g.x = m < 2 ? 0 : g.y;

  int32_t reference = 1280, cap = 960;
  if (m == 4) reference = 1600, cap = 1080;
  if (m == 5) reference = 1920, cap = 1200;

  int32_t full;
  if (cx <= reference) full = cx;
  else if (p == 1) full = reference;
  else full = std::min(cx, reference + sm.side_width);
  // In position 1 the margin is taken off on both sides from mode 2 on, otherwise only on the
  // left.
  g.w = (m > 1 && p == 1) ? full - 2 * g.x : full - g.x;

  int32_t adjust;
  if (m == 3 && cy < 900) adjust = -30;
  else if (m >= 3) adjust = -40;
  else if (small) adjust = -4;
  else adjust = m == 0 ? -20 : (m == 1 ? -30 : -40);
  g.h = std::min(cy, cap) - g.y + adjust;
  return g;
}

screen_input screen_input_from_settings(int32_t system_cx, int32_t system_cy, int32_t extent_cx,
                                        int32_t extent_cy) {
  screen_input in;
  // A setting of 0 stands for the system's size; width and height are decided separately.
  in.cx = get_screen_cx() != 0 ? get_screen_cx() : system_cx;
  in.cy = get_screen_cy() != 0 ? get_screen_cy() : system_cy;
  in.expl_box_pos = get_expl_box_pos();
  in.extent_cx = extent_cx;
  in.extent_cy = extent_cy;
  in.family = windows_family;
  return in;
}

void apply_screen_metrics(const screen_input& in) {
  derive_screen_metrics(in, &g_screen, &g_layout);
  // The view layout starts as an exact copy, so each call also overwrites whatever had been
  // changed in it.
  std::memcpy(&g_view_layout, &g_layout, sizeof g_view_layout);
}

// Stores edges, not sizes: the third and fourth values are right and bottom.
void store_main_rect(const frame_geometry& g) {
  g_screen.main_rect[0] = g.x;
  g_screen.main_rect[1] = g.y;
  g_screen.main_rect[2] = g.x + g.w;
  g_screen.main_rect[3] = g.y + g.h;
}

void reset_screen_metrics_for_test() {
  g_screen = screen_metrics{};
  g_layout = layout_metrics{};
  g_view_layout = layout_metrics{};
}
