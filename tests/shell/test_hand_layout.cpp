// The hand windows' geometry: suit order, places, arcs, hit tests, card
// positions, the redraw decisions and which clicks count.
#include <gtest/gtest.h>

#include "shell/hand_layout.h"

namespace {

// The suit numbers index the hand's suits and slots and also serve as contract strains. Strain 4
// in the tests below is none of the four suits.
constexpr int C = 0, D = 1, H = 2, S = 3;

// Takes the suit first, the reverse of make_card, so that expectations read as suit and then rank.
int card(int suit, int rank) { return make_card(rank, suit); }

// Fills suit s with n cards, highest first.
void give(hand_state* hand, int s, int n) {
  // Entry i gets rank 12 - i, so the tests name the card at index i as card(s, 12 - i). The
  // entries after the n cards hold NO_CARD, which marks the suit's end.
  for (int i = 0; i < 13; ++i) hand->suits[s][i] = hand_entry{static_cast<uint16_t>(i < n ? card(s, 12 - i) : NO_CARD), 0};
}

// Counts come in the order spades, hearts, diamonds, clubs, the reverse of the suit numbers.
hand_state hand_of(int position, int spades, int hearts, int diamonds, int clubs, int width = 559) {
  hand_state hand;
  hand.position = position;
  give(&hand, S, spades), give(&hand, H, hearts), give(&hand, D, diamonds), give(&hand, C, clubs);
  hand.width = width, hand.height = 130;
  return hand;
}

// Cards are 71 wide and show 15 of their width under the next one, so a suit of k cards is (k - 1)
// * 15 + 71 wide. A rise of 0 turns the arcs off.
hand_env ns_env(int arc_rise = 0) {
  hand_env env;
  env.layout.ns_card_step = 15, env.layout.ns_suit_gap = 10;
  env.layout.arc_hands = arc_rise > 0;
  env.cards = card_metrics{96, 128, 71, 96, arc_rise, 0};
  return env;
}

// Rows lie 55 apart, less than the card height of 96, so a row covers the lower part of the one
// before it.
hand_env ew_env() {
  hand_env env;
  env.layout.ew_card_step = 16, env.layout.ew_suit_gap = 55;
  env.cards = card_metrics{96, 128, 71, 96, 30, 0};
  return env;
}

// With the trump-first flag, clubs, diamonds or hearts as trump lead and the colours alternate;
// spades or strain 4 give the usual order. Without the flag the strain is ignored, as the rows
// with strain C show: spades still lead.
TEST(DisplaySuit, OrdersBySuitPreferenceAndTrump) {
  struct row {
    uint32_t prefs;
    int strain;
    int left_to_right[4];
  };
  const row rows[] = {
      {PREF_SUIT_SEQ_TRUMP_FIRST, C, {C, H, S, D}},
      {PREF_SUIT_SEQ_TRUMP_FIRST, D, {D, S, H, C}},
      {PREF_SUIT_SEQ_TRUMP_FIRST, H, {H, S, D, C}},
      {PREF_SUIT_SEQ_TRUMP_FIRST, S, {S, H, D, C}},
      {PREF_SUIT_SEQ_TRUMP_FIRST, 4, {S, H, D, C}},
      {PREF_SUIT_SEQ_TRUMP_FIRST | PREF_SUIT_SEQ_SHCD, 4, {S, H, C, D}},
      {PREF_SUIT_SEQ_SHCD, C, {S, H, C, D}},
      {0, C, {S, H, D, C}},
  };
  for (const row& r : rows) {
    hand_env env;
    env.preference_flags = r.prefs, env.contract_strain = r.strain;
    // Display place 3 is the leftmost, so the places are asked from 3 down to 0.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(display_suit(env, 3 - i), r.left_to_right[i]) << r.prefs << " " << r.strain;
  }
}

TEST(NorthSouthHand, PlacesSuitsFaceDownGroupsAndHits) {
  hand_env env = ns_env();
  hand_state hand = hand_of(POS_TOP, 4, 3, 3, 3);
  ns_arrange_suits(env, &hand);
  // The suits are 116, 101, 101 and 101 wide. With a gap of 10 after each, the last included, they
  // take 459, and (559 - 459) / 2 = 50 is the left edge. Hearts follow at 50 + 116 + 10 = 176.
  EXPECT_EQ(hand.faceup_slots[S].x, 50);
  EXPECT_EQ(hand.faceup_slots[H].x, 176);
  EXPECT_EQ(hand.faceup_slots[D].x, 287);
  EXPECT_EQ(hand.faceup_slots[C].x, 398);
  EXPECT_EQ(hand.arc_centre, 279);
  // Right ends of groups 3 and 2, left ends of 1 and 0.
  EXPECT_EQ(hand.facedown_slots[3].x, 156);
  EXPECT_EQ(hand.facedown_slots[2].x, 267);
  EXPECT_EQ(hand.facedown_slots[1].x, 277);
  EXPECT_EQ(hand.facedown_slots[0].x, 388);
  EXPECT_TRUE(hand.facedown_slots[3].right_aligned && !hand.facedown_slots[0].right_aligned);

  // The gap between two suits belongs to the left one: its last card.
  EXPECT_EQ(ns_hit_test(env, hand, 170, 10), card(S, 9));
  EXPECT_EQ(ns_hit_test(env, hand, 50, 10), card(S, 12));
  EXPECT_EQ(ns_hit_test(env, hand, 177, 10), card(H, 12));
  EXPECT_EQ(ns_hit_test(env, hand, 49, 10), NO_CARD);
  EXPECT_EQ(ns_hit_test(env, hand, 520, 10), card(C, 10));
  EXPECT_EQ(ns_hit_test(env, hand, 558, 10), card(C, 10));
}

TEST(NorthSouthHand, FaceDownCardLeavesTheOuterCardOfTheShrinkingGroup) {
  hand_env env = ns_env();
  hand_state hand = hand_of(POS_TOP, 4, 3, 3, 2);
  ns_arrange_suits(env, &hand);
  hand.face_down = true;
  int x = 0, y = 0;
  ASSERT_TRUE(ns_card_pos(env, hand, card(S, 12), &x, &y));
  // Three hidden cards are 2 * 15 + 71 = 101 wide, and 156 - 101 = 55. The place comes from the
  // group and not from the card asked for, since a hidden hand does not show which card left.
  EXPECT_EQ(x, 55);  // group 3 (3 cards), right-aligned at 156
  hand = hand_of(POS_TOP, 0, 0, 0, 0);
  hand.face_down = true;
  // With no hidden card left there is no place to report, and the call returns false.
  EXPECT_FALSE(ns_card_pos(env, hand, card(S, 12), &x, &y));
  EXPECT_FALSE(ns_card_pos(env, hand, NO_CARD, &x, &y));
}

TEST(NorthSouthHand, ArcDepthAndOffsets) {
  hand_env env = ns_env(30);
  hand_state bottom = hand_of(POS_BOTTOM, 4, 3, 3, 3), top = hand_of(POS_TOP, 4, 3, 3, 3);
  ns_arrange_suits(env, &bottom);
  ns_arrange_suits(env, &top);
  // Half the rise plus 2 * w * w / (15 * rise), w being the 459 of the four suits with their gaps:
  // 15 + 936 = 951. The sign tells the two hands apart, negative for the top one.
  EXPECT_EQ(bottom.arc_height, 951);
  EXPECT_EQ(top.arc_height, -951);
  // The two hands mirror each other: at the same x their offsets add up to the rise, 21 + 9 and 0
  // + 30.
  EXPECT_EQ(arc_offset(env, bottom, 50), 21);
  EXPECT_EQ(arc_offset(env, top, 50), 9);
  EXPECT_EQ(arc_offset(env, bottom, 176), 0);
  EXPECT_EQ(arc_offset(env, top, 176), 30);

  // A short hand is as deep as five cards; a rise below 1 counts as 1.
  hand_state short_hand = hand_of(POS_BOTTOM, 1, 0, 0, 0);
  ns_arrange_suits(env, &short_hand);
  // One card is narrower than the least width of five cards, 5 * 71 = 355, so 355 is used.
  EXPECT_EQ(short_hand.arc_height, 15 + 2 * 355 * 355 / 450);
  env.cards.rise = 0;
  ns_arrange_suits(env, &short_hand);
  // The rise of 0 counts as 1 in the divisor, which avoids a division by zero, and half of 1 is 0
  // in whole numbers.
  EXPECT_EQ(short_hand.arc_height, 2 * 355 * 355 / 15);

  // The card sits where the arc puts it, and the hit follows.
  env = ns_env(30);
  int x = 0, y = 0;
  // The bottom hand still holds the arc worked out with a rise of 30, which is why the environment
  // goes back to 30 before this. The card's top is at 21 here, so a click at y 25 hits it and one
  // at y 10 passes above it.
  ASSERT_TRUE(ns_card_pos(env, bottom, card(S, 12), &x, &y));
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 21);
  EXPECT_EQ(ns_hit_test(env, bottom, 55, 25), card(S, 12));
  EXPECT_EQ(ns_hit_test(env, bottom, 55, 10), NO_CARD);
}

