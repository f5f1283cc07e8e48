// The table centre's computations: see table_centre_plan.h. Every division
// is an integer division truncating towards zero, as the drawing expects.
#include "shell/table_centre_plan.h"

#include <algorithm>

namespace {

// Computes where the table centre's cards, calls, markers and text boxes go, and in which order an
// auction step is shown, without drawing anything or keeping state between calls.
// compute_table_geometry comes first, as its rows and columns feed the cell, contract and box
// placements. For a text of several lines, cut_centre_lines runs first, the caller measures the
// lines, and place_multi_line_box takes the cut and the widths together. The value 255 stands for
// no seat, and also for an empty place among the played cards.
constexpr int NO_SEAT = 255;
constexpr int COMPUTER = 2;

bool is_seat(int s) { return s >= 0 && s <= 3; }

}  // namespace

table_geometry_values compute_table_geometry(const table_input& in) {
  table_geometry_values g;
  const int w = in.max_width, h = in.max_height, mx = in.margin_x, my = in.margin_y, s = in.screen_mode;
  const int dw = (w - in.card_width) / 2, dh = (h - in.card_height) / 2;
  g.card_places[0] = {w + 2 * mx + dw, my + dh};
  g.card_places[1] = {in.width - w - mx + dw, h / 2 + my + dh};
  g.card_places[2] = {w + 2 * mx + dw, in.height - my - h + dh};
  g.card_places[3] = {mx + dw, h / 2 + my + dh};
  g.row_height = in.char_height + (in.tall ? 7 : 5) + in.extra_line;
  g.header_top = s + 15;
  g.separator_y = 2 * s + 16 + g.row_height;
  g.first_row_top = 3 * s + g.row_height + 18;
  // A width of 640 with a margin of 10 gives a step of (640 - 20 - 28) / 4 = 148 and columns at
  // 25, 173, 321 and 469.
  const int step = (in.width - 2 * mx - 28) / 4;
  for (int c = 0; c < 4; ++c) g.column_left[c] = mx + 15 + c * step;
  // At least four rows are reported even when fewer fit, and a row height of zero or less never
  // reaches the division.
  g.rows = g.row_height > 0 ? std::max(4, (in.height - 10 - g.first_row_top) / g.row_height) : 4;
  g.corner = h / 6;
  return g;
}

std::array<tc_point, 2> turn_arrow_corners(const tc_rect& c, int max_width, int max_height, int position) {
  // The arrow shapes span 0 to 13 pixels, so the far corner subtracts 13 besides the inset to
  // mirror the near one.
  const int ax = (3 * max_width - 2) / 4, ay = (3 * max_height - 12) / 8;
  switch (position) {
    case 0: return {{{c.left + ax, c.top + 2}, {c.right - 13 - ax, c.top + 2}}};
    case 1: return {{{c.right - 16, c.top + ay}, {c.right - 16, c.bottom - 13 - ay}}};
    case 2: return {{{c.left + ax, c.bottom - 16}, {c.right - 13 - ax, c.bottom - 16}}};
    default: return {{{c.left + 2, c.top + ay}, {c.left + 2, c.bottom - 13 - ay}}};
  }
}

// Each outline is closed, its ninth point repeating the first. The order must match the sides in
// turn_arrow_corners: top, right, bottom, left.
const std::array<tc_point, 9>& turn_arrow_shape(int position) {
  static const std::array<tc_point, 9> shapes[4] = {
      {{{5, 13}, {5, 6}, {0, 6}, {6, 0}, {7, 0}, {13, 6}, {8, 6}, {8, 13}, {5, 13}}},
      {{{0, 5}, {7, 5}, {7, 0}, {13, 6}, {13, 7}, {7, 13}, {7, 8}, {0, 8}, {0, 5}}},
      {{{5, 0}, {8, 0}, {8, 7}, {13, 7}, {7, 13}, {6, 13}, {0, 7}, {5, 7}, {5, 0}}},
      {{{13, 5}, {6, 5}, {6, 0}, {0, 6}, {0, 7}, {6, 13}, {6, 8}, {13, 8}, {13, 5}}},
  };
  return shapes[position & 3];
}

