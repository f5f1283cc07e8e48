// Knowledge helpers: grades and sources, the probability ramps, the short
// trace texts and the memory of reported texts.
#include <string>

#include "core/auction.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/types.h"
#include "knowledge/know_texts.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

class KnowTexts : public EngineTest {
 protected:
  // Dealer North, the calls entered in order ("1C P 1H P P P").
  static void auction(const char* calls) { ASSERT_TRUE(make_calls(NORTH, calls)) << calls; }
};

TEST_F(KnowTexts, ProbabilityRamps) {
  struct row {
    int x, above, below;
  } rows[] = {
      {5, 50, 50}, {2, 0, 100}, {3, 16, 83}, {7, 83, 16}, {8, 100, 0}, {9, 100, 0}, {-4, 0, 100},
  };
  for (const row& r : rows) {
    EXPECT_EQ(prob_not_above(r.x, 5, 3), r.above) << r.x;
    EXPECT_EQ(prob_not_below(r.x, 5, 3), r.below) << r.x;
  }
}

TEST_F(KnowTexts, GradeTexts) {
  struct row {
    int code;
    const char* text;
  } rows[] = {
      {0, " "},   {2, "-"},    {6, "--"},    {12, "+"},    {16, "++"},  {20, "?x?"}, {30, "x7"},
      {31, "x7r"}, {92, "x1l"}, {95, "x1"},  {96, "???"}, {4, "???"}, {29, "???"}, {-1, "???"},
  };
  for (const row& r : rows) EXPECT_EQ(grade_text(r.code), r.text) << r.code;
  // Three texts stay apart in one trace line.
  const std::string line = grade_text(31) + grade_text(92) + grade_text(30);
  EXPECT_EQ(line, "x7rx1lx7");
}

TEST_F(KnowTexts, WeightAndStrictMarks) {
  EXPECT_EQ(weight_mark_text(20), "1. ");
  EXPECT_EQ(weight_mark_text(19), "2. ");
  EXPECT_EQ(weight_mark_text(10), "2. ");
  EXPECT_EQ(weight_mark_text(9), "   ");
  EXPECT_EQ(weight_mark_text(7), "   ");
  EXPECT_EQ(weight_mark_text(5), "   ");
  EXPECT_EQ(weight_mark_text(4), "-- ");
  EXPECT_EQ(strict_flags_text(2 | 4 | 8 | 16), "LlUu");
  EXPECT_EQ(strict_flags_text(4), "U");
  EXPECT_EQ(strict_flags_text(16 | 2), "Lu");
  EXPECT_EQ(strict_flags_text(0), "-");
}

TEST_F(KnowTexts, SumConditionTexts) {
  EXPECT_EQ(len_cond_text({2, 2, {NO_SUIT, NO_SUIT}, NO_SUIT}, RANK_ACE), "n=2 ");
  EXPECT_EQ(len_cond_text({1, 3, {SPADES, HEARTS}, CLUBS}, RANK_ACE), "n=1 a=3 +SK +HK -CA ");
  EXPECT_EQ(len_cond_text({0, 0, {NO_SUIT, DIAMONDS}, NO_SUIT}, RANK_KING), "n=0 +DQ ");
  set_ui_language(LANG_GERMAN);
  EXPECT_EQ(len_cond_text({1, 1, {SPADES, NO_SUIT}, HEARTS}, RANK_KING), "n=1 +PD -CK ");
}

TEST_F(KnowTexts, RoundedGradesAndTheirMarks) {
  struct row {
    int grade, rounded;
    const char* mark;
  } rows[] = {
      {37, 40, "C-3"}, {36, 0, "N36"}, {41, 40, "C1"}, {118, 120, "P-2"},
      {160, 160, "S0"}, {0, 0, "N0"},   {157, 160, "S-3"}, {159, 160, "S-1"},
  };
  for (const row& r : rows) {
    EXPECT_EQ(round_grade(r.grade), r.rounded) << r.grade;
    EXPECT_EQ(grade_mark_text(r.grade), r.mark) << r.grade;
  }
  // A byte above the scale stays exact.
  EXPECT_EQ(round_grade(200), 160);
}

TEST_F(KnowTexts, SourcesNameTheHandTheCallsTheLeadAndDummy) {
  auction("1C P 1H X XX P P P");
  ASSERT_EQ(get_last_call_index(), 7);
  struct row {
    int source;
    const char* text;
  } rows[] = {
      {0, "H"},   {1, "1C"},  {2, "-E1"}, {3, "1H"}, {4, "XW1"}, {5, "RN2"},
      {8, "-W2"}, {9, "L"},   {10, "D"},  {11, "M?"}, {-1, "M?"},
  };
  for (const row& r : rows) EXPECT_EQ(source_text(r.source), r.text) << r.source;
  EXPECT_EQ(source_of_lead(), 9);
  EXPECT_EQ(source_of_dummy(), 10);
}

TEST_F(KnowTexts, CallsOfASeat) {
  auction("1C P 1H P P P");
  EXPECT_EQ(source_text(0), "H");
  EXPECT_EQ(source_text(7), "L");
  EXPECT_EQ(source_text(8), "D");
  EXPECT_EQ(source_text(9), "M?");
  EXPECT_TRUE(is_call_of_seat(NORTH, 1));
  EXPECT_TRUE(is_call_of_seat(SOUTH, 3));
  EXPECT_TRUE(is_call_of_seat(WEST, 4));
  EXPECT_FALSE(is_call_of_seat(EAST, 1));
  EXPECT_FALSE(is_call_of_seat(SOUTH, 7));  // the opening lead
  EXPECT_FALSE(is_call_of_seat(NORTH, 0));  // the own hand
}

TEST_F(KnowTexts, NoAuctionLeavesOnlyHandLeadAndDummy) {
  set_dealer(NORTH);
  reset_auction();
  EXPECT_EQ(source_text(1), "L");
  EXPECT_EQ(source_text(2), "D");
  EXPECT_FALSE(is_call_of_seat(NORTH, 1));
}

TEST_F(KnowTexts, RememberedTexts) {
  for (int i = 0; i < 10; ++i) EXPECT_EQ(remember_text(EAST, std::to_string(i).c_str()), 1) << i;
  EXPECT_EQ(remember_text(EAST, "3"), 0);
  EXPECT_EQ(remember_text(WEST, "3"), 1);  // each player has a list of its own
  // The eleventh forgets the ten and is remembered as the first.
  EXPECT_EQ(remember_text(EAST, "10"), 1);
  EXPECT_EQ(remember_text(EAST, "10"), 0);
  EXPECT_EQ(remember_text(EAST, "0"), 1);
  // A null text forgets all four players' texts, whatever the player.
  EXPECT_EQ(remember_text(NO_SEAT, nullptr), 0);
  EXPECT_EQ(remember_text(EAST, "10"), 1);
  EXPECT_EQ(remember_text(WEST, "3"), 1);
  // A player outside the table stores nothing.
  EXPECT_EQ(remember_text(4, "x"), 0);
  EXPECT_EQ(remember_text(-1, "x"), 0);
}

}  // namespace