// The suit wraps for its length, not for lack of room: eight cards in one row would take 7 * 16 +
// 71 = 183 of the 300. Cards 0 to 5 stay in the row and cards 6 and 7 go to the row below, shifted
// so that card 7 stands under card 5 at x 80.
TEST(EastWestHand, LongSuitWrapsUnderItsSixthCard) {
  hand_env env = ew_env();
  hand_state hand = hand_of(POS_RIGHT, 8, 2, 2, 1, 300);
  ew_arrange_suits(env, &hand);
  EXPECT_EQ(hand.wrap_suit, S);
  EXPECT_EQ(hand.faceup_slots[S].last, 5);
  EXPECT_EQ(hand.overflow_slot.y, 55);
  EXPECT_EQ(hand.overflow_slot.x, 64);
  EXPECT_EQ(hand.overflow_slot.first, 6);
  EXPECT_EQ(hand.overflow_slot.x + 16, 5 * 16);  // the last card under card 5
  // Hearts, painted later, cover the overflow's first card.
  EXPECT_EQ(ew_hit_test(env, hand, 70, 60), card(H, 11));
  EXPECT_EQ(ew_hit_test(env, hand, 90, 60), card(S, 12 - 7));
  EXPECT_EQ(ew_hit_test(env, hand, 5, 30), card(S, 12));
}

