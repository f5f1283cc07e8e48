// The continuation after a trick: its result checks, the choice counts of
// the scenarios, the alpha limit's lowering and a suit's trick estimate.
#include "core/auction.h"
#include "playengine/engine.h"
#include "tests/playengine/suit_fixture.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

class TrickSearch : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    start_psuit_table(1);
    reset_psuit_stacks_for_test();
    set_trick_rm_alpha(4, false);
    restore_trick_rm_alpha();
    cur_play = play_context{};
    cur_play.current = trick_record{{NO_CARD, NO_CARD, NO_CARD, NO_CARD}, NO_SEAT, NO_SEAT, 0};
  }
  void TearDown() override {
    for (int suit = 0; suit < 4; ++suit)
      while (psuit_stack_depth(suit) > 0) release_psuit(pop_psuit(suit));
    purge_psuits_when_due();
    set_scen_choice_counts(1, 1, 0);
    EngineTest::TearDown();
  }
};

TEST_F(TrickSearch, ResultsOutsideTheTricksLeft) {
  trick_tally t = make_tally(5, 5);
  calc_scen_tricks(NORTH, 0, 0, &t, nullptr);
  EXPECT_EQ(t, 0u);  // nothing left: 0:0, no check
  trick_tally ok = make_tally(4, 3);
  EXPECT_TRUE(check_scen_result(7, &ok));
  EXPECT_EQ(ok, make_tally(4, 3));
  EXPECT_EQ(sink.monitor_text, "");
  trick_tally minus = make_tally(8, 0xFF);  // 8:-1 with 7 left
  EXPECT_TRUE(check_scen_result(7, &minus));
  EXPECT_EQ(minus, make_tally(7, 0));
  EXPECT_TRUE(sink.monitor_has("\n-! calc scen tricks: inv result: t:8--1\n")) << sink.monitor_text;
  trick_tally nine = make_tally(9, 0);
  EXPECT_FATAL_EXIT(check_scen_result(7, &nine), 13);
}

TEST_F(TrickSearch, ChoiceCountsByTricksLeft) {
  set_first_choices(5);
  suit_holdings spades("AK", "QJ", "T9", "87");
  push_psuit(psuit_from_hands(SPADES, spades.rows, nullptr, false));
  // In this order: the one flag of a deal that asked for it is not left to
  // the next deal, which did not.
  struct row {
    bool in_progress, one;
    int a, follow, other, one_after;
  } rows[] = {
      {false, false, 13, 1, 2, 0}, {false, true, 13, 2, 2, 1},   {false, false, 13, 1, 2, 0},
      {false, true, 10, 2, 3, 1},  {false, false, 10, 3, 3, 0},  {false, true, 5, 13, 13, 0},
      {true, true, 9, 3, 3, 0},    {true, false, 11, 3, 2, 0},   {true, false, 12, 3, 1, 0},
  };
  for (const row& r : rows) {
    cur_play.seat = SOUTH;
    cur_play.current = trick_record{{NO_CARD, NO_CARD, NO_CARD, NO_CARD}, NO_SEAT, NO_SEAT, 0};
    if (r.in_progress) {
      cur_play.current.leader = EAST;
      cur_play.current.card[EAST] = card_of("sQ");
    }
    set_nr_choices(r.a, r.one);
    EXPECT_EQ(scen_follow_choices(), r.follow) << r.a << r.in_progress;
    EXPECT_EQ(scen_other_choices(), r.other) << r.a << r.in_progress;
    EXPECT_EQ(scen_one_choice(), r.one_after) << r.a << r.in_progress << r.one;
  }
}

TEST_F(TrickSearch, TheLimitDropsOncePerDealWhenExactSearchesCostTooMuch) {
  alpha_work = 1000;
  decrease_trick_rm_alpha(2000);  // the searches cost less than the budget
  EXPECT_EQ(get_trick_rm_alpha(), 4);
  decrease_trick_rm_alpha(500);
  EXPECT_EQ(get_trick_rm_alpha(), 3);
  decrease_trick_rm_alpha(500);  // once per deal
  EXPECT_EQ(get_trick_rm_alpha(), 3);
  restore_trick_rm_alpha();  // the deal's end
  EXPECT_EQ(get_trick_rm_alpha(), 4);
  set_trick_rm_alpha(3, false);
  decrease_trick_rm_alpha(500);  // below 4: kept
  EXPECT_EQ(get_trick_rm_alpha(), 3);
}

TEST_F(TrickSearch, TheSuitEstimateOfALine) {
  suit_holdings spades("AKQ2", "J3", "T9", "876");
  push_psuit(psuit_from_hands(SPADES, spades.rows, nullptr, false));
  line_result r{};
  suit_trick_estimate(NORTH, card_of("sA"), r);
  EXPECT_GE(r.loc[0], 3);  // the three top spades at least
  EXPECT_EQ(r.loc[1], 0);
}

}  // namespace
