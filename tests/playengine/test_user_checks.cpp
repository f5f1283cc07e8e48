// The warning about the user's card and the claim check, read from a
// prepared analysis record of a real play position.
#include <string>

#include "core/auction.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"
#include "playengine/engine.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

class UserChecks : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    start_striped_play();
    set_monitor_entry(CH_PLAY_CHECK, 1, true, false, false);
    set_monitor_entry(CH_DEBUG, 1, true, false, false);
  }
  // East cashes four clubs and leads a diamond; South wins it and the next
  // one, then leads the diamond queen at trick index 6. East has played
  // clubs and diamonds, never a spade or a heart.
  static void play_six_tricks() {
    for (const char* c : {"cA", "c8", "c7", "c4", "cK", "c9", "c6", "c3", "cQ", "cT", "c5", "c2", "cJ", "s5", "s2",
                          "h8", "d4", "dA", "d8", "d5", "dK", "d9", "d6", "d3", "dQ"})
      ASSERT_TRUE(play(c)) << c;
    ASSERT_EQ(get_trick_nr(), 6);
  }
  struct candidate {
    const char* card;
    int shortfall, mark, ok;
  };
  // A fresh analysis for the seat with these candidates and best.
  static void analysis(int seat, std::initializer_list<candidate> cands, int best = 700) {
    fill_upi(seat);
    user_play_info* u = get_upi();
    u->best = best;
    int i = 0;
    for (const candidate& c : cands) {
      u->candidates[i] = card_of(c.card);
      u->shortfall[i] = c.shortfall;
      u->mark[i] = static_cast<int16_t>(c.mark);
      u->ok[i] = static_cast<int16_t>(c.ok);
      ++i;
    }
  }
  struct answer {
    bool warn;
    int best, shortfall, mark;
  };
  static answer judge(int seat, const char* card) {
    answer a{false, 77, 77, 77};
    a.warn = is_user_card_warn(seat, card_of(card), &a.best, &a.shortfall, &a.mark);
    return a;
  }
};

TEST_F(UserChecks, EachWarningNeedsItsSwitchAndItsThreshold) {
  ASSERT_TRUE(play("cA"));
  struct row {
    uint32_t flags;
    candidate chosen, other;
    bool warn;
    int mark;  // handed back
  } rows[] = {
      // Weak card: six tenths of a trick or more; the mark is cleared.
      {PREF2_WARN_WEAK_CARD, {"c9", 60, -5, 0}, {"c8", 0, 0, 0}, true, 0},
      {PREF2_WARN_WEAK_CARD, {"c9", 59, 0, 0}, {"c8", 0, 0, 0}, false, 0},
      {PREF2_WARN_WRONG_DEFENSE, {"c9", 60, 0, 0}, {"c8", 0, 0, 0}, false, 0},
      // Wrong defence: a card meaning below -1.
      {PREF2_WARN_WRONG_DEFENSE, {"c9", 0, -1, 0}, {"c8", 0, 0, 0}, false, -1},
      {PREF2_WARN_WRONG_DEFENSE, {"c9", 0, -2, 0}, {"c8", 0, 0, 0}, true, -2},
      {PREF2_WARN_WEAK_CARD, {"c9", 0, -2, 0}, {"c8", 0, 0, 0}, false, -2},
      // Wrong signal: only when a card of the suit doing no worse was there.
      {PREF2_WARN_WRONG_SIGNAL, {"c9", 10, 0, 2}, {"c8", 10, 0, 1}, true, 0},
      {PREF2_WARN_WRONG_SIGNAL, {"c9", 10, 0, 2}, {"c8", 11, 0, 1}, false, 0},
      {PREF2_WARN_WRONG_SIGNAL, {"c9", 10, 0, 2}, {"s9", 0, 0, 1}, false, 0},
      {PREF2_WARN_WRONG_SIGNAL, {"c9", 10, 0, 1}, {"c8", 0, 0, 0}, false, 0},
      {PREF2_WARN_WRONG_DEFENSE | PREF2_WARN_WEAK_CARD, {"c9", 10, 0, 2}, {"c8", 0, 0, 1}, false, 0},
  };
  for (const row& r : rows) {
    set_preference_flags2(r.flags);
    analysis(SOUTH, {r.other, r.chosen}, 650);
    const answer a = judge(SOUTH, r.chosen.card);
    EXPECT_EQ(a.warn, r.warn) << r.flags << " " << r.chosen.shortfall << " " << r.chosen.mark << " " << r.chosen.ok;
    EXPECT_EQ(a.mark, r.mark) << r.flags << " " << r.chosen.mark;
    EXPECT_EQ(a.best, 650);
    EXPECT_EQ(a.shortfall, r.chosen.shortfall);
  }
}

TEST_F(UserChecks, NoFittingRecordOrNoSuchCandidateGivesZeros) {
  set_preference_flags2(PREF2_WARN_WEAK_CARD | PREF2_WARN_WRONG_DEFENSE | PREF2_WARN_WRONG_SIGNAL);
  answer a = judge(SOUTH, "c9");
  EXPECT_FALSE(a.warn);
  EXPECT_EQ(a.best + a.shortfall + a.mark, 0);

  ASSERT_TRUE(play("cA"));
  analysis(SOUTH, {{"c9", 200, -3, 2}}, 650);
  a = judge(SOUTH, "c8");
  EXPECT_FALSE(a.warn);
  EXPECT_EQ(a.best + a.shortfall + a.mark, 0);
  EXPECT_TRUE(sink.monitor_has("<-- is_user_card_warn S c8 = 0 (NF) diff 0 mark -\n"));

  a = judge(WEST, "c9");
  EXPECT_FALSE(a.warn);
  EXPECT_EQ(a.best + a.shortfall + a.mark, 0);
  EXPECT_TRUE(sink.monitor_has("(P)"));
}

