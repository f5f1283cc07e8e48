// The play window's size, the seats around the table, the switch of North
// and South and the vulnerability bars and arrows.
#include <gtest/gtest.h>

#include "core/types.h"
#include "shell/table_geometry.h"

namespace {

// Checks table geometry as plain arithmetic: metrics go in as small structs, and the sizes,
// positions and rectangles that come back are compared with worked numbers. The window tests start
// from a window_case, change an input or two and compute again into the same layout, so a later
// call has to overwrite what an earlier one left there. The seat tests turn seat numbers into
// screen positions. The bar and arrow tests combine such positions with one table rectangle, 300
// wide and 240 high.
struct window_case {
  screen_metrics sm{};
  card_metrics cards{96, 128, 84, 112, 33, 24};
  frame_metrics frame{4, 4, 19, 1};
  layout_metrics layout{};

  // Sets a main rectangle 1278 wide (1280 - 2) beside a side area of 300, on a screen tall enough
  // for the markers and the arc. Changes a test makes to these fields last for its later calls, so
  // the order of the changes matters.
  window_case() {
    sm.screen_mode = 3, sm.expl_position = 3, sm.screen_cy = 1024, sm.side_width = 300, sm.line_pitch = 19;
    sm.main_rect[0] = 2, sm.main_rect[1] = 2, sm.main_rect[2] = 1280, sm.main_rect[3] = 920;
    layout.control_line_height = 30, layout.row_gap_y = 7, layout.hand_margin_y = 5;
  }
  int width() const { return layout.client_rect[2]; }
  int height() const { return layout.client_rect[3]; }
};

TEST(PlayWindowSize, FromTheFrameTheCardsAndTheMarkers) {
  window_case w;
  compute_play_window_size(w.sm, w.cards, w.frame, false, &w.layout);
  // The width is what the side area leaves over: 1278 - 20 + 8 - 300 = 966. That lies between the
  // bounds of 9 x 84 = 756 and 13 x 96 = 1248, so neither bound changes it.
  EXPECT_EQ(w.width(), 966);
  EXPECT_EQ(w.height(), 662);
  EXPECT_TRUE(w.layout.large_screen);
  EXPECT_EQ(w.layout.name_extra_x, 28);
  EXPECT_EQ(w.layout.name_extra_y, 28);
  // The outer size adds the frame to the client size: 966 + 2 x 4 = 974 across, and 662 + 2 x 4 +
  // 19 - 1 = 688 down.
  EXPECT_EQ(w.layout.window_rect[2], 974);
  EXPECT_EQ(w.layout.window_rect[3], 688);
  EXPECT_FALSE(w.layout.arc_hands);

  compute_play_window_size(w.sm, w.cards, w.frame, true, &w.layout);
  EXPECT_TRUE(w.layout.arc_hands);
  // Asking for the arc makes the same window 47 higher (709 against 662).
  EXPECT_EQ(w.height(), 709);
  // The arc needs a large enough screen.
  w.sm.screen_cy = 699;
  // The layout still holds arc_hands from the call before, so the flag must be cleared when the
  // arc is refused, not just left unset.
  compute_play_window_size(w.sm, w.cards, w.frame, true, &w.layout);
  EXPECT_FALSE(w.layout.arc_hands);
  // The height goes back to 1024 so that the screen mode alone refuses the arc here.
  w.sm.screen_cy = 1024, w.sm.screen_mode = 1;
  compute_play_window_size(w.sm, w.cards, w.frame, true, &w.layout);
  EXPECT_FALSE(w.layout.arc_hands);
}

TEST(PlayWindowSize, WideFramesAndBounds) {
  window_case w;
  w.cards.max_width = 144;  // keep 13 card widths out of the way
  // main width - 20 + 8 - 300 is the computed width.
  w.sm.main_rect[2] = 2 + 1200 + 312;
  compute_play_window_size(w.sm, w.cards, w.frame, false, &w.layout);
  // A computed width of 1200 comes out 8 smaller, while 1199 below is kept as it is. The limit is
  // therefore met at 1200 itself, and a window just under it ends up wider than one just on it.
  EXPECT_EQ(w.width(), 1192);
  w.sm.main_rect[2] = 2 + 1199 + 312;
  compute_play_window_size(w.sm, w.cards, w.frame, false, &w.layout);
  EXPECT_EQ(w.width(), 1199);

  w.sm.main_rect[2] = 400;
  compute_play_window_size(w.sm, w.cards, w.frame, false, &w.layout);
  // Only 398 - 312 = 86 would be left, so the lower bound of nine minimum card widths, 756, takes
  // over.
  EXPECT_EQ(w.width(), 9 * 84);
  w.cards.max_width = 54;  // 13 x 54 = 702 < 9 x 84
  compute_play_window_size(w.sm, w.cards, w.frame, false, &w.layout);
  // The two bounds now contradict each other, 702 at most against 756 at least, and the upper one
  // wins. Applying them in the other order would give 756.
  EXPECT_EQ(w.width(), 13 * 54);
}

TEST(PlayWindowSize, MarkersByScreenClassAndHeight) {
  // Mode 3 needs a height of 900 for markers, with 899 just missing it. Mode 4 has them at 768
  // already, and mode 2 goes without them even at 1200.
  const struct {
    int mode, cy, marker;
  } rows[] = {{3, 899, 0}, {3, 900, 28}, {4, 768, 30}, {5, 1200, 30}, {2, 1200, 0}};
  for (const auto& r : rows) {
    window_case w;
    w.sm.screen_mode = r.mode, w.sm.screen_cy = r.cy;
    compute_play_window_size(w.sm, w.cards, w.frame, false, &w.layout);
    EXPECT_EQ(w.layout.name_extra_x, r.marker) << r.mode << " " << r.cy;
    // The large-screen flag and the marker size have to agree: the flag is set exactly in the rows
    // where the marker is not 0.
    EXPECT_EQ(w.layout.large_screen != 0, r.marker != 0) << r.mode << " " << r.cy;
  }
}

TEST(SeatPositions, TurnSoTheScreenSouthSeatIsAtTheBottom) {
  // Seats and positions both count clockwise from 0, so a position is (seat - screen_south + 2) &
  // 3. With East as screen south, North gives (0 - 1 + 2) & 3 = 1, the right side. The last row's
  // 7 is no seat and leaves the table unturned, where the formula alone would give 3 for North.
  const struct {
    int screen_south;
    int n, e, s, w;
  } rows[] = {{SOUTH, 0, 1, 2, 3}, {NORTH, 2, 3, 0, 1}, {EAST, 1, 2, 3, 0}, {WEST, 3, 0, 1, 2}, {7, 0, 1, 2, 3}};
  for (const auto& r : rows) {
    EXPECT_EQ(seat_position(NORTH, r.screen_south), r.n) << r.screen_south;
    EXPECT_EQ(seat_position(EAST, r.screen_south), r.e) << r.screen_south;
    EXPECT_EQ(seat_position(SOUTH, r.screen_south), r.s) << r.screen_south;
    EXPECT_EQ(seat_position(WEST, r.screen_south), r.w) << r.screen_south;
  }
  // The list is indexed by seat. A seat number outside it comes back unchanged, and so does a seat
  // whose entry is -1, so the caller gets a number it passed in and not the -1.
  EXPECT_EQ(position_of_seat({2, 3, 0, 1}, 255), 255);
  EXPECT_EQ(position_of_seat({2, -1, 0, 1}, EAST), EAST);
  EXPECT_EQ(position_of_seat({2, 3, 0, 1}, NORTH), 2);
  // The switch comes on top of the turn. With South at the bottom it brings North down there; with
  // North already at the bottom it sends North back to the top.
  EXPECT_EQ(ns_position(NORTH, true, SOUTH), POS_BOTTOM);
  EXPECT_EQ(ns_position(NORTH, true, NORTH), POS_TOP);
  EXPECT_EQ(ns_position(EAST, false, SOUTH), POS_RIGHT);
}

TEST(SeatPositions, NorthAndSouthSwitchForAHumanDummy) {
  // The case that switches: computer North declares, so the human South is dummy, and East and
  // West are computers. The later inputs are copies of this one with a field or two changed, to
  // show which conditions count.
  ns_switch_input dummy_south;
  dummy_south.gstat = 6;
  dummy_south.seat_kind = {SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER};
  dummy_south.declarer = NORTH, dummy_south.screen_south = SOUTH, dummy_south.switch_option = true;
  EXPECT_EQ(ns_switch_decision(dummy_south), std::optional<bool>(true));

  ns_switch_input off = dummy_south;
  off.switch_option = false;
  // No value means that there is nothing to decide, which differs from a decision not to switch.
  // With force set, the same input yields an explicit false.
  EXPECT_EQ(ns_switch_decision(off), std::nullopt);
  off.force = true;
  EXPECT_EQ(ns_switch_decision(off), std::optional<bool>(false));

  // The mirror image: the human sits North, South declares, and the table is already turned with
  // North at the bottom.
  ns_switch_input dummy_north = dummy_south;
  dummy_north.seat_kind = {SK_HUMAN, SK_COMPUTER, SK_COMPUTER, SK_COMPUTER};
  dummy_north.declarer = SOUTH, dummy_north.screen_south = NORTH;
  EXPECT_EQ(ns_switch_decision(dummy_north), std::optional<bool>(true));
  EXPECT_EQ(ns_position(SOUTH, true, NORTH), POS_BOTTOM);  // South back at the bottom

  // One condition is broken at a time, and blocked is copied afresh before each, so an earlier
  // change cannot be what stops the switch.
  ns_switch_input blocked = dummy_south;
  blocked.seat_kind[EAST] = SK_HUMAN;
  EXPECT_EQ(ns_switch_decision(blocked), std::nullopt);
  blocked = dummy_south;
  blocked.gstat = 4;
  EXPECT_EQ(ns_switch_decision(blocked), std::nullopt);
  blocked = dummy_south;
  blocked.declarer = EAST;
  EXPECT_EQ(ns_switch_decision(blocked), std::nullopt);
  // The declarer is still East, from the line above; this flag alone turns the refusal into a
  // switch.
  blocked.declarer_kind_swapped = true;
  EXPECT_EQ(ns_switch_decision(blocked), std::optional<bool>(true));
}

// Input that does show bars, so a test need only alter the field it is about. The table is 300 by
// 240 with its centre at (250, 320), and the numbers expected below derive from that.
mark_input marks(int screen_cy, int char_height = 16) {
  mark_input in;
  in.table = hand_rect{100, 200, 400, 440};
  in.screen_mode = 3, in.screen_cy = screen_cy, in.char_height = char_height;
  in.gstat = 5, in.show_vuln = true;
  return in;
}

TEST(VulnerabilityBars, PlacesByScreenHeight) {
  auto bars = vulnerability_bars_for(marks(801));
  ASSERT_TRUE(bars);
  // A bar covers the middle half of its side: 300 / 4 = 75 in from each end gives 175 to 325, and
  // 240 / 4 = 60 gives 260 to 380. On the tall screen it is 5 thick and stands 3 clear of the
  // table. The order is top, bottom, right, left.
  EXPECT_EQ(bars->rects[0], (hand_rect{175, 192, 325, 197}));
  EXPECT_EQ(bars->rects[1], (hand_rect{175, 443, 325, 448}));
  EXPECT_EQ(bars->rects[2], (hand_rect{403, 260, 408, 380}));
  EXPECT_EQ(bars->rects[3], (hand_rect{92, 260, 97, 380}));
  // The smaller form is 4 thick with a gap of 2, so the top bar runs from 194 to 198.
  EXPECT_EQ(vulnerability_bars_for(marks(700))->rects[0], (hand_rect{175, 194, 325, 198}));
  // At this middle height the character height decides: 19 still gets the thick bars, 20 the thin
  // ones. At 700 a character height of 16 did not help.
  EXPECT_EQ(vulnerability_bars_for(marks(750, 19))->rects[0], (hand_rect{175, 192, 325, 197}));
  EXPECT_EQ(vulnerability_bars_for(marks(750, 20))->rects[0], (hand_rect{175, 194, 325, 198}));
}

TEST(VulnerabilityBars, ColoursFollowTheTurnedTable) {
  // Bit 1 of the vulnerability stands for North-South and bit 2 for East-West. The bars follow
  // where the sides now sit: with North on the right, a vulnerable North-South reddens the
  // vertical pair, and with North on the left, East-West has the top and bottom.
  const struct {
    int vulnerability, north_position;
    bool horizontal, vertical;
  } rows[] = {{0, POS_TOP, false, false}, {3, POS_TOP, true, true},    {1, POS_BOTTOM, true, false},
              {1, POS_RIGHT, false, true}, {2, POS_TOP, false, true}, {2, POS_LEFT, true, false}};
  for (const auto& r : rows) {
    mark_input in = marks(801);
    in.vulnerability = r.vulnerability, in.north_position = r.north_position;
    const auto bars = vulnerability_bars_for(in);
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->red, (std::array<bool, 4>{r.horizontal, r.horizontal, r.vertical, r.vertical}))
        << r.vulnerability << " " << r.north_position;
  }
  mark_input none = marks(801);
  // Each of the three inputs starts again from marks(801) and lacks one condition; any one of them
  // is enough for no bars at all.
  none.gstat = 1;
  EXPECT_FALSE(vulnerability_bars_for(none));
  none = marks(801), none.screen_mode = 0;
  EXPECT_FALSE(vulnerability_bars_for(none));
  none = marks(801), none.show_vuln = false;
  EXPECT_FALSE(vulnerability_bars_for(none));
}

