// The play window's size, the seats' places around the table, the switch
// of North and South for a human dummy and the vulnerability marks.
#include "shell/table_geometry.h"

#include <algorithm>

#include "core/types.h"

// Turns screen, layout and deal facts into window sizes, seat positions and mark shapes, without
// drawing. The window size calculation writes into the layout it is given and first reads
// control_line_height, row_gap_y and hand_margin_y from it, so those must be set beforehand. The
// other functions return values and keep no state. Seats and positions share one numbering,
// clockwise from 0 (North, top), so placing a seat is arithmetic modulo 4.
void compute_play_window_size(const screen_metrics& sm, const card_metrics& cards, const frame_metrics& frame,
                              bool arc_option, layout_metrics* layout) {
  int width = sm.main_rect[2] - sm.main_rect[0] - 5 * frame.cx_frame;
  if (sm.expl_position == 1) {
    if (sm.screen_mode >= 2) width -= frame.cx_frame;
    if (sm.screen_mode == 2 && sm.screen_cy < 700) width -= 4 * frame.cx_frame;
  } else {
    width += 2 * frame.cx_frame - sm.side_width;
    if (width >= 1200) width -= 2 * frame.cx_frame;
  }
  layout->arc_hands = arc_option && sm.screen_mode > 1 && sm.screen_cy >= 700;
  layout->large_screen = sm.screen_mode > 3 || (sm.screen_mode == 3 && sm.screen_cy >= 900);
  const int marker = !layout->large_screen ? 0 : sm.screen_mode > 3 ? 30 : 28;
  layout->name_extra_x = layout->name_extra_y = marker;
  // The upper bound wins when the two cross.
  width = std::min(std::max(width, 9 * cards.width), 13 * cards.max_width);
  int height = layout->control_line_height + 4 * cards.max_height + 5 * layout->row_gap_y +
               2 * (marker + layout->hand_margin_y);
  height += layout->arc_hands ? 2 * cards.rise : sm.line_pitch;
  const int32_t client[4] = {0, 0, width, height};
  const int32_t outer[4] = {0, 0, width + 2 * frame.cx_frame,
                            height + 2 * frame.cy_frame + frame.cy_caption - frame.cy_border};
  std::copy(client, client + 4, layout->client_rect);
  std::copy(outer, outer + 4, layout->window_rect);
}

int seat_position(int seat, int screen_south) {
  if (!is_seat(screen_south)) screen_south = SOUTH;
  // Adding 2 puts screen_south at the bottom. C++ keeps the sign of a negative remainder, hence
  // the second step: seat 0 with screen_south 3 gives -1, then 3, the left side.
  return ((seat - screen_south + 2) % 4 + 4) % 4;
}

int ns_position(int seat, bool swap, int screen_south) {
  // The half turn moves East and West as well: seat 1 goes to 3.
  return swap && screen_south != NORTH ? (seat + 2) % 4 : seat;
}

int position_of_seat(const std::array<int, 4>& positions, int seat) {
  if (!is_seat(seat)) return seat;
  return positions[seat] < 0 ? seat : positions[seat];
}

std::optional<bool> ns_switch_decision(const ns_switch_input& in) {
  if (in.gstat < 5 || in.seat_kind[EAST] == SK_HUMAN || in.seat_kind[WEST] == SK_HUMAN) return std::nullopt;
  const auto human_dummy = [&](int bottom, int top) {
    return in.screen_south == bottom && in.declarer == top && in.seat_kind[bottom] == SK_HUMAN &&
           in.seat_kind[top] == SK_COMPUTER;
  };
  // A swap made earlier keeps the question open even when no human faces a computer dummy now, so
  // it can still be undone.
  if (!human_dummy(SOUTH, NORTH) && !human_dummy(NORTH, SOUTH) && !in.declarer_kind_swapped) return std::nullopt;
  if (!in.switch_option && !in.force) return std::nullopt;
  // With force set and the option off this answers false, which is a rebuild in unswapped order
  // and not the same as nothing.
  return in.switch_option;
}

bool side_vulnerable(int vulnerability, int seat) {
  const int side = seat % 2 == 0 ? 1 : 2;
  return vulnerability == side || vulnerability == 3;
}

std::optional<vulnerability_bars> vulnerability_bars_for(const mark_input& in) {
  if (in.gstat == 1 || in.screen_mode == 0 || !in.show_vuln) return std::nullopt;
  const int e = in.screen_cy > 800 || (in.screen_cy > 700 && in.char_height <= 19) ? 1 : 0;
  const hand_rect& t = in.table;
  // Insetting by a quarter at both ends leaves each bar along the middle half of its edge: a table
  // from 100 to 500 gets bars from 200 to 400.
  const int qx = (t.right - t.left) / 4, qy = (t.bottom - t.top) / 4;
  vulnerability_bars bars;
  bars.rects = {hand_rect{t.left + qx, t.top - 6 - 2 * e, t.right - qx, t.top - 2 - e},
                hand_rect{t.left + qx, t.bottom + 2 + e, t.right - qx, t.bottom + 6 + 2 * e},
                hand_rect{t.right + 2 + e, t.top + qy, t.right + 6 + 2 * e, t.bottom - qy},
                hand_rect{t.left - 6 - 2 * e, t.top + qy, t.left - 2 - e, t.bottom - qy}};
  // With North at the left or right, the top and bottom bars belong to East-West, so the two
  // colours change places.
  const bool turned = is_side(in.north_position);
  const bool ns = side_vulnerable(in.vulnerability, NORTH), ew = side_vulnerable(in.vulnerability, EAST);
  const bool horizontal = turned ? ew : ns, vertical = turned ? ns : ew;
  bars.red = {horizontal, horizontal, vertical, vertical};
  return bars;
}

seat_arrow seat_arrow_at(const hand_rect& t, int mw, int mh, int position) {
  // The base lies 4 pixels outside the table edge and the tip a marker's length further: top 100
  // and mh 28 give base 96, tip 68.
  const int cx = t.left + (t.right - t.left) / 2, cy = t.top + (t.bottom - t.top) / 2;
  switch (position) {
    case POS_TOP:
      return {{{{cx - mw, t.top - 4}, {cx + mw, t.top - 4}, {cx, t.top - 4 - mh}}}, {cx - 6, t.top - mh + mh / 3 - 4}};
    case POS_RIGHT:
      return {{{{t.right + 4, cy - mh}, {t.right + 4, cy + mh}, {t.right + 4 + mw, cy}}},
              {t.right + mw / 3, cy - mh + (2 * mh) / 3 + 2}};
    case POS_BOTTOM:
      return {{{{cx - mw, t.bottom + 4}, {cx, t.bottom + 4 + mh}, {cx + mw, t.bottom + 4}}}, {cx - 6, t.bottom + mh / 3 - 1}};
    default:
      return {{{{t.left - mw - 4, cy}, {t.left - 4, cy + mh}, {t.left - 4, cy - mh}}},
              {t.left - mw + mw / 3 - 2, cy - mh + (2 * mh) / 3 + 2}};
  }
}
