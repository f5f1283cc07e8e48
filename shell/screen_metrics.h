// Screen metrics and the main window's geometry: the screen class, the place
// of the explanation window, text metrics and paddings, the first fields of
// the play-window layout and the main frame's rectangle. Computed once per
// run before any window exists; read by every window afterwards.
#pragma once

#include <cstddef>
#include <cstdint>

struct screen_metrics {
  int32_t screen_mode;    // screen class 0-5
  int32_t expl_position;  // 1 narrow arrangement, 2 or 3
  int32_t width_class;    // 0-2 by the screen width
  int32_t side_width;     // the side column beside the table, pixels
  int32_t screen_cx, screen_cy;
  int32_t main_rect[4];   // left, top, right, bottom of the main frame
  int32_t char_width, char_height;
  int32_t tall_text;      // 0 or 1
  int32_t font_step;      // 0, 2, 4 or 6
  int32_t pad_x, pad_y;
  int32_t line_pitch;
};

// 98 values read by position by the play window and its layout; the fields
// filled here are named, the play-window layout fills the rest.
struct layout_metrics {
  int32_t control_line_height;  // value 1
  int32_t play_head[5];         // values 2-6: play-window layout
  int32_t hand_margin_x;        // value 7
  int32_t hand_margin_y;        // value 8
  int32_t table_gap_x;          // value 9
  int32_t row_gap_y;            // value 10
  int32_t play_body[84];        // values 11-94: play-window layout
  int32_t button_width;         // value 95
  int32_t button_height;        // value 96
  int32_t button_top;           // value 97
  int32_t button_gap;           // value 98
};
inline constexpr int LAYOUT_VALUES = 98;
static_assert(sizeof(layout_metrics) == LAYOUT_VALUES * sizeof(int32_t));
// Value positions count from 1.
static_assert(offsetof(layout_metrics, hand_margin_x) == 6 * sizeof(int32_t));
static_assert(offsetof(layout_metrics, row_gap_y) == 9 * sizeof(int32_t));
static_assert(offsetof(layout_metrics, button_width) == 94 * sizeof(int32_t));
static_assert(offsetof(layout_metrics, button_gap) == 97 * sizeof(int32_t));

// What the screen and the settings give: the screen size in use (configured
// or measured), screen.expl_box_pos, the extent of "1abc" in the default
// font, and the Windows-family code.
struct screen_input {
  int32_t cx, cy;
  int32_t expl_box_pos;
  int32_t extent_cx, extent_cy;
  int32_t family;
};

// The frame's creation rectangle.
struct frame_geometry {
  int32_t x, y, w, h;
};

// Fills every field of the metrics but main_rect, and the named fields of
// the layout (the others are left as they are).
void derive_screen_metrics(const screen_input& in, screen_metrics* sm, layout_metrics* layout);
frame_geometry derive_main_window(const screen_metrics& sm);

// The process-wide records: the main layout and the view layout.
extern screen_metrics g_screen;
extern layout_metrics g_layout;
extern layout_metrics g_view_layout;

// The configured size or, where it is 0, the given system size.
screen_input screen_input_from_settings(int32_t system_cx, int32_t system_cy, int32_t extent_cx,
                                        int32_t extent_cy);
// Derives the process-wide records and copies the main layout over the view
// layout.
void apply_screen_metrics(const screen_input& in);
// main_rect from the frame's geometry.
void store_main_rect(const frame_geometry& g);

void reset_screen_metrics_for_test();