// The empty club row moves up to directly below the spades and takes their overflow. No other suit
// shares that row, so the overflow can start at x 0.
TEST(EastWestHand, VoidRowFollowsTheWrappedSuit) {
  hand_env env = ew_env();
  hand_state hand = hand_of(POS_RIGHT, 8, 3, 2, 0, 300);
  ew_arrange_suits(env, &hand);
  EXPECT_EQ(hand.faceup_slots[S].y, 0);
  EXPECT_EQ(hand.faceup_slots[C].y, 55);
  EXPECT_EQ(hand.faceup_slots[H].y, 110);
  EXPECT_EQ(hand.faceup_slots[D].y, 165);
  EXPECT_EQ(hand.overflow_slot.x, 0);
  EXPECT_EQ(hand.overflow_slot.y, 55);
  const struct {
    int x, y, index;
  } clicks[] = {{5, 60, 6}, {20, 60, 7}, {80, 60, 7}, {5, 30, 0}, {90, 30, 5}};
  // Card 7 begins at 16 and covers card 6 from there on. At y 60 the first spade row still lies
  // underneath, but the overflow is on top and wins.
  for (const auto& c : clicks) EXPECT_EQ(ew_hit_test(env, hand, c.x, c.y), card(S, 12 - c.index)) << c.x << "," << c.y;
  EXPECT_EQ(ew_hit_test(env, hand, 5, 115), card(H, 12));

  int x = 0, y = 0;
  ASSERT_TRUE(ew_card_pos(env, hand, card(S, 12 - 7), &x, &y));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 55);
}

