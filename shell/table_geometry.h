// The play window's own size, the places of the seats around the table and
// the vulnerability marks drawn beside it: pure computations over the
// layout, the screen and the deal, so the window only draws what they say.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "graphics/card_metrics.h"
#include "shell/hand_layout.h"
#include "shell/screen_metrics.h"

// The system's frame metrics that size the play window's frame.
struct frame_metrics {
  int cx_frame = 0, cy_frame = 0, cy_caption = 0, cy_border = 0;
};

// Sets the play window's own layout fields (arc_hands, seat markers and
// their size, client_rect, window_rect) from the screen and the hand card
// set; control_line_height, row_gap_y and hand_margin_y are read.
void compute_play_window_size(const screen_metrics& sm, const card_metrics& cards, const frame_metrics& frame,
                              bool arc_option, layout_metrics* layout);

// The table position of a seat when `screen_south` belongs at the bottom:
// a half turn for North, a quarter turn for East or West. A screen-south
// seat outside 0-3 counts as South.
int seat_position(int seat, int screen_south);
// The position of a seat when North and South are rebuilt at the top and
// bottom, swapped (North at the bottom) unless North is screen-south.
int ns_position(int seat, bool swap, int screen_south);
// Position of a seat whose hand windows stand at `positions` (by seat,
// -1 where a seat has none): 255 for 255, the seat itself without a hand.
int position_of_seat(const std::array<int, 4>& positions, int seat);

// Whether North and South change places for a human dummy: the swap flag
// to rebuild the hands with, or nothing when they stay as they are.
struct ns_switch_input {
  int gstat = 0;
  std::array<int, 4> seat_kind{};
  int declarer = 0;
  int screen_south = 2;
  bool declarer_kind_swapped = false;
  bool switch_option = false;
  bool force = false;
};
std::optional<bool> ns_switch_decision(const ns_switch_input& in);

// The four vulnerability bars beside the table, in painting order top,
// bottom, right, left, and whether each is red.
struct mark_input {
  hand_rect table;
  int marker_width = 0, marker_height = 0;
  int screen_mode = 0, screen_cy = 0, char_height = 0;
  int vulnerability = 0;  // 0 none, 1 North-South, 2 East-West, 3 both
  int gstat = 0;
  bool show_vuln = false;
  int north_position = POS_TOP;
};
struct vulnerability_bars {
  std::array<hand_rect, 4> rects{};
  std::array<bool, 4> red{};
};
// Nothing when no bars are drawn (nothing dealt, the smallest screens, or
// the option off).
std::optional<vulnerability_bars> vulnerability_bars_for(const mark_input& in);

bool side_vulnerable(int vulnerability, int seat);

// A seat's arrow: a triangle pointing from the table toward position p,
// its corners in drawing order and where its letter goes.
struct seat_arrow {
  std::array<std::array<int, 2>, 3> corners{};
  std::array<int, 2> letter{};
};
seat_arrow seat_arrow_at(const hand_rect& table, int marker_width, int marker_height, int position);
