// The table centre: geometry, played cards, turn marker, auction cells and
// their pacing, and the centre text boxes. A 304 x 277 table, cards 96 x 128
// nominal and 84 x 112 drawn, screen mode 3, fh 16, cw 7, tall glyphs, xl 6.
#include <gtest/gtest.h>

#include "shell/table_centre_plan.h"

namespace {

table_input table(int height = 277) {
  table_input in;
  in.width = 304, in.height = height;
  in.max_width = 96, in.max_height = 128, in.card_width = 84, in.card_height = 112;
  in.margin_x = 4, in.margin_y = 7, in.screen_mode = 3;
  in.char_width = 7, in.char_height = 16, in.tall = true, in.extra_line = 6;
  in.box_indent = 4, in.box_line_unit = 6;
  return in;
}

TEST(TableGeometry, CardPlacesGridAndCorner) {
  const table_geometry_values g = compute_table_geometry(table());
  EXPECT_EQ(g.card_places, (std::array<tc_point, 4>{{{110, 15}, {210, 79}, {110, 150}, {10, 79}}}));
  EXPECT_EQ(g.row_height, 29);
  EXPECT_EQ(g.header_top, 18);
  EXPECT_EQ(g.separator_y, 51);
  EXPECT_EQ(g.first_row_top, 56);
  EXPECT_EQ(g.column_left, (std::array<int, 4>{19, 86, 153, 220}));
  EXPECT_EQ(g.rows, 7);
  EXPECT_EQ(g.corner, 21);
  // A short table still gets four rows; without tall glyphs a row is 2 lower.
  EXPECT_EQ(compute_table_geometry(table(150)).rows, 4);
  table_input low = table();
  low.tall = false;
  EXPECT_EQ(compute_table_geometry(low).row_height, 27);
}

TEST(TurnMarker, ArrowCornersByPosition) {
  const tc_rect client{0, 0, 304, 277};
  const std::array<tc_point, 2> expected[4] = {
      {{{71, 2}, {220, 2}}}, {{{288, 46}, {288, 218}}}, {{{71, 261}, {220, 261}}}, {{{2, 46}, {2, 218}}}};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(turn_arrow_corners(client, 96, 128, p), expected[p]) << p;
  // The polygon closes on its first point and stays inside the 14-pixel square.
  for (int p = 0; p < 4; ++p) {
    const auto& shape = turn_arrow_shape(p);
    EXPECT_EQ(shape.front(), shape.back());
    for (const tc_point& q : shape) EXPECT_TRUE(q.x >= 0 && q.x <= 13 && q.y >= 0 && q.y <= 13);
  }
}

TEST(TurnMarker, Rules) {
  struct row {
    int current, seat;
    bool erase, shown;
    marker_move expected;
  };
  const row rows[] = {
      {255, 255, true, true, {false, 255, 255}},   // nothing shown, nothing asked
      {255, 1, false, true, {false, 1, 1}},        // a shown seat gets its arrows
      {255, 3, false, false, {false, 255, 255}},   // a Computer seat in the play: none
      {2, 3, false, false, {true, 255, 255}},      // the old arrows go, none come
      {2, 1, false, true, {true, 1, 1}},
      {2, 255, false, true, {false, 2, 2}},        // 255 without erase keeps (redraws) them
      {2, 255, true, true, {true, 255, 255}},      // with erase removes them
  };
  for (const row& r : rows) {
    const marker_move m = plan_turn_marker(r.current, r.seat, r.erase, r.shown);
    EXPECT_EQ(m.erase_old, r.expected.erase_old) << r.current << " " << r.seat;
    EXPECT_EQ(m.draw_seat, r.expected.draw_seat) << r.current << " " << r.seat;
    EXPECT_EQ(m.marker, r.expected.marker) << r.current << " " << r.seat;
  }
  EXPECT_FALSE(marker_visible(2, 6));
  EXPECT_TRUE(marker_visible(2, 7));
  EXPECT_TRUE(marker_visible(0, 6));
}

TEST(PlayedCards, OneWinningMarkAtATime) {
  played_cards t;
  EXPECT_EQ(set_played_card(&t, 0, 12, 1), (std::vector<int>{0}));
  EXPECT_EQ(set_played_card(&t, 1, 20, 0), (std::vector<int>{1}));
  // The second winner takes the mark off the first and repaints its place.
  EXPECT_EQ(set_played_card(&t, 2, 51, 1), (std::vector<int>{2, 0}));
  EXPECT_EQ(t.mark, (std::array<int, 4>{0, 0, 1, 0}));
  EXPECT_TRUE(set_played_card(&t, 4, 3, 1).empty());
  EXPECT_EQ(t.card, (std::array<int, 4>{12, 20, 51, 255}));
}

TEST(AuctionGrid, ColumnOrderAndScroll) {
  EXPECT_EQ(column_offset(2, 1), 3);  // West first, dealer South
  EXPECT_EQ(column_offset(2, 2), 0);
  EXPECT_EQ(column_offset(1, 0), 0);
  EXPECT_EQ(first_column_seat(1, 0), 1);
  EXPECT_EQ(first_column_seat(1, 1), 3);
  EXPECT_EQ(grid_scroll(15, 0, 4), 0);
  EXPECT_EQ(grid_scroll(16, 0, 4), 1);
  EXPECT_EQ(grid_scroll(13, 3, 4), 1);
  EXPECT_EQ(cell_mark(false, true, true, true, true), '.');
  EXPECT_EQ(cell_mark(false, true, false, true, false), 'a');
  EXPECT_EQ(cell_mark(false, false, false, true, true), ':');
  EXPECT_EQ(cell_mark(false, false, false, true, false), 's');
  EXPECT_EQ(cell_mark(true, true, false, false, false), ' ');
  EXPECT_EQ(cell_indent(67, 7), 7);
  EXPECT_EQ(cell_indent(40, 7), 1);
  EXPECT_EQ(cell_indent(80, 7), 10);
}

TEST(AuctionGrid, CellPlaces) {
  const table_input in = table();
  const table_geometry_values g7 = compute_table_geometry(in);
  const table_geometry_values g4 = compute_table_geometry(table(150));
  struct row {
    const table_geometry_values* g;
    cell_input c;
    bool drawn;
    tc_rect rect;
    tc_point text;
  };
  const row rows[] = {
      {&g7, {5, CELL_CALL, 5, 0}, true, {86, 85, 150, 114}, {96, 88}},
      {&g7, {0, CELL_CALL, -1, 0}, true, {19, 56, 83, 85}, {29, 59}},   // the empty cell before the first call
      {&g7, {3, CELL_STOP, 3, 0}, true, {220, 85, 284, 114}, {233, 86}},  // the stop box one row down
      {&g4, {16, CELL_CALL, 16, 0}, true, {19, 143, 83, 172}, {29, 146}},  // after the scroll
      {&g4, {3, CELL_CALL, 16, 0}, false, {}, {}},                         // scrolled away
      {&g4, {15, CELL_STOP, 15, 0}, false, {}, {}},                        // no room below the grid
      {&g7, {1, CELL_CALL, 1, 3}, true, {19, 85, 83, 114}, {29, 88}},      // West first, dealer South
  };
  for (const row& r : rows) {
    const cell_place p = place_cell(*r.g, in, r.c);
    EXPECT_EQ(p.drawn, r.drawn) << r.c.index;
    if (!r.drawn) continue;
    EXPECT_EQ(p.rect, r.rect) << r.c.index;
    EXPECT_EQ(p.text, r.text) << r.c.index;
  }
}

TEST(AuctionGrid, WithoutAGrid) {
  const table_input in = table();
  const table_geometry_values g = compute_table_geometry(in);
  const tc_point expected[4] = {{124, 9}, {228, 109}, {124, 239}, {6, 109}};
  for (int seat = 0; seat < 4; ++seat) {
    cell_input c{seat, CELL_CALL, seat, 0, true, seat};
    const cell_place p = place_cell(g, in, c);
    EXPECT_EQ((tc_point{p.rect.left, p.rect.top}), expected[seat]) << seat;
    EXPECT_EQ(p.rect.right - p.rect.left, 67 + 3 - 3);
  }
  // The fifth call, declarer South, one row inwards; North's goes down.
  EXPECT_EQ(mini_cell_seat(0, 4, 2), 2);
  EXPECT_EQ(mini_cell_seat(3, 2, 2), 1);
  EXPECT_EQ(place_cell(g, in, {4, CELL_CALL, 4, 0, true, 2}).rect.top, 210);
  EXPECT_EQ(place_cell(g, in, {4, CELL_CALL, 4, 0, true, 0}).rect.top, 38);
  EXPECT_EQ(given_contract_x(g, 140), 83);
  EXPECT_EQ(given_contract_x(g, 320), 0);
}

int waited(const auction_plan& p) {
  int ms = 0;
  for (const auction_action& a : p.actions)
    if (a.kind == AA_WAIT_MS) ms += a.value;
  return ms;
}

TEST(AuctionPacing, StopBoxWaitsAndItsErase) {
  auction_input jump;
  jump.index = jump.last = 2, jump.rows = 7, jump.gstat = 3;
  jump.show_stop = jump.jump_bid = true, jump.bid_delay = 100, jump.play_delay = 100;
  jump.bidder_computer = jump.next_computer = true;
  auction_plan p = plan_show_auction(jump);
  EXPECT_EQ(p.actions, (std::vector<auction_action>{{AA_STOP, 2}, {AA_WAIT_MS, 700}, {AA_CALL, 2},
                                                     {AA_WAIT_MS, 700}, {AA_WAIT_MS, 1000}, {AA_ERASE_STOP, 2}}));
  EXPECT_FALSE(p.pending_erase);
  auction_input solved = jump;
  solved.solved_mode = 1;
  EXPECT_EQ(waited(plan_show_auction(solved)), 2100);
  // With the notification the box stays for the next call to erase.
  auction_input note = jump;
  note.notification = true;
  p = plan_show_auction(note);
  EXPECT_EQ(waited(p), 700);
  EXPECT_TRUE(p.pending_erase);
  auction_input next = jump;
  next.index = next.last = 3, next.jump_bid = false, next.pending_erase = true;
  p = plan_show_auction(next);
  EXPECT_EQ(p.actions, (std::vector<auction_action>{{AA_ERASE_STOP, 2}, {AA_CALL, 3}}));
  // No stop box at bid delay 10 or play delay 0, nor for an older call.
  for (auto change : {+[](auction_input& a) { a.bid_delay = 10; }, +[](auction_input& a) { a.play_delay = 0; },
                      +[](auction_input& a) { a.last = 3; }, +[](auction_input& a) { a.show_stop = false; }}) {
    auction_input quiet = jump;
    change(quiet);
    p = plan_show_auction(quiet);
    EXPECT_EQ(p.actions, (std::vector<auction_action>{{AA_CALL, 2}}));
  }
}

TEST(AuctionPacing, HeaderRepaintAndEmptyCell) {
  auction_input start;
  start.index = -1, start.gstat = 3;  // North, a human, calls first
  EXPECT_EQ(plan_show_auction(start).actions,
            (std::vector<auction_action>{{AA_HEADER, 0}, {AA_WAIT_DELAY, 5}, {AA_EMPTY, 0}}));
  auction_input first = start;
  first.index = first.last = 0, first.next_computer = true;
  EXPECT_EQ(plan_show_auction(first).actions, (std::vector<auction_action>{{AA_HEADER, 0}, {AA_CALL, 0}}));
  // The call opening a row below the grid repaints the table instead.
  auction_input scroll = start;
  scroll.index = scroll.last = 16, scroll.rows = 4, scroll.bidder_computer = true;
  EXPECT_EQ(plan_show_auction(scroll).actions,
            (std::vector<auction_action>{{AA_REPAINT, 16}, {AA_WAIT_DELAY, 5}, {AA_EMPTY, 17}}));
  scroll.offset = 3, scroll.index = scroll.last = 13;
  EXPECT_EQ(plan_show_auction(scroll).actions.front(), (auction_action{AA_REPAINT, 13}));
  // No empty cell in Mini, after the auction or outside the bidding.
  for (auto change : {+[](auction_input& a) { a.mini = true; }, +[](auction_input& a) { a.auction_over = true; },
                      +[](auction_input& a) { a.gstat = 4; }}) {
    auction_input none = first;
    none.next_computer = false;
    change(none);
    EXPECT_EQ(plan_show_auction(none).actions.size(), 2u);
  }
}

TEST(CentreText, Composition) {
  centre_input in;
  in.lead_word = "lead";
  in.play_word = "playing finished:";
  in.contract_text = "3NT\fby South";
  in.result_text = "You made it.";
  in.gstat = 5;
  EXPECT_EQ(compose_centre_text(in).text, " lead ");
  in.gstat = 7;
  EXPECT_FALSE(compose_centre_text(in).composed);  // before the lead
  in.gstat = 8, in.trick_nr = 12, in.declarer = 2;
  EXPECT_EQ(compose_centre_text(in).text, "playing finished:\n\n3NT\fby South");
  in.goal_reached = true;
  EXPECT_EQ(compose_centre_text(in).text, "You made it.");
  in.goal_exact = true, in.playtext = "Well played.";
  EXPECT_EQ(compose_centre_text(in).text, "Well played.");
  in.repeat_query = true;
  EXPECT_EQ(compose_centre_text(in).text, "playing finished:\n\n3NT\fby South");
  in.declarer = 255;
  EXPECT_FALSE(compose_centre_text(in).composed);
  in.gstat = 6;
  EXPECT_FALSE(compose_centre_text(in).composed);
  // A play text longer than the buffer is cut.
  const std::string long_text(2000, 'x');
  in.gstat = 8, in.declarer = 2, in.repeat_query = false, in.playtext = long_text.c_str();
  EXPECT_EQ(compose_centre_text(in).text.size(), 1023u);
}

TEST(CentreText, OneLineBox) {
  const table_geometry_values g7 = compute_table_geometry(table());
  const table_geometry_values g4 = compute_table_geometry(table(150));
  EXPECT_EQ(place_one_line_box(g7, 3, 0, 3).top, 201);
  EXPECT_EQ(place_one_line_box(g7, 3, 0, 3).line_height, 29);
  EXPECT_EQ(place_one_line_box(g7, 0, 0, 3).line_height, 27);
  EXPECT_EQ(place_one_line_box(g4, 3, 0, 3).top, 114);
  EXPECT_EQ(place_one_line_box(g4, 3, 0, 9).top, 143);
  EXPECT_EQ(place_one_line_box(g4, 3, 0, 13).top, 172);
  EXPECT_EQ(place_one_line_box(g4, 3, 0, 30).top, 172);  // never below the last row + 1
  // Three escapes leave one character width; many short codes never cut
  // into what is drawn.
  EXPECT_EQ(one_line_box_width(100, 3, 60, 4, 7), 115);
  EXPECT_EQ(one_line_box_width(40, 10, 70, 4, 7), 78);
}

TEST(CentreText, MultiLineBox) {
  const table_input in = table();
  const table_geometry_values g = compute_table_geometry(in);
  const centre_lines cut = cut_centre_lines("Contract:\n\n\fby South");
  ASSERT_EQ(cut.lines, (std::vector<std::string>{"Contract:", "", " by South"}));
  EXPECT_EQ(cut.symbol_line, 2);
  EXPECT_EQ(cut.symbol_column, 0);
  std::vector<int> widths;
  for (const std::string& l : cut.lines) widths.push_back(7 * static_cast<int>(l.size()));
  const multi_line_box box = place_multi_line_box(g, in, cut, widths, 0);
  EXPECT_EQ(box.rect, (tc_rect{98, 89, 207, 189}));
  EXPECT_EQ(box.line_at[0], (tc_point{120, 102}));
  EXPECT_EQ(box.line_at[2], (tc_point{106, 160}));
  EXPECT_EQ(box.symbol_x, 108);
  const centre_lines plain = cut_centre_lines("Contract:\n\nby South");
  EXPECT_EQ(plain.symbol_line, -1);
  EXPECT_EQ(place_multi_line_box(g, in, plain, widths, 0).top, 114);
  // Six lines at most, each cut at 39 characters; the last form feed counts.
  const centre_lines many = cut_centre_lines("1\n2\n3\n4\n5\n6\n7\n8");
  EXPECT_EQ(many.lines.size(), 6u);
  const centre_lines wide = cut_centre_lines(std::string(50, 'w') + "\na\fb\fc");
  EXPECT_EQ(wide.lines[0].size(), 39u);
  EXPECT_EQ(wide.symbol_line, 1);
  EXPECT_EQ(wide.symbol_column, 3);
}

}  // namespace