bool marker_visible(int seat_kind, int gstat) { return seat_kind != COMPUTER || gstat > 6; }

// Decides what to erase and draw when the turn passes from current to seat. Without a new seat the
// old marker is either erased or redrawn in place. With one, the old marker is erased even if the
// new seat is not to be shown.
marker_move plan_turn_marker(int current, int seat, bool erase, bool seat_shown) {
  marker_move m;
  if (current == NO_SEAT) {
    if (seat != NO_SEAT && seat_shown) m.draw_seat = m.marker = seat;
    return m;
  }
  if (seat == NO_SEAT) {
    if (erase) {
      m.erase_old = true;
    } else {
      m.draw_seat = m.marker = current;
    }
    return m;
  }
  m.erase_old = true;
  if (seat_shown) m.draw_seat = m.marker = seat;
  return m;
}

// Stores the card and returns the seats to repaint, the played seat first. A nonzero mark takes
// the mark from the other cards: with seat 1 marked, a marked card for seat 2 returns 2, 1. A zero
// mark leaves the others alone, and an invalid seat changes nothing.
std::vector<int> set_played_card(played_cards* cards, int seat, int card, int mark) {
  std::vector<int> repaint;
  if (!is_seat(seat)) return repaint;
  cards->card[seat] = card;
  cards->mark[seat] = mark;
  repaint.push_back(seat);
  if (mark == 0) return repaint;
  for (int other = 0; other < 4; ++other) {
    if (other == seat || cards->card[other] == NO_SEAT || cards->mark[other] == 0) continue;
    cards->mark[other] = 0;
    repaint.push_back(other);
  }
  return repaint;
}

// The number of blank cells before the first call. It must agree with first_column_seat: with West
// first and dealer 0 the offset is 1, which puts the dealer's call in the second column.
int column_offset(int dealer, int start_preference) {
  if (start_preference == 1) return (dealer + 1) % 4;
  if (start_preference == 2) return (dealer + 2) % 4;
  return 0;
}

int first_column_seat(int dealer, int start_preference) {
  if (start_preference == 1) return 3;  // West
  if (start_preference == 2) return 2;  // South
  return dealer & 3;
}

// Counts the full rows to scroll off until the last call fits. With last 17, offset 2 and 4 rows,
// cell 19 is past the 16 available, so one row goes.
int grid_scroll(int last, int offset, int rows) {
  int k = 0;
  while (last + offset - 4 * k >= 4 * rows) ++k;
  return k;
}

// The order of the tests is the priority: an alert hides a stop, and each _n form wins over its
// plain one.
char cell_mark(bool empty, bool alert, bool alert_n, bool stop, bool stop_n) {
  if (empty) return ' ';
  if (alert_n) return '.';
  if (alert) return 'a';
  if (stop_n) return ':';
  if (stop) return 's';
  return ' ';
}

// With cw 8, a column of 40 pixels is indented by 1, one of 60 by 5, one of 70 by 9 and one of 90
// by 13.
int cell_indent(int v, int cw) {
  int indent = 1;
  if (v > 6 * cw) {
    indent = cw / 2 + 1;
    if (v > 8 * cw) indent += cw / 2;
    if (v > 10 * cw) indent += cw / 2;
  }
  return indent;
}

// The first four cells go round the table from the dealer; later ones all belong to the declarer.
int mini_cell_seat(int dealer, int index, int declarer) {
  return index < 4 ? (dealer + index) % 4 : declarer;
}