// Clubs have no row beneath them. The void diamonds give up the top row, the other suits move up
// by 55, and the freed bottom row takes the overflow.
TEST(EastWestHand, WrappedSuitInTheBottomRowMovesUp) {
  hand_env env = ew_env();
  env.preference_flags = PREF_SUIT_SEQ_TRUMP_FIRST, env.contract_strain = D;  // rows D, S, H, C
  hand_state hand = hand_of(POS_LEFT, 2, 3, 0, 8, 300);
  ew_arrange_suits(env, &hand);
  EXPECT_EQ(hand.wrap_suit, C);
  EXPECT_EQ(hand.faceup_slots[S].y, 0);
  EXPECT_EQ(hand.faceup_slots[H].y, 55);
  EXPECT_EQ(hand.faceup_slots[C].y, 110);
  EXPECT_EQ(hand.faceup_slots[D].y, 165);
  EXPECT_EQ(hand.overflow_slot.y, 165);
  EXPECT_EQ(ew_hit_test(env, hand, 20, 170), card(C, 12 - 7));
}

// With no void and the long suit at the bottom, the overflow goes into the row above.
TEST(EastWestHand, OverflowAboveCutsTheWrappedRow) {
  hand_env env = ew_env();
  env.preference_flags = PREF_SUIT_SEQ_TRUMP_FIRST, env.contract_strain = D;  // rows D, S, H, C
  hand_state hand = hand_of(POS_LEFT, 1, 2, 2, 8, 300);
  ew_arrange_suits(env, &hand);
  EXPECT_EQ(hand.overflow_slot.y, 110);  // hearts' row, above the clubs
  EXPECT_EQ(hand.overflow_slot.x, (12 - 8) * 16);
  rect_region overflow;
  ASSERT_TRUE(ew_overflow_region(env, hand, false, &overflow));
  // Two cards reach from 64 to 64 + 16 + 71 = 151, and the region ends at 165, where the club row
  // begins and covers them. The extra parentheses keep the macro from splitting the braces at
  // their commas.
  EXPECT_EQ(overflow.bounds(), (hand_rect{64, 110, 64 + 16 + 71, 165}));
}

TEST(HandCards, PrintedExtentsCountOnlyHeldSuits) {
  // A 5-4-4-0 hand: runs of (k - 1) steps plus one card, a void adds nothing.
  const hand_state hand = hand_of(POS_TOP, 5, 4, 4, 0);
  // Five cards give 4 * 20 + 60 = 140 and four give 120. The row adds the suits up without gaps.
  EXPECT_EQ(widest_suit_extent(hand, 20, 60), 140);
  EXPECT_EQ(row_extent(hand, 20, 60), 140 + 120 + 120);
  const hand_state empty = hand_of(POS_TOP, 0, 0, 0, 0);
  EXPECT_EQ(widest_suit_extent(empty, 20, 60), 0);
  EXPECT_EQ(row_extent(empty, 20, 60), 0);
  // Cards after the end marker do not count.
  hand_state broken = hand_of(POS_TOP, 1, 0, 0, 0);
  // Index 1 holds NO_CARD, so counting stops there and the card at index 2 does not widen the row.
  broken.suits[S][2] = hand_entry{static_cast<uint16_t>(card(S, 3)), 0};
  EXPECT_EQ(row_extent(broken, 20, 60), 60);
}

