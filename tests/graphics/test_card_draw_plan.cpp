// The colours, visible widths and index places of drawn cards.
#include "graphics/card_draw_plan.h"

#include <gtest/gtest.h>

#include "core/config.h"
#include "core/types.h"
#include "graphics/color_table.h"

namespace {

// Checks the arithmetic behind a drawn card without a window: which colours it takes, how much of
// it is visible and where its rank and suit go. The functions get their state as arguments, so
// plain tests with tables of rows suffice. Colour entries come in pairs, with the red one directly
// after its black one, and this offset steps from one to the other.
constexpr int RED_TWIN = 1;
const int SPADE_KING = make_card(RANK_KING, SPADES), HEART_TEN = make_card(RANK_TEN, HEARTS);

// The winning mark (1) decides the face for each kind tried. The selected mark (2) counts for kind
// 1 but not for kind 0, which keeps its table colour. The frame stays plain without its
// preference, and even with it for an unmarked card of kind 1.
TEST(CardColors, FaceAndFrameFollowKindMarkAndPreferences) {
  struct row {
    int card, mark, kind;
    uint32_t prefs;
    uint32_t face, frame;
  } rows[] = {
      {SPADE_KING, 0, 1, 0, color_ref(CARD_NORM_BLACK), PLAIN_BLACK},
      {SPADE_KING, 3, 1, 0, color_ref(CARD_NORM_BLACK), PLAIN_BLACK},  // an unknown mark is plain
      {SPADE_KING, 0, 2, PREF_ENHANCE_CONTRAST, color_ref(CARD_NORM2_BLACK), PLAIN_BLACK},
      {SPADE_KING, 2, 1, PREF_ENHANCE_CONTRAST, color_ref(CARD_SEL_BLACK), PLAIN_BLACK},
      {SPADE_KING, 1, 1, 0, color_ref(CARD_WIN_BLACK), PLAIN_BLACK},
      {SPADE_KING, 1, 0, 0, color_ref(CARD_WIN_BLACK), PLAIN_BLACK},
      {HEART_TEN, 0, 0, 0, color_ref(CARD_TABLE_BLACK + RED_TWIN), PLAIN_RED},
      {HEART_TEN, 2, 0, PREF_ENHANCE_CONTRAST, color_ref(CARD_TABLE_BLACK + RED_TWIN), PLAIN_RED},
      {make_card(RANK_TWO, DIAMONDS), 1, 2, 0, color_ref(CARD_WIN_BLACK + RED_TWIN), PLAIN_RED},
      {make_card(RANK_TWO, CLUBS), 0, 1, 0, color_ref(CARD_NORM_BLACK), PLAIN_BLACK},
      // Coloured frames only where the state has one.
      {SPADE_KING, 2, 1, PREF_ENHANCE_FRAME, color_ref(CARD_SEL_BLACK), color_ref(FRAME_SEL_BLACK)},
      {HEART_TEN, 0, 1, PREF_ENHANCE_FRAME, color_ref(CARD_NORM_BLACK + RED_TWIN), PLAIN_RED},
      {SPADE_KING, 0, 0, PREF_ENHANCE_FRAME, color_ref(CARD_TABLE_BLACK), color_ref(FRAME_TABLE_BLACK)},
      {HEART_TEN, 1, 2, PREF_ENHANCE_FRAME, color_ref(CARD_WIN_BLACK + RED_TWIN), color_ref(FRAME_WIN_BLACK + RED_TWIN)},
  };
  for (const row& r : rows) {
    const card_colors c = choose_card_colors(r.card, r.mark, r.kind, r.prefs);
    EXPECT_EQ(c.face, r.face) << r.card << " mark " << r.mark << " kind " << r.kind << " prefs " << r.prefs;
    EXPECT_EQ(c.frame, r.frame) << r.card << " mark " << r.mark << " kind " << r.kind << " prefs " << r.prefs;
  }
  // Table colours are palette-relative, so they never pass for plain black or white.
  EXPECT_EQ(color_ref(CARD_TABLE_BLACK) >> 24, 2u);
  EXPECT_EQ(color_ref(FRAME_TABLE_BLACK + RED_TWIN), 0x020000FFu);
}

TEST(CardColors, ShownCardHalves) {
  EXPECT_EQ(shown_card_code(make_shown_card(51, 2)), 51);
  EXPECT_EQ(shown_card_mark(make_shown_card(51, 2)), 2);
  // Each half is 16 bits, so 0xFFFF reads as -1 while 255 stays a positive code.
  EXPECT_EQ(shown_card_code(0xFFFF), -1);  // read signed: no card
  EXPECT_EQ(shown_card_code(255), 255);
}

// Kind 1 steps by 45 and kind 2 by 38, giving 48 and 41; kind 0 is drawn whole at 84.
TEST(CardDrawWidth, StripsAreThreeWiderThanTheStepUnlessWhole) {
  EXPECT_EQ(card_draw_width(1, false, 84, 45, 38), 48);
  EXPECT_EQ(card_draw_width(2, false, 84, 45, 38), 41);
  EXPECT_EQ(card_draw_width(1, true, 84, 45, 38), 84);
  EXPECT_EQ(card_draw_width(2, true, 84, 45, 38), 84);
  EXPECT_EQ(card_draw_width(0, false, 84, 45, 38), 84);
}

TEST(CardIndex, RankAndSuitPlaces) {
  EXPECT_EQ(index_rank_x(0, 25), 12);
  EXPECT_EQ(index_rank_x(1, 25), 8);
  // The -11 is 5 - 12 - 4. Truncation makes its half -5, where rounding down would give -6 and a
  // result of 2. The last row follows the same sum: 12 + (20 - 12 - 4) / 2 = 14.
  EXPECT_EQ(index_suit_x(8, 5, 12), 3);   // 8 + (-11) / 2, truncated toward zero
  EXPECT_EQ(index_suit_x(8, 10, 20), 1);  // 8 - 7 = 1
  EXPECT_EQ(index_suit_x(2, 5, 30), 1);   // never left of 1
  EXPECT_EQ(index_suit_x(12, 20, 12), 14);
}

}  // namespace