cell_place place_cell(const table_geometry_values& g, const table_input& in, const cell_input& c) {
  cell_place place;
  const int v = g.column_step(), r = g.row_height, s = in.screen_mode;
  int x = 0, y = 0, right = 0;
  if (!c.gridless) {
    const int k = grid_scroll(c.last, c.offset, g.rows);
    const int p = c.offset + c.index;
    // Cells in rows already scrolled off are not drawn.
    if (p < 4 * k) return place;
    x = g.column_left[p % 4];
    int row = (p - 4 * k) / 4;
    // Modes other than a call use the row below their call, and are dropped when that row lies
    // past the grid.
    if (c.mode != CELL_CALL) {
      ++row;
      if (row >= g.rows) return place;
    }
    y = g.first_row_top + row * r;
    right = x + v - s;
  } else {
    const int seat = c.call_seat & 3;
    if (seat == 0 || seat == 2) x = in.width / 2 - 4 * in.char_width;
    else if (seat == 3) x = in.margin_x + 2;
    else x = in.width - 5 - in.margin_x - v;
    if (seat == 1 || seat == 3) y = in.height / 2 - r;
    else if (seat == 0) y = in.margin_y + 2;
    else y = in.height - in.margin_y - 2 - r;
    // Cells from index 4 on move one row towards the middle for seats 0 and 2, and down for the
    // side seats, clear of the first four.
    if (c.index >= 4) y += seat == 2 ? -r : r;
    right = x + v + 3 - s;
  }
  place.drawn = true;
  place.rect = {x, y, right, y + r};
  const int indent = cell_indent(v, in.char_width);
  if (c.mode == CELL_STOP) place.text = {x + 2 * s + indent, y + 1};
  else place.text = {x + s + indent, y + (in.tall ? 3 : 2)};
  return place;
}

int given_contract_x(const table_geometry_values& g, int text_width) {
  return std::max(0, (g.column_step() * 4 - text_width) / 2 + g.column_left[0]);
}

auction_plan plan_show_auction(const auction_input& in) {
  auction_plan plan;
  auto& a = plan.actions;
  const int d = in.bid_delay;
  // A stop box appears only for a jump bid that is the latest call, and only with a delay above
  // 10.
  const bool jump = in.show_stop && in.index == in.last && in.gstat == 3 && in.jump_bid && d > 10 &&
                    in.play_delay != 0;
  bool shown = false;  // a call was shown, or the grid repainted
  bool draw = true;
  // A stop box kept by an earlier plan is erased before anything new is shown; it belongs to the
  // call before this one.
  if (in.pending_erase) {
    if (in.index > 0) a.push_back({AA_ERASE_STOP, in.index - 1});
  } else if (in.index < 1) {
    a.push_back({AA_HEADER, 0});
  }
  // A new auction after a kept stop box has no call to show.
  if (in.index < 0) draw = false;
  const int p = in.offset + in.index;
  // The call that opens a row beyond the grid makes it scroll, so a repaint replaces the single
  // call and its stop box. With 4 rows and offset 2 this happens at index 14.
  if (draw && p % 4 == 0 && p >= 4 * in.rows) {
    a.push_back({AA_REPAINT, in.index});
    shown = true;
  } else if (draw) {
    if (jump) {
      a.push_back({AA_STOP, in.index});
      a.push_back({AA_WAIT_MS, 7 * d});
    }
    a.push_back({AA_CALL, in.index});
    // Without a notification the box is timed here: for d 20, 140 ms before the call and 140
    // after, then 200 more (140 in solved mode 1) if play_delay is positive. With one, the box
    // stays and pending_erase passes its removal to a later plan.
    if (jump && !in.notification) {
      a.push_back({AA_WAIT_MS, 7 * d});
      if (in.play_delay > 0) a.push_back({AA_WAIT_MS, (in.solved_mode == 1 ? 7 : 10) * d});
      a.push_back({AA_ERASE_STOP, in.index});
    } else if (jump) {
      plan.pending_erase = true;
    }
    shown = true;
  }
  if (!in.mini && in.gstat == 3 && !in.auction_over) {
    // Once a call is shown the turn is the next player's; otherwise it is still the bidder's. Only
    // a player who is not a computer gets the empty cell.
    const bool computer = shown ? in.next_computer : in.bidder_computer;
    if (!computer) {
      a.push_back({AA_WAIT_DELAY, 5});
      a.push_back({AA_EMPTY, in.index + 1});
    }
  }
  return plan;
}

