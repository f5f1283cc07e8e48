// Trick rounds with trumps from the quick estimate and the trump records.
#include "core/monitor.h"
#include "playengine/engine.h"
#include "tests/playengine/suit_fixture.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// Each test puts holdings on the level stacks of the suits it needs, has the rounds counted into a
// round_table and checks the cells per seat. The counting calls are given a suit rather than a
// table index, so the positions must be pushed first. TearDown then empties the stacks and the
// position table, which makes a leftover reference fail the test that kept it.
class Rounds : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    start_psuit_table(1);
  }
  void TearDown() override {
    // The stacks hold no references of their own, so releasing each popped index gives back the
    // one that put took. This comes before the purge, which ends fatally when a deal has left
    // something on a stack.
    for (int suit = 0; suit < 4; ++suit)
      while (psuit_stack_depth(suit) > 0) release_psuit(pop_psuit(suit));
    purge_psuits_when_due();
    EXPECT_EQ(psuit_used_count(), 0);
    EngineTest::TearDown();
  }
  // The reference from psuit_from_hands is not released here; it stays with the pushed index until
  // TearDown.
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
  // Side 1 is East and West. Their rounds are checked as a sum, so the split between the partners
  // stays open.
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
  // A planted score: computing gives 12, so reading 99 back proves that the next equal call was
  // answered from the cache.
  round_cache_table(4 * SPADES).rows[0].score = 99;
  count_rounds_static(t, 3, 0, 0, SPADES, NOTRUMP);
  EXPECT_EQ(t.rows[0].score, 99);
  count_rounds_static(t, 2, 0, 0, SPADES, NOTRUMP);  // another limit: computed
  EXPECT_EQ(t.rows[0].score, 12);
  // Still two, one for the test and one for the cache: the recomputed answer has not added a
  // reference.
  EXPECT_EQ(get_psuit(peek_psuit(SPADES)).refs, 2);

  // A purge empties the cache and gives its references back.
  suit_holdings idle("A", "K", "", "");
  // An entry released at once is idle, which gives the purge something to free while the spade
  // position is still referenced.
  release_psuit(psuit_from_hands(HEARTS, idle.rows, nullptr, false));
  purge_old_psuits(false);
  EXPECT_EQ(get_psuit(peek_psuit(SPADES)).refs, 1);
  // The limit below is again 2, as in the last count, so a surviving cache entry would answer 99.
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
  // East and West hold two spades each. One ruff a round makes them last for all four rounds of
  // North's hearts, and the sum runs over all rows because the ruffs need not fall in one.
  for (const round_row& r : t.rows) ruffs += r.c[EAST][RC_T] + r.c[WEST][RC_T];
  EXPECT_EQ(ruffs, 4);  // four rounds, four trumps between them
  EXPECT_EQ(t.rows[0].c[NORTH][RC_T], 0);
}

TEST_F(Rounds, ScenariosAreFollowedTrickByTrick) {
  suit_holdings s("AK", "Q2", "J3", "T4");
  put(SPADES, s);
  scen_request req{};
  req.key[0] = 1;
  req.key[1] = NORTH;
  // North cashes the ace, then the king: each line's position after the
  // trick is evaluated in turn.
  round_table t;
  count_rounds_scenarios(t, 3, 0, 0, SPADES, NOTRUMP, req);
  EXPECT_EQ(t.rows[0].c[NORTH][RC_T], 2);
  EXPECT_EQ(t.rows[0].c[EAST][RC_T] + t.rows[0].c[WEST][RC_T], 0);
  EXPECT_EQ(req.key[1], NORTH);  // restored
  release_round_table(t);
}

TEST_F(Rounds, ARuffInTheScenariosHoldsTheTrumpPositionAfterIt) {
  // North-South lead hearts, East ruffs the first two rounds.
  suit_holdings hearts("AK2", "", "J", "T54"), spades("2", "K3", "4", "A");
  put(HEARTS, hearts);
  put(SPADES, spades);
  scen_request req{};
  req.key[0] = 1;
  req.key[1] = NORTH;
  round_table t;
  count_rounds_scenarios(t, 3, 0, 0, HEARTS, SPADES, req);
  EXPECT_EQ(t.rows[0].c[EAST][RC_T], 2);  // both before North-South win one
  EXPECT_EQ(t.rows[0].c[EAST][RC_R] + t.rows[0].c[EAST][RC_S], 2);
  ASSERT_EQ(t.held, 1);
  // The table holds the position after the ruffs, while the stack still has the one before them.
  // East's K3 went on two ruffs, hence the count of 0.
  EXPECT_NE(t.held_trump, peek_psuit(SPADES));
  EXPECT_EQ(get_suit_position(t.held_trump).hand[EAST].count, 0);
  int refs = get_psuit(t.held_trump).refs;
  // Index and count are read before the release, so the check does not depend on what the table
  // contains afterwards.
  uint16_t held = t.held_trump;
  release_round_table(t);
  EXPECT_EQ(get_psuit(held).refs, refs - 1);
}

TEST_F(Rounds, AStaticAnswerCountsItsTricks) {
  suit_holdings s("AKQ", "", "", "");
  put(SPADES, s);
  scen_request req{};
  req.key[0] = 1;
  // All the spades are in one hand, which makes the answer static. The head belongs to the table
  // entry, so the bytes written below are what the count finds when it asks with the same request.
  suit_eval* head = eval_tm(peek_psuit(SPADES), 0, 0, req);
  ASSERT_EQ(head->head[0], EVAL_STATIC);
  // The static answer: North-South's three tricks, all North's.
  head->head[1] = 0;
  head->head[2] = NORTH;
  head->head[3] = 3;
  for (int k = 6; k < 12; ++k) head->head[k] = NO_SEAT;
  round_table t;
  count_rounds_scenarios(t, 3, 0, 0, SPADES, NOTRUMP, req);
  EXPECT_EQ(t.rows[0].c[NORTH][RC_T], 3);
  EXPECT_EQ(t.rows[0].c[NORTH][RC_N], 1);
  EXPECT_EQ(t.rows[0].c[NORTH][RC_L], 1);
  release_round_table(t);
}

}  // namespace