TEST(HandCards, SuitComparisonFindsTheFirstCardToRedraw) {
  auto suit_of = [](std::initializer_list<int> cards) {
    suit_cards s;
    int i = 0;
    for (int c : cards) s[i++].card_code = static_cast<uint16_t>(c);
    return s;
  };
  const suit_cards four = suit_of({12, 10, 7, 3}), five = suit_of({12, 10, 7, 3, 1});
  // When the first suit is the shorter, the answer is its own last card, 3; when it is the longer,
  // its first extra card, 4. With both present but different, it is the first index that differs.
  EXPECT_EQ(compare_suit(four, five).first, 3);
  EXPECT_EQ(compare_suit(five, four).first, 4);
  EXPECT_EQ(compare_suit(five, suit_of({12, 10, 3, 1})).first, 2);
  EXPECT_EQ(compare_suit(suit_of({}), five).first, 0);

  suit_cards marked = five;
  marked[1].mark = MARK_SELECTED;
  const suit_change one = compare_suit(five, marked);
  EXPECT_EQ(one.first, 4);
  // A single differing mark is reported apart in lone_mark, and first stays at the last card, as
  // it does for equal suits. A second one changes first to -1.
  EXPECT_EQ(one.lone_mark, 1);
  marked[3].mark = MARK_SELECTED;
  EXPECT_EQ(compare_suit(five, marked).first, -1);

  suit_cards full;
  for (int i = 0; i < 13; ++i) full[i].card_code = static_cast<uint16_t>(12 - i);
  EXPECT_EQ(compare_suit(full, full).first, 12);
}

// The flag decides which group shrinks: from 11 to 10 cards it is group 0 without it and group 2
// with it. An unchanged count gives -1, no group at all.
TEST(HandCards, FaceDownRedrawOnlyTheGroupThatShrinks) {
  EXPECT_EQ(changed_hidden_group(false, 13, 12), 0);
  EXPECT_EQ(changed_hidden_group(true, 13, 12), 0);
  EXPECT_EQ(changed_hidden_group(false, 11, 10), 0);
  EXPECT_EQ(changed_hidden_group(true, 11, 10), 2);
  EXPECT_EQ(changed_hidden_group(false, 1, 0), 1);
  EXPECT_EQ(changed_hidden_group(true, 0, 1), 0);
  EXPECT_EQ(changed_hidden_group(false, 13, 13), -1);
}

TEST(HandClicks, CountOnlyForTheSeatToPlayAfterTheQuizPause) {
  // A click that counts: state 5, the clicked seat equal to the seat to play, both 2, and no quiz
  // running. Each row below changes just what it tests.
  const click_input base{5, false, 0, 0, 2, 2, 0};
  struct row {
    const char* what;
    click_input in;
    click_action expected;
  };
  // Works on a copy, so a change in one row does not carry over to the next.
  auto with = [&](auto change) {
    click_input in = base;
    change(in);
    return in;
  };
  const row rows[] = {
      {"own turn", base, click_action::choose_card},
      {"state 4", with([](click_input& i) { i.gstat = 4; }), click_action::ignore},
      {"2999 ms into a quiz", with([](click_input& i) { i.pquiz_start = 1000, i.now = 3999; }), click_action::ignore},
      {"3000 ms into a quiz", with([](click_input& i) { i.pquiz_start = 1000, i.now = 4000; }), click_action::choose_card},
      {"no clock yet", with([](click_input& i) { i.pquiz_start = 1000, i.now = 0; }), click_action::choose_card},
      {"another seat to play", with([](click_input& i) { i.current_player = 0; }), click_action::hand_click},
      {"a Computer seat", with([](click_input& i) { i.seat_kind = 2; }), click_action::hand_click},
      {"review, not enabled", with([](click_input& i) { i.gstat = 8; }), click_action::ignore},
      {"review enabled, any seat",
       with([](click_input& i) { i.gstat = 8, i.review_clicks = true, i.current_player = 1; }), click_action::choose_card},
  };
  // The pause ends at exactly 3000 ms: 3999 - 1000 is still ignored, 4000 - 1000 counts. A clock
  // of 0 skips the pause. In state 8 the review flag lets a click choose a card even when another
  // seat is to play.
  for (const row& r : rows) EXPECT_EQ(classify_card_click(r.in), r.expected) << r.what;
}

// The sign follows the hand's side: down for the top hand, up for the bottom one, left for the
// right hand and right for the left one. The last case moves away from the table and so is
// negative.
TEST(HandClicks, DragCountsTowardTheTable) {
  EXPECT_EQ(drag_toward_table(POS_TOP, 10, 10, 10, 31), 21);
  EXPECT_EQ(drag_toward_table(POS_BOTTOM, 10, 40, 10, 19), 21);
  EXPECT_EQ(drag_toward_table(POS_RIGHT, 40, 10, 20, 10), 20);
  EXPECT_EQ(drag_toward_table(POS_LEFT, 40, 10, 20, 10), -20);
}

