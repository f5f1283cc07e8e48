// The play layout's derived fields from the screen metrics, the hand card
// set and the play window's own fields.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "shell/play_layout.h"

namespace {

using rect = std::array<int32_t, 4>;
// Compares the results of compute_play_layout_from with exact pixel values for two sample screens.
// case_a and case_b fill a setup, a test may then change single values, and run() computes. The
// layout member is both input and output: client size, margins and flags must be in place before
// run(), and the derived rectangles and steps are read from the same struct afterwards. as_rect
// turns its plain four-value arrays into a type that gtest can compare.
rect as_rect(const int32_t* r) { return {r[0], r[1], r[2], r[3]}; }

struct setup {
  screen_metrics sm{};
  card_metrics cards{};
  layout_start start{};
  // The last two values reappear in the trace's Sys line as 23 and 20.
  play_layout_env env{'B', 4, 23, 20};
  layout_metrics layout{};

  void run(play_layout_trace* trace = nullptr) {
    compute_play_layout_from(sm, cards, start, env, &layout, trace);
  }
};

// A 1280 x 1024 screen: mode 3, the explanation in its column, a large screen.
setup case_a() {
  setup s;
  s.sm.screen_mode = 3, s.sm.expl_position = 3, s.sm.char_width = 7, s.sm.char_height = 16;
  s.cards = card_metrics{96, 128, 84, 112, 33, 24};
  // The third value is the button width before widening. Here 70 grows to 100, and eight such
  // buttons take 800 of the 966 pixels; in case_b eight of 80 + 30 would need 880 of 600, so 80
  // stays.
  s.start = layout_start{6, 19, 70};
  layout_metrics& l = s.layout;
  l.control_line_height = 30;
  l.hand_margin_x = 2, l.hand_margin_y = 5, l.table_gap_x = 4, l.row_gap_y = 7;
  l.large_screen = 1;
  l.name_extra_x = l.name_extra_y = 28;
  // Only right and bottom are set; left and top keep the zero from the initialiser.
  l.client_rect[2] = 966, l.client_rect[3] = 662;
  l.button_height = 22, l.button_top = 4;
  return s;
}

// An 800 x 600 screen with small cards: mode 0, the explanation beside the table.
setup case_b() {
  setup s;
  s.sm.screen_mode = 0, s.sm.expl_position = 1, s.sm.char_width = 8, s.sm.char_height = 16;
  s.cards = card_metrics{54, 72, 54, 72, 21, 20};
  s.start = layout_start{3, 16, 80};
  layout_metrics& l = s.layout;
  l.control_line_height = 30;
  l.hand_margin_x = 2, l.hand_margin_y = 2, l.table_gap_x = 4, l.row_gap_y = 4;
  l.client_rect[2] = 600, l.client_rect[3] = 400;
  return s;
}

// Boxes are numbered row by row but names clockwise, so index 2 is the lower left box and the
// lower right name. The outer box edges follow from the client: 966 - 2 = 964 on the right, and
// 662 - 30 - 5 = 627 at the bottom, below which lie the margin and the control line.
TEST(PlayLayout, ALargeScreenWithFlatHands) {
  setup s = case_a();
  play_layout_trace trace{};
  s.run(&trace);
  const layout_metrics& l = s.layout;
  EXPECT_EQ(as_rect(l.box_rects[0]), (rect{2, 5, 95, 65}));
  EXPECT_EQ(as_rect(l.box_rects[1]), (rect{871, 5, 964, 65}));
  EXPECT_EQ(as_rect(l.box_rects[2]), (rect{2, 567, 95, 627}));
  EXPECT_EQ(as_rect(l.box_rects[3]), (rect{871, 567, 964, 627}));
  EXPECT_EQ(as_rect(l.table_rect), (rect{331, 177, 635, 454}));
  EXPECT_EQ(l.ns_suit_gap, 3);
  EXPECT_EQ(l.ew_suit_gap, 54);
  EXPECT_EQ(l.ns_card_step, 45);
  EXPECT_EQ(l.ew_card_step, 38);
  EXPECT_EQ(as_rect(l.name_rects[0]), (rect{5, 67, 95, 117}));
  EXPECT_EQ(as_rect(l.name_rects[1]), (rect{871, 126, 961, 176}));
  EXPECT_EQ(as_rect(l.name_rects[2]), (rect{871, 515, 961, 565}));
  EXPECT_EQ(as_rect(l.name_rects[3]), (rect{5, 457, 95, 507}));
  EXPECT_EQ(l.button_width, 100);
  EXPECT_EQ(l.button_gap, 32);
  EXPECT_EQ(l.name_lower_margin, 6);
  // SE and SW give the inner edges of the lower boxes: 871 is the left edge of box 3, 95 the right
  // edge of box 2.
  EXPECT_STREQ(trace.lines[3], "- KO: Table C 331 177 635 454  SE 871 SW 95\n");
  EXPECT_STREQ(trace.lines[5], "- Button: width 100 height 22 line_y 4 spacing 32\n");
  EXPECT_STREQ(trace.lines[6], "- Sys: CYCAPTION 23 CYMENU 20\n");
}

TEST(PlayLayout, ArcHandsOnALargeScreenPutTheSideNamesBesideTheTable) {
  setup s = case_a();
  s.layout.arc_hands = 1;
  s.layout.client_rect[2] = 1248;
  s.run();
  const layout_metrics& l = s.layout;
  // Taken from the result itself, so the check below fixes the table's width of 304 and its
  // vertical place, not its left edge.
  const int32_t table_left = l.table_rect[0];
  // The wider client moves the table and so the side names.
  EXPECT_EQ(as_rect(l.table_rect), (rect{table_left, 201, table_left + 304, 478}));
  EXPECT_EQ(l.name_rects[0][1], 110);
  EXPECT_EQ(l.name_rects[0][3], 160);
  EXPECT_EQ(l.name_rects[2][1], 495);
  EXPECT_EQ(l.name_rects[2][3], 545);
  EXPECT_EQ(l.name_rects[1][1], 172);
  EXPECT_EQ(l.name_rects[1][3], 200);
  EXPECT_EQ(l.name_rects[1][0], l.table_rect[2] + 4 + 4 + 28 + l.ew_card_step);
  EXPECT_EQ(l.name_rects[3][0], 2 + 4 + l.ew_card_step);
  EXPECT_EQ(l.name_rects[3][2] - l.name_rects[3][0], 210);
  // A second computation starts again from the start values: the buttons
  // are widened once only.
  s.run();
  EXPECT_EQ(s.layout.button_width, 100);
  EXPECT_EQ(s.layout.button_gap, 67);
}

TEST(PlayLayout, ArcHandsInTheCaseOfTheNarrowClient) {
  setup s = case_a();
  s.layout.arc_hands = 1;
  s.run();
  const layout_metrics& l = s.layout;
  EXPECT_EQ(as_rect(l.table_rect), (rect{331, 201, 635, 478}));
  EXPECT_EQ(as_rect(l.name_rects[0]), (rect{5, 110, 95, 160}));
  EXPECT_EQ(as_rect(l.name_rects[2]), (rect{871, 495, 961, 545}));
  // The sums of the wide client hold here too, with a card step of 38: 635 + 4 + 4 + 28 + 38 =
  // 709, and 2 + 4 + 38 = 44 for the name on the left.
  EXPECT_EQ(as_rect(l.name_rects[1]), (rect{709, 172, 919, 200}));
  EXPECT_EQ(as_rect(l.name_rects[3]), (rect{44, 172, 254, 200}));
}

// The card height 72 is below 4 * (3 + 16) = 76, so the start values 3 and 16 become 2 and 15.
TEST(PlayLayout, SmallCardsOnASmallScreen) {
  setup s = case_b();
  s.run();
  const layout_metrics& l = s.layout;
  // Cards lower than four times the two line values lower both by one.
  EXPECT_EQ(l.box_line_unit, 2);
  EXPECT_EQ(l.name_line_step, 15);
  EXPECT_EQ(l.name_lower_margin, 1);
  EXPECT_EQ(as_rect(l.box_rects[3]), (rect{500, 316, 598, 368}));
  EXPECT_EQ(as_rect(l.table_rect), (rect{211, 85, 389, 241}));
  EXPECT_EQ(l.ns_suit_gap, 1);
  EXPECT_EQ(l.ns_card_step, 19);
  EXPECT_EQ(l.ew_card_step, 29);
  EXPECT_EQ(l.ew_suit_gap, 28);
  EXPECT_EQ(as_rect(l.name_rects[1]), (rect{500, 52, 594, 84}));
  // Eight widened buttons do not fit: the width stays.
  EXPECT_EQ(l.button_width, 80);
  EXPECT_EQ(l.button_gap, 4);
  // Computed again, the line values are lowered from the start values, not twice.
  s.run();
  EXPECT_EQ(s.layout.box_line_unit, 2);
  EXPECT_EQ(s.layout.name_line_step, 15);
}

// In the narrow client the step is held at 1 and the button gap at 0 instead of turning negative.
// The upper limits differ for cards 54 wide: 53 for north-south, the full 54 for east-west.
TEST(PlayLayout, CardStepsStayBetweenOneAndTheCardWidth) {
  setup narrow = case_b();
  narrow.layout.client_rect[2] = 400;
  narrow.run();
  EXPECT_EQ(narrow.layout.ns_card_step, 1);
  EXPECT_EQ(narrow.layout.button_gap, 0);

  setup wide = case_b();
  wide.layout.client_rect[2] = 3000;
  wide.run();
  EXPECT_EQ(wide.layout.ns_card_step, 53);
  EXPECT_EQ(wide.layout.ew_card_step, 54);
}

TEST(PlayLayout, CardStyleCAndTheExplanationColumnWidenTheSteps) {
  setup b = case_b();
  b.env.cards_pref = 'C';
  b.cards.width = 50;
  b.run();
  // ((400 - 5 - 100 - 108 + 8) / 9, (147 + 27) / 5)
  EXPECT_EQ(b.layout.ns_card_step, 21);
  EXPECT_EQ(b.layout.ew_card_step, 34);
  setup column = case_b();
  column.sm.expl_position = 2;
  column.run();
  EXPECT_EQ(column.layout.ns_suit_gap, 0);
  // 184 / 9 truncates to 20, and the added 4 makes 24. The east-west step is case_b's usual 29
  // with 2 added.
  EXPECT_EQ(column.layout.ns_card_step, (400 - 0 - 216) / 9 + 4);
  EXPECT_EQ(column.layout.ew_card_step, 29 + 2);
}

}  // namespace
