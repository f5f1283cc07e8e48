// The card sets' choices: library names, the suits' places among the
// pictures, the card sizes, the printed page and the role icons' folder.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "core/language.h"
#include "core/types.h"
#include "graphics/card_set_plan.h"
#include "tests/support/engine_fixture.h"

namespace {

// Checks the decisions made before card pictures are loaded and laid out. Screen mode, style and
// language choose the library names and size indexes, an index with the picture size and screen
// gives the card metrics, and a suit string from the library tells where each card's picture lies.
// The metrics are filled into a struct the caller passes in, so values already there matter, and
// several tests reuse one to show what a call leaves alone.
class CardSetPlan : public EngineTest {};

// A name is built from width, style and language. The fixed set has width 72 in each mode, and the
// smaller set is usually one index down: mode 0 has nothing below it and repeats 54, while mode 5
// skips 119 and takes 84. Not each style exists at each width, so B falls back to A at 54, and C
// becomes B at 84 but A at 72.
TEST_F(CardSetPlan, NamesFollowScreenModeStyleAndLanguage) {
  struct {
    int mode;
    char style, language;
    const char *hand, *smaller, *fixed;
    int hand_index, smaller_index;
  } cases[] = {
      {2, 'B', 'D', "C-72B-D", "C-60B-D", "C-72B-D", 2, 1},
      {0, 'B', 'E', "C-54A-E", "C-54A-E", "C-72B-E", 0, 0},
      {0, 'C', 'E', "C-54A-E", "C-54A-E", "C-72A-E", 0, 0},
      {1, 'A', 'F', "C-60A-F", "C-54A-F", "C-72A-F", 1, 0},
      {3, 'C', 'E', "C-84B-E", "C-72A-E", "C-72A-E", 3, 2},
      {4, 'B', 'P', "C-119B-P", "C-84B-P", "C-72B-P", 4, 3},
      {5, 'B', 'E', "C-141B-E", "C-84B-E", "C-72B-E", 5, 3},
  };
  for (const auto& c : cases) {
    const card_set_choice choice = choose_card_sets(c.mode, c.style, c.language);
    EXPECT_STREQ(choice.hand, c.hand) << c.mode << c.style;
    EXPECT_STREQ(choice.smaller, c.smaller) << c.mode << c.style;
    EXPECT_STREQ(choice.fixed, c.fixed) << c.mode << c.style;
    EXPECT_EQ(choice.hand_index, c.hand_index) << c.mode;
    EXPECT_EQ(choice.smaller_index, c.smaller_index) << c.mode;
  }
  char path[PATH_BUFFER];
  ASSERT_TRUE(card_set_path("C-72B-D", path));
  EXPECT_STREQ(path, ".\\LIB\\32\\C-72B-D.dll");
  // A name with a parent folder in it gets no path, which keeps loading inside the library folder.
  EXPECT_FALSE(card_set_path("..\\C-72B-D", path));
}

// A picture number is block * 13 plus the place in the suit, where the ace comes first and the
// king last. In the default order hearts, clubs, diamonds, spades, the king of clubs is 1 * 13 +
// 13 = 26 and the ace of spades 3 * 13 + 1 = 40.
TEST_F(CardSetPlan, SuitBlocksComeFromStringOneOnlyWhenItNamesFourSuits) {
  const int ace_of_hearts = make_card(RANK_ACE, HEARTS), king_of_hearts = make_card(11, HEARTS);
  const int ace_of_spades = 51, king_of_clubs = 44, two_of_diamonds = make_card(0, DIAMONDS);
  int blocks[4];
  // Each of these fails to name four different suits in the expected form: too few, a repeat, a
  // letter that is no suit, or misplaced dashes. The default order then applies in full; no part
  // of the string is used.
  for (const char* none : {(const char*)nullptr, "", "H-C-D", "C-C-C-C", "H-C-D-N", "H-C-D-?", "HCDS---"}) {
    card_suit_blocks(none, blocks);
    EXPECT_EQ(card_picture_id(ace_of_hearts, blocks), 1) << (none ? none : "null");
    EXPECT_EQ(card_picture_id(king_of_hearts, blocks), 13);
    EXPECT_EQ(card_picture_id(king_of_clubs, blocks), 26);
    EXPECT_EQ(card_picture_id(two_of_diamonds, blocks), 28);
    EXPECT_EQ(card_picture_id(ace_of_spades, blocks), 40);
  }
  card_suit_blocks("S-H-D-C", blocks);
  // Spades now hold block 0, so their ace is 1; clubs hold block 3, so their king is 3 * 13 + 13 =
  // 52.
  EXPECT_EQ(card_picture_id(ace_of_spades, blocks), 1);
  EXPECT_EQ(card_picture_id(ace_of_hearts, blocks), 14);
  EXPECT_EQ(card_picture_id(two_of_diamonds, blocks), 28);
  EXPECT_EQ(card_picture_id(king_of_clubs, blocks), 52);
  // The letters are those of the interface language.
  set_ui_language(1);
  card_suit_blocks("C-T-K-P", blocks);
  EXPECT_EQ(card_picture_id(ace_of_hearts, blocks), 1);
  EXPECT_EQ(card_picture_id(king_of_clubs, blocks), 26);
  card_suit_blocks("H-C-D-S", blocks);  // English letters: no four German suits
  EXPECT_EQ(card_picture_id(ace_of_spades, blocks), 40);
}

// Pictures of 20 by 30 are raised to a least size of 30 by 40. The rise is mostly three tenths of
// the height, rounded down: 112 gives 33, though a screen height of 800 lowers it to 31.
// Neighbouring rows pin the limits, such as 580 and 581, where the greatest height goes from 86 to
// 88.
TEST_F(CardSetPlan, SizesByIndexScreenAndCharacterHeight) {
  struct {
    int index, w, h;
    card_set_screen screen;
    struct {
      int max_width, max_height, width, height, rise;
    } expected;
  } cases[] = {
      {0, 20, 30, {1280, 1024, 2, 16, 'B'}, {54, 72, 30, 40, 12}},
      {1, 60, 80, {800, 560, 3, 20, 'B'}, {70, 84, 60, 80, 29}},
      {1, 60, 80, {800, 581, 2, 19, 'B'}, {68, 88, 60, 80, 24}},
      {1, 60, 80, {800, 580, 2, 19, 'B'}, {68, 86, 60, 80, 24}},
      {2, 72, 96, {999, 649, 3, 20, 'B'}, {78, 98, 72, 96, 28}},
      {2, 72, 96, {1000, 649, 3, 19, 'B'}, {81, 100, 72, 96, 28}},
      {2, 72, 96, {1024, 699, 2, 16, 'B'}, {81, 102, 72, 96, 28}},
      {2, 72, 96, {1024, 739, 2, 16, 'B'}, {81, 106, 72, 96, 28}},
      {2, 72, 96, {1024, 740, 2, 16, 'B'}, {81, 108, 72, 96, 28}},
      {3, 84, 112, {1280, 899, 2, 16, 'B'}, {96, 124, 84, 112, 33}},
      {3, 84, 112, {1280, 800, 2, 16, 'B'}, {96, 124, 84, 112, 31}},
      {3, 84, 112, {1280, 1024, 2, 16, 'B'}, {96, 128, 84, 112, 33}},
      {4, 119, 159, {1600, 1200, 2, 16, 'B'}, {124, 160, 119, 159, 47}},
      {5, 141, 188, {1920, 1200, 2, 16, 'B'}, {144, 190, 141, 188, 56}},
  };
  for (const auto& c : cases) {
    card_metrics m{};
    // Set before the call to show that computing the metrics doesn't clear the icon height.
    m.role_icon_height = 28;
    compute_card_metrics(0, c.index, c.w, c.h, c.screen, &m);
    EXPECT_EQ(m.max_width, c.expected.max_width) << c.index << " " << c.screen.screen_cy;
    EXPECT_EQ(m.max_height, c.expected.max_height) << c.index << " " << c.screen.screen_cy;
    EXPECT_EQ(m.width, c.expected.width) << c.index;
    EXPECT_EQ(m.height, c.expected.height) << c.index;
    EXPECT_EQ(m.rise, c.expected.rise) << c.index << " " << c.screen.screen_cy;
    EXPECT_EQ(m.role_icon_height, 28);
  }
}

// Style C shows part of the picture's width: three quarters for set 0 (84 to 63) and two thirds
// for set 1 (84 to 56).
TEST_F(CardSetPlan, StyleCNarrowsTheScreenSetsAndSizesTheirIndex) {
  card_metrics m{};
  compute_card_metrics(0, 3, 84, 112, {1280, 1024, 1, 16, 'C'}, &m);
  EXPECT_EQ(m.width, 63);
  EXPECT_EQ((std::vector<int>{m.strip_rank_height, m.strip_suit_height, m.rank_height, m.suit_height, m.rank_top}),
            (std::vector<int>{29, 37, 31, 39, 9}));
  compute_card_metrics(1, 3, 84, 112, {1280, 1024, 3, 16, 'C'}, &m);
  EXPECT_EQ(m.width, 56);
  EXPECT_EQ((std::vector<int>{m.strip_rank_height, m.strip_suit_height, m.rank_height, m.suit_height, m.rank_top}),
            (std::vector<int>{23, 29, 25, 31, 8}));

  // The fixed set keeps its full pictures; other styles keep the index sizes.
  card_metrics fixed = m;
  // The struct starts as a copy of the narrowed metrics, so 72 must come from the arguments, while
  // the rank top of 8 is carried over untouched.
  compute_card_metrics(2, 2, 72, 96, {1280, 1024, 1, 16, 'C'}, &fixed);
  EXPECT_EQ(fixed.width, 72);
  EXPECT_EQ(fixed.rank_top, 8);
  // Width 84 shows that each call starts from the picture size passed in, not from the 56 left by
  // the call before.
  compute_card_metrics(0, 3, 84, 112, {1280, 1024, 1, 16, 'B'}, &m);
  EXPECT_EQ(m.width, 84);
  EXPECT_EQ(m.rank_top, 8);
}

// Thirds, sixths and halves are of the fixed card, 72 by 96. Both folder limits are inclusive: 700
// still takes the 20 icons and 800 the 24 ones.
TEST_F(CardSetPlan, PrintedPageAndRoleFolder) {
  card_metrics fixed{};
  fixed.width = 72, fixed.height = 96;
  const print_page_metrics p = print_metrics_of(fixed);
  EXPECT_EQ((std::vector<int>{p.page_width, p.page_height, p.third_width, p.sixth_width, p.half_width, p.half_height}),
            (std::vector<int>{530, 750, 24, 12, 36, 48}));
  EXPECT_STREQ(role_icon_folder(700), ".\\LIB\\BITMAPS\\ROLE-20\\");
  EXPECT_STREQ(role_icon_folder(701), ".\\LIB\\BITMAPS\\ROLE-24\\");
  EXPECT_STREQ(role_icon_folder(800), ".\\LIB\\BITMAPS\\ROLE-24\\");
  EXPECT_STREQ(role_icon_folder(801), ".\\LIB\\BITMAPS\\ROLE-28\\");
}

}  // namespace
