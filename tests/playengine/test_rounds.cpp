// Trick rounds with trumps from the quick estimate and the trump records.
#include "core/monitor.h"
#include "playengine/engine.h"
#include "tests/playengine/suit_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

class Rounds : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    start_psuit_table(1);
  }
  void TearDown() override {
    for (int suit = 0; suit < 4; ++suit)
      while (psuit_stack_depth(suit) > 0) release_psuit(pop_psuit(suit));
    purge_psuits_when_due();
    EXPECT_EQ(psuit_used_count(), 0);
    EngineTest::TearDown();
  }
  static void put(int suit, const suit_holdings& s) { push_psuit(psuit_from_hands(suit, s.rows, nullptr, false)); }
};

TEST_F(Rounds, AtNotrumpTheListedWinnersTakeTheRounds) {
  suit_holdings s("AKQ", "JT", "32", "98");
  put(SPADES, s);
  round_table t;
  count_rounds_static(t, 3, 0, 0, SPADES, NOTRUMP);
  EXPECT_EQ(t.rows[0].c[NORTH][RC_T], 3);
  EXPECT_EQ(t.rows[0].c[NORTH][RC_P], 1);  // South follows to the first round
  EXPECT_EQ(t.rows[0].c[SOUTH][RC_T], 0);
  EXPECT_EQ(t.rows[0].plus, 3);
  EXPECT_EQ(t.rows[0].score, 12);
  EXPECT_EQ(t.rows[1].c[NORTH][RC_T], 0);

  set_monitor_entry(CH_PLAY_IDEA, 1, true, false, false);
  dump_round_table(CH_PLAY_IDEA, SPADES, t, 'x');
  EXPECT_EQ(sink.monitor_text, "x S: 0. N t3 p1 E S W  = +3 -0 s0 n12 b-\n");
}

TEST_F(Rounds, OpponentsWinningMoveTheCountToTheNextRow) {
  suit_holdings s("K32", "AT", "654", "987");
  put(SPADES, s);
  round_table t;
  count_rounds_static(t, 3, 1, 1, SPADES, NOTRUMP);
  // East and West win; North-South win nothing.
  EXPECT_EQ(t.rows[0].c[EAST][RC_T] + t.rows[0].c[WEST][RC_T], 3);
  EXPECT_EQ(t.rows[0].plus, 3);
}

TEST_F(Rounds, TheCacheAnswersUntilAPurge) {
  suit_holdings s("AKQ", "JT", "32", "98");
  put(SPADES, s);
  round_table t;
  count_rounds_static(t, 3, 0, 0, SPADES, NOTRUMP);
  EXPECT_EQ(get_psuit(peek_psuit(SPADES)).refs, 2);  // the cache holds one
  round_cache_table(4 * SPADES).rows[0].score = 99;
  count_rounds_static(t, 3, 0, 0, SPADES, NOTRUMP);
  EXPECT_EQ(t.rows[0].score, 99);
  count_rounds_static(t, 2, 0, 0, SPADES, NOTRUMP);  // another limit: computed
  EXPECT_EQ(t.rows[0].score, 12);
  EXPECT_EQ(get_psuit(peek_psuit(SPADES)).refs, 2);

  // A purge empties the cache and gives its references back.
  suit_holdings idle("A", "K", "", "");
  release_psuit(psuit_from_hands(HEARTS, idle.rows, nullptr, false));
  purge_old_psuits(false);
  EXPECT_EQ(get_psuit(peek_psuit(SPADES)).refs, 1);
  round_cache_table(4 * SPADES).rows[0].score = 99;
  count_rounds_static(t, 2, 0, 0, SPADES, NOTRUMP);
  EXPECT_EQ(t.rows[0].score, 12);
}

TEST_F(Rounds, TwoVoidDefendersUseOneTrumpARound) {
  suit_holdings hearts("AKQ2", "", "543", ""), spades("AK", "32", "QJ", "54");
  put(HEARTS, hearts);
  put(SPADES, spades);
  round_table t;
  count_rounds_static(t, 3, 0, 0, HEARTS, SPADES);
  int ruffs = 0;
  for (const round_row& r : t.rows) ruffs += r.c[EAST][RC_T] + r.c[WEST][RC_T];
  EXPECT_EQ(ruffs, 4);  // four rounds, four trumps between them
  EXPECT_EQ(t.rows[0].c[NORTH][RC_T], 0);
}

}  // namespace