TEST(SeatArrows, PointFromTheTableTowardEachHand) {
  const hand_rect table{100, 200, 400, 440};
  using pt = std::array<int, 2>;
  const seat_arrow top = seat_arrow_at(table, 28, 28, POS_TOP);
  // The base lies 4 above the table (200 - 4 = 196) and reaches 28 to either side of the centre
  // 250; the tip is 28 further out, at 168. The corner order differs from side to side, so the
  // comparisons fix the order as well as the shape.
  EXPECT_EQ(top.corners, (std::array<pt, 3>{pt{222, 196}, pt{278, 196}, pt{250, 168}}));
  EXPECT_EQ(top.letter, (pt{244, 177}));
  const seat_arrow right = seat_arrow_at(table, 28, 28, POS_RIGHT);
  EXPECT_EQ(right.corners, (std::array<pt, 3>{pt{404, 292}, pt{404, 348}, pt{432, 320}}));
  EXPECT_EQ(right.letter, (pt{409, 312}));
  const seat_arrow bottom = seat_arrow_at(table, 30, 30, POS_BOTTOM);
  EXPECT_EQ(bottom.corners, (std::array<pt, 3>{pt{220, 444}, pt{250, 474}, pt{280, 444}}));
  EXPECT_EQ(bottom.letter, (pt{244, 449}));
  const seat_arrow left = seat_arrow_at(table, 30, 30, POS_LEFT);
  // Here the tip comes first: 100 - 4 - 30 = 66, level with the table's centre at 320.
  EXPECT_EQ(left.corners, (std::array<pt, 3>{pt{66, 320}, pt{96, 350}, pt{96, 290}}));
  EXPECT_EQ(left.letter, (pt{78, 312}));
  EXPECT_TRUE(side_vulnerable(1, SOUTH));
  EXPECT_FALSE(side_vulnerable(1, WEST));
  EXPECT_TRUE(side_vulnerable(3, WEST));
}

}  // namespace