TEST(RectRegion, UnionDifferenceAndBounds) {
  rect_region r(hand_rect{0, 0, 10, 10});
  r.add(hand_rect{5, 5, 20, 20});
  r.subtract(hand_rect{2, 2, 8, 8});
  EXPECT_TRUE(r.contains(1, 1));
  EXPECT_FALSE(r.contains(3, 3));
  // Right and bottom edges are outside a rectangle. The cut from 2 to 8 leaves 8 in, and the
  // region up to 20 has 19 but not 20.
  EXPECT_TRUE(r.contains(8, 8));
  EXPECT_TRUE(r.contains(19, 19));
  EXPECT_FALSE(r.contains(20, 19));
  EXPECT_EQ(r.bounds(), (hand_rect{0, 0, 20, 20}));
  int area = 0;
  for (const hand_rect& p : r.rects()) area += (p.right - p.left) * (p.bottom - p.top);
  // The squares of 100 and 225 share 25, and the cut of 36 lies wholly inside the first. The sum
  // comes out right only if the region's rectangles do not overlap.
  EXPECT_EQ(area, 100 + 225 - 25 - 36);
  r.subtract(hand_rect{-5, -5, 30, 30});
  EXPECT_TRUE(r.empty());
}

}  // namespace

namespace {

// A 1280 x 1024 play window without arcs: the hands between the boxes,
// beside the table and above the control line.
TEST(HandWindows, RectanglesAroundTheTable) {
  hand_env env;
  env.screen.screen_mode = 3, env.screen.expl_position = 3, env.screen.screen_cy = 1024;
  env.cards = card_metrics{96, 128, 84, 112, 33, 24};
  layout_metrics& l = env.layout;
  l.control_line_height = 30, l.hand_margin_x = 2, l.hand_margin_y = 5, l.table_gap_x = 4, l.row_gap_y = 7;
  l.large_screen = 1, l.name_extra_x = l.name_extra_y = 28, l.name_line_step = 19;
  l.box_width = 93, l.ew_suit_gap = 54;
  l.client_rect[2] = 966, l.client_rect[3] = 662;
  l.table_rect[0] = 331, l.table_rect[1] = 177, l.table_rect[2] = 635, l.table_rect[3] = 454;
  // The hand keeps 97 free on both sides, the box width of 93 plus twice the margin of 2: it runs
  // from 97 to 966 - 97 = 869.
  EXPECT_EQ(ns_hand_rect(env, POS_TOP), (hand_rect{97, 17, 869, 132}));
  EXPECT_EQ(ns_hand_rect(env, POS_BOTTOM), (hand_rect{97, 502, 869, 627}));
  // The inner edges stay 36 clear of the table on both sides, 635 + 36 = 671 and 331 - 36 = 295.
  EXPECT_EQ(ew_hand_rect(env, POS_RIGHT), (hand_rect{671, 180, 962, 468}));
  EXPECT_EQ(ew_hand_rect(env, POS_LEFT), (hand_rect{6, 180, 295, 468}));

  // With arcs the top hand reaches down by the rise, the bottom one up.
  l.arc_hands = 1;
  EXPECT_EQ(ns_hand_rect(env, POS_TOP), (hand_rect{97, 9, 869, 164}));
  EXPECT_EQ(ns_hand_rect(env, POS_BOTTOM), (hand_rect{97, 476, 869, 629}));
  // The side hands give way as well: this one starts at 204 instead of 180.
  EXPECT_EQ(ew_hand_rect(env, POS_RIGHT).top, 171 + 33);
  // A small screen puts the top hand at the window's top.
  l.arc_hands = 0, env.screen.screen_mode = 2, env.screen.screen_cy = 600;
  EXPECT_EQ(ns_hand_rect(env, POS_TOP).top, 3);
}

}  // namespace