TEST_F(UserChecks, LateInTheDealADefenceWarningInAPlayedSuitIsWithdrawn) {
  play_six_tricks();
  set_preference_flags2(PREF2_WARN_WEAK_CARD | PREF2_WARN_WRONG_DEFENSE);
  analysis(EAST, {{"d2", 0, -2, 0}, {"h7", 0, -2, 0}, {"s8", 80, 0, 0}});
  EXPECT_FALSE(judge(EAST, "d2").warn);
  EXPECT_TRUE(sink.monitor_has("(LATE2)"));
  EXPECT_TRUE(judge(EAST, "h7").warn);

  // A weak-card warning stays in a played suit.
  analysis(EAST, {{"d2", 80, -2, 0}, {"h7", 0, 0, 0}});
  const answer a = judge(EAST, "d2");
  EXPECT_TRUE(a.warn);
  EXPECT_EQ(a.mark, 0);
}

TEST_F(UserChecks, BeforeTrickSixADefenceWarningInAPlayedSuitStands) {
  for (const char* c : {"cA", "c8", "c7", "c4", "cK"}) ASSERT_TRUE(play(c));
  set_preference_flags2(PREF2_WARN_WRONG_DEFENSE);
  analysis(EAST, {{"cQ", 0, -2, 0}});
  EXPECT_TRUE(judge(EAST, "cQ").warn);
}

// ---- the claim check -------------------------------------------------------

TEST_F(UserChecks, AClaimIsConfirmedWithinTheToleranceOfTheSeatsSide) {
  play_six_tricks();
  ASSERT_EQ(get_tricks_left(), 7);
  struct row {
    int seat, tricks, claimer, best;
    bool ok;
  } rows[] = {
      // Declaring side, no claimer: 5.00 +- 0.15.
      {NORTH, 5, NO_SEAT, 485, true},
      {NORTH, 5, NO_SEAT, 515, true},
      {NORTH, 5, NO_SEAT, 484, false},
      {NORTH, 5, NO_SEAT, 516, false},
      // A defender's analysis: the defenders' share 2 of 7, +- 0.35.
      {EAST, 5, NO_SEAT, 165, true},
      {EAST, 5, NO_SEAT, 235, true},
      {EAST, 5, NO_SEAT, 164, false},
      {EAST, 5, NO_SEAT, 236, false},
      // A named claimer makes the window one-sided.
      {NORTH, 5, SOUTH, 700, true},
      {NORTH, 5, SOUTH, 484, false},
      {NORTH, 5, WEST, 100, true},
      {NORTH, 5, WEST, 516, false},
      {EAST, 5, NORTH, 0, true},
      {EAST, 5, NORTH, 236, false},
      {EAST, 5, WEST, 700, true},
      {EAST, 5, WEST, 164, false},
  };
  for (const row& r : rows) {
    analysis(r.seat, {}, r.best);
    EXPECT_EQ(is_claim_ok(r.seat, r.tricks, r.claimer), r.ok)
        << r.seat << " " << r.tricks << " " << r.claimer << " " << r.best;
  }
  EXPECT_TRUE(sink.monitor_has("--= rc 0 (F) [c 200 e 164]\n"));
}

TEST_F(UserChecks, AClaimNeedsTheSeatsAnalysisOfThisTrickButNotTheSameCards) {
  EXPECT_FALSE(is_claim_ok(NORTH, 5, NO_SEAT));
  EXPECT_TRUE(sink.monitor_has("--= rc 0 (N) [c 0 e 0]\n"));

  ASSERT_TRUE(play("cA"));
  set_preference_flags2(PREF2_WARN_WEAK_CARD);
  analysis(SOUTH, {{"c8", 100, 0, 0}}, 1200);
  EXPECT_TRUE(judge(SOUTH, "c8").warn);
  // Another card of the trick: the warning's record is stale, the claim's
  // is not.
  ASSERT_TRUE(play("c8"));
  EXPECT_FALSE(judge(SOUTH, "c8").warn);
  EXPECT_TRUE(sink.monitor_has("(TRT)"));
  EXPECT_TRUE(is_claim_ok(SOUTH, 12, NO_SEAT));

  EXPECT_FALSE(is_claim_ok(NORTH, 12, NO_SEAT));
  EXPECT_TRUE(sink.monitor_has("--= rc 0 (P) [c 0 e 0]\n"));
  set_cheating(CHEAT_NORTH_SOUTH, 'U');
  EXPECT_FALSE(is_claim_ok(SOUTH, 12, NO_SEAT));
  EXPECT_TRUE(sink.monitor_has("(CH)"));
  set_cheating(CHEAT_NONE, 'U');
  for (const char* c : {"c7", "c4"}) ASSERT_TRUE(play(c));
  ASSERT_TRUE(play("cK"));
  EXPECT_FALSE(is_claim_ok(SOUTH, 12, NO_SEAT));
  EXPECT_TRUE(sink.monitor_has("(T)"));
}

}  // namespace
