// The play layout's derived fields: see play_layout.h.
#include "shell/play_layout.h"

#include <algorithm>
#include <cstdio>

// Holds the shared card metrics and derives the play window's rectangles and spacings from the
// screen, the card sizes and the fields already set in the layout. Each step feeds the next: the
// box size gives the four corner boxes, the boxes and the table bound the steps between cards, and
// all of them place the names. The button row depends on the client width alone. Nothing is drawn
// here; the results go into the layout and, if wanted, into trace lines.
card_metrics hand_card_metrics;
card_metrics small_card_metrics;
card_metrics fixed_card_metrics;

namespace {

void set_rect(int32_t* r, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  r[0] = left, r[1] = top, r[2] = right, r[3] = bottom;
}

enum { LEFT, TOP, RIGHT, BOTTOM };
enum { BOX_GAME, BOX_DEALER, BOX_CONTRACT, BOX_RESULT };
// Rows of name_rects, clockwise from the top.
enum { POS_TOP, POS_RIGHT, POS_BOTTOM, POS_LEFT };

}  // namespace

// Every division below is C++ integer division, which truncates toward zero
// as the layout wants, negative values included.
void compute_play_layout_from(const screen_metrics& sm, const card_metrics& c, const layout_start& start,
                              const play_layout_env& env, layout_metrics* layout, play_layout_trace* trace) {
  // The hand margins, the table and row gaps and the control line's height are read from the
  // layout too, so they must be filled in before the call.
  layout_metrics& P = *layout;
  const int32_t s = sm.screen_mode, cw = sm.char_width, fh = sm.char_height;
  const int32_t CW = P.client_rect[RIGHT], CB = P.client_rect[BOTTOM];
  const bool narrow = sm.expl_position == 1;

  // Taken afresh on each run because the code below changes all three; working on the old results
  // would let them drift from call to call.
  P.box_line_unit = start.box_line_unit;
  P.name_line_step = start.name_line_step;
  P.button_width = start.button_width;
  // A card lower than four line steps takes one pixel off both parts. With 5 and 16 the limit is
  // 84, so a height of 80 gives 4 and 15.
  if (c.max_height < 4 * (P.box_line_unit + P.name_line_step)) {
    --P.box_line_unit;
    --P.name_line_step;
  }
  P.name_lower_margin = P.box_line_unit - (s == 0 ? 1 : 0);

  // Narrow characters get one more column except in mode 0: width 8 in mode 2 gives 96 + 2 + 8 =
  // 106, width 10 gives 122.
  P.box_width = 12 * cw + 2 + (cw < 10 && s > 0 ? cw : 0);
  P.box_height = 3 * fh + 2 * P.box_line_unit;

  const int32_t fx = P.hand_margin_x, fy = P.hand_margin_y, bw = P.box_width, bh = P.box_height;
  const int32_t yb = CB - fy - P.control_line_height;
  set_rect(P.box_rects[BOX_GAME], fx, fy, fx + bw, fy + bh);
  set_rect(P.box_rects[BOX_DEALER], CW - fx - bw, fy, CW - fx, fy + bh);
  set_rect(P.box_rects[BOX_CONTRACT], fx, yb - bh, fx + bw, yb);
  set_rect(P.box_rects[BOX_RESULT], CW - fx - bw, yb - bh, CW - fx, yb);
  const int32_t* game = P.box_rects[BOX_GAME];
  const int32_t* contract = P.box_rects[BOX_CONTRACT];
  const int32_t* result = P.box_rects[BOX_RESULT];

  int32_t* table = P.table_rect;
  const int32_t tw = 3 * c.max_width + 4 * P.table_gap_x;
  // The right edge is built from the left one, so rounding moves the table but never changes its
  // width: 801 and 301 give 400 - 150 = 250 and 551.
  table[LEFT] = CW / 2 - tw / 2;
  table[RIGHT] = table[LEFT] + tw;
  table[TOP] = fy + c.max_height + P.row_gap_y + P.name_extra_y;
  table[BOTTOM] = table[TOP] + 3 * P.row_gap_y + 2 * c.max_height;
  // Added to both edges, so the table moves down and keeps its height.
  const int32_t shift = P.arc_hands ? c.rise : P.name_line_step / 2;
  table[TOP] += shift;
  table[BOTTOM] += shift;

  P.ns_suit_gap = s + 1 + (s >= 4 ? s : 0) - (narrow ? 0 : 1);
  const bool style_c = env.cards_pref == 'C';
  // Shares out the room between the two lower boxes. With 590 pixels, mode 2, a gap of 2, cards 70
  // wide and 72 at most, 590 - 10 - 140 - 144 = 296 remains; 296 / 9 = 32, and 32 - 2 + 4 = 34
  // when not narrow.
  int32_t ns = (result[LEFT] - contract[RIGHT]) - 5 * P.ns_suit_gap - 2 * c.width - 2 * c.max_width;
  if (style_c) ns += 2 * (c.max_width - c.width);
  ns = ns / 9 - s + (narrow ? 0 : 4);
  // Too narrow a window would overlap the cards backwards: a step of 1 at least.
  P.ns_card_step = std::max<int32_t>(1, std::min(ns, c.width - 1));
  int32_t ew = (table[LEFT] - fx) - 2 * P.table_gap_x - P.name_extra_x - c.max_width;
  if (style_c) ew += c.max_width / 2;
  ew = ew / 5 - s + (narrow ? 0 : 2);
  // The ceiling is the full card width here, while North and South stop one pixel short of it.
  P.ew_card_step = std::max<int32_t>(1, std::min(ew, c.width));
  // Three gaps share the table's height less one card: row gap 10, maximum 100 and card 96 give
  // 134 / 3 = 44, or 43 on a large screen.
  P.ew_suit_gap = (3 * P.row_gap_y + 2 * c.max_height - c.height) / 3 - (P.large_screen ? 1 : 0);

  const int32_t nh = P.name_line_step + P.name_lower_margin;
  int32_t* top = P.name_rects[POS_TOP];
  top[LEFT] = game[LEFT] + cw / 2;
  top[RIGHT] = game[RIGHT];
  // With arced hands the name box reaches nh up and down from a line two pixels below the middle
  // between game box and table.
  top[TOP] = P.arc_hands ? (game[BOTTOM] + table[TOP]) / 2 + 2 - nh : game[BOTTOM] + 2;
  top[BOTTOM] = top[TOP] + 2 * nh;
  int32_t* bottom = P.name_rects[POS_BOTTOM];
  bottom[LEFT] = result[LEFT];
  bottom[RIGHT] = result[RIGHT] - cw / 2;
  bottom[BOTTOM] = P.arc_hands ? (result[TOP] + table[BOTTOM]) / 2 - 2 + nh : result[TOP] - 2;
  bottom[TOP] = bottom[BOTTOM] - 2 * nh;
  int32_t* right = P.name_rects[POS_RIGHT];
  int32_t* left = P.name_rects[POS_LEFT];
  if (P.large_screen && P.arc_hands) {
    const int32_t step = s >= 3 ? P.ew_card_step : 0;
    right[BOTTOM] = table[TOP] - 1;
    right[TOP] = right[BOTTOM] - P.name_extra_y;
    right[LEFT] = table[RIGHT] + env.cx_frame + P.table_gap_x + P.name_extra_x + step;
    right[RIGHT] = right[LEFT] + 30 * cw;
    left[TOP] = right[TOP];
    left[BOTTOM] = right[BOTTOM];
    left[LEFT] = fx + env.cx_frame + step;
    left[RIGHT] = left[LEFT] + 30 * cw;
  } else {
    set_rect(right, result[LEFT], table[TOP] - 1 - 2 * nh, result[RIGHT] - cw / 2, table[TOP] - 1);
    set_rect(left, game[LEFT] + cw / 2, table[BOTTOM] + 3, game[RIGHT], table[BOTTOM] + 3 + 2 * nh);
  }

  const int32_t width = CW - P.client_rect[LEFT];
  // Buttons grow only if eight of the wider ones stay below the width. Width 1000, button 100 and
  // mode 2 give 960, so they become 120; the rest of 160 then makes a gap of 19.
  if (8 * (P.button_width + 10 * s) < width) P.button_width += 10 * s;
  const int32_t rest = width - 7 * P.button_width;
  // Seven buttons leave eight gaps. Fewer than 8 spare pixels would make the formula negative, so
  // the gap is then 0.
  P.button_gap = rest >= 8 ? rest / 8 - 1 : 0;

  if (!trace) return;
  const int32_t* w = P.window_rect;
  const int32_t* cr = P.client_rect;
  const int32_t* m = sm.main_rect;
  // A pointer to whole rows, so that sizeof line[i] is the row's full size and bounds each
  // snprintf.
  char(*line)[sizeof trace->lines[0]] = trace->lines;
  std::snprintf(line[0], sizeof line[0], "- DI (main %d): Font %d %d  Screen %d %d  Frame %d %d %d %d\n", 1, cw,
                fh, sm.screen_cx, sm.screen_cy, m[0], m[1], m[2], m[3]);
  std::snprintf(line[1], sizeof line[1], "- DI ExplPos %d (F%d)  Card-Max %d %d  Real %d %d  Role %d Arc %d\n",
                sm.expl_position, sm.width_class, c.max_width, c.max_height, c.width, c.height, c.role_icon_height,
                c.rise);
  std::snprintf(line[2], sizeof line[2], "- KO: Playw W %d %d %d %d  C %d %d %d %d\n", w[0], w[1], w[2], w[3],
                cr[0], cr[1], cr[2], cr[3]);
  std::snprintf(line[3], sizeof line[3], "- KO: Table C %d %d %d %d  SE %d SW %d\n", table[0], table[1], table[2],
                table[3], result[LEFT], contract[RIGHT]);
  std::snprintf(line[4], sizeof line[4], "- KO: Spacing  N %d E %d  Card N %d E %d  ClientFrame %d %d (Green %d %d)\n",
                P.ns_suit_gap, P.ew_suit_gap, P.ns_card_step, P.ew_card_step, fx, fy, P.table_gap_x, P.row_gap_y);
  std::snprintf(line[5], sizeof line[5], "- Button: width %d height %d line_y %d spacing %d\n", P.button_width,
                P.button_height, P.button_top, P.button_gap);
  std::snprintf(line[6], sizeof line[6], "- Sys: CYCAPTION %d CYMENU %d\n", env.cy_caption, env.cy_menu);
}