centre_composition compose_centre_text(const centre_input& in) {
  centre_composition c;
  if (in.gstat == 5) {
    c.composed = true;
    c.text = " " + in.lead_word + " ";
  } else if (in.gstat == 7 || in.gstat == 8) {
    // Before the play has a trick number and a declarer, the result is returned without being
    // marked composed.
    if (in.trick_nr == -1 || in.declarer == NO_SEAT) return c;
    c.composed = true;
    c.word37_used = in.word37;
    c.text = in.play_word + "\n\n" + in.contract_text;
    if (!in.repeat_query && in.goal_reached) {
      if (in.goal_exact && in.playtext) c.text = in.playtext;
      else c.text = in.result_text;
    }
  }
  // Leaves one character of CENTRE_TEXT_SIZE free for a terminator.
  if (c.text.size() > CENTRE_TEXT_SIZE - 1) c.text.resize(CENTRE_TEXT_SIZE - 1);
  return c;
}

one_line_box place_one_line_box(const table_geometry_values& g, int screen_mode, int offset, int last) {
  const int lr = (offset + last) / 4;
  // One row is left free below the last call, unless that would leave the grid. The limits then
  // keep the box between rows - 2 and rows: with 6 rows, last call rows 1, 4 and 8 give 4, 5 and
  // 6.
  int row = lr + 2;
  if (row >= g.rows) row = lr + 1;
  if (row < g.rows - 2) row = g.rows - 2;
  if (row > g.rows) row = g.rows;
  return {row * g.row_height + g.first_row_top, g.row_height - (screen_mode == 0 ? 2 : 0)};
}

int one_line_box_width(int text_width, int backslashes, int content_width, int box_indent, int char_width) {
  const int room = text_width + 2 * box_indent + (7 - 2 * backslashes) * char_width;
  return std::max(room, content_width + 2 * box_indent);
}

// Splits at newlines, cutting long lines and dropping surplus ones. An empty text gives one empty
// line, and a closing newline adds an empty last line.
centre_lines cut_centre_lines(const std::string& text) {
  centre_lines cut;
  size_t start = 0;
  while (start <= text.size() && static_cast<int>(cut.lines.size()) < CENTRE_MAX_LINES) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, std::min<size_t>(end - start, CENTRE_MAX_LINE));
    for (size_t i = 0; i < line.size(); ++i) {
      // A form feed marks the place of a symbol and becomes a blank; if there are several, the
      // last one counts.
      if (line[i] != '\f') continue;
      line[i] = ' ';
      cut.symbol_line = static_cast<int>(cut.lines.size());
      cut.symbol_column = static_cast<int>(i);
    }
    cut.lines.push_back(std::move(line));
    if (end == text.size()) break;
    start = end + 1;
  }
  return cut;
}

multi_line_box place_multi_line_box(const table_geometry_values& g, const table_input& in, const centre_lines& cut,
                                    const std::vector<int>& widths, int prefix_width) {
  multi_line_box box;
  const int count = static_cast<int>(cut.lines.size()), r = g.row_height, tall = in.tall ? 1 : 0;
  std::vector<int> width(count);
  int mw = 0;
  for (int j = 0; j < count; ++j) {
    // A line without a measured width counts as 0, and the symbol's line gets four characters more
    // for the symbol.
    width[j] = (j < static_cast<int>(widths.size()) ? widths[j] : 0) + 2;
    if (j == cut.symbol_line) width[j] += 4 * in.char_width;
    mw = std::max(mw, width[j]);
  }
  // A text with a symbol is centred on the table's height; other texts start two rows below the
  // first call row.
  box.top = cut.symbol_line >= 0 ? in.height / 2 - (count * r) / 2 : g.first_row_top + 2 * r;
  const int bw = mw + (in.screen_mode + 1) * in.box_indent;
  const int x0 = in.width / 2 - bw / 2;
  box.rect = {x0, box.top - in.box_line_unit, x0 + bw, box.top + count * r + in.box_line_unit + tall};
  for (int j = 0; j < count; ++j)
    box.line_at.push_back({in.width / 2 - width[j] / 2, box.top + j * r + (r - in.char_height) / 2 + tall});
  // prefix_width must be the width of the text before the symbol, as the symbol starts that far
  // into its centred line.
  if (cut.symbol_line >= 0) box.symbol_x = box.line_at[cut.symbol_line].x + prefix_width + 2;
  return box;
}
