// Card-choice records: score by tricks, the user-play analysis and the
// weighted averaging of per-deal results.
#include <cstring>
#include <string>

#include "core/auction.h"
#include "core/gamestate.h"
#include "core/memory.h"
#include "core/types.h"
#include "knowledge/conventions.h"
#include "playengine/engine.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// Checks three layers of the card-choice bookkeeping against hand-computed figures: the score
// table indexed by declarer's tricks, the averaging of per-deal results into one figure per
// candidate, and the stored analysis of a user's play. The averaging tests fill the candidate
// table and the per-deal slots directly, then read back what select_best_candidate writes into the
// same global table. The user-play tests play real cards, fill the record and check which code
// check_upi gives once the situation has moved on; nullptr means the record still fits.
class ChoiceRecords : public EngineTest {};

TEST_F(ChoiceRecords, ScoreForTricksExtrapolatesBeyondTheTable) {
  const int32_t table[14] = {-500, -450, -400, -350, -300, -250, -200, -150, -100, -50, 420, 450, 480, 510};
  std::memcpy(score_by_tricks, table, sizeof table);
  EXPECT_EQ(score_for_tricks(0), -500);
  EXPECT_EQ(score_for_tricks(12), 480);
  EXPECT_EQ(score_for_tricks(-1), -550);
  // Outside 0 to 13 the step between the two nearest entries goes on: 50 a trick at the bottom, so
  // -3 gives -500 - 3 * 50, and 30 at the top, so 16 gives 510 + 3 * 30.
  EXPECT_EQ(score_for_tricks(-3), -650);
  EXPECT_EQ(score_for_tricks(14), 540);
  EXPECT_EQ(score_for_tricks(16), 600);
}

TEST_F(ChoiceRecords, ScoreByTricksFollowsTheContract) {
  set_declarer(SOUTH);
  set_contract_strain(SPADES);
  set_contract_level(4);
  // The value 1 means undoubled: the expected 420, 450 and -50 are the plain scores.
  set_contract_doubled(1);
  fill_score_by_tricks();
  EXPECT_EQ(score_by_tricks[10], 420);
  EXPECT_EQ(score_by_tricks[11], 450);
  EXPECT_EQ(score_by_tricks[9], -50);
}

// ---- averaging -------------------------------------------------------------

class Averaging : public ChoiceRecords {
 protected:
  void SetUp() override {
    ChoiceRecords::SetUp();
    set_declarer(SOUTH);
    set_contract_strain(NOTRUMP);
    prepare_pdi();
    // The seat decides which side's interest picks the best candidate.
    cur_play.seat = SOUTH;
  }
  // Candidates from card codes; a card of NO_CARD is a removed candidate.
  static void candidates(std::initializer_list<int> cards) {
    // Starts from an empty table so that no terms or counters of an earlier call leak in. A
    // removed candidate still takes up an index.
    cand_table = candidate_table{};
    for (int card : cards) cand_table.c[cand_table.count++].card = card;
  }
  // The North-South tricks of a candidate in a deal (East-West the rest of 13).
  static void tricks(int deal, int cand, int ns, int weight = 100) {
    // Tricks go in whole here, while the averages come out in hundredths. The score is left as it
    // was.
    pdi& d = get_pdi()[deal];
    d.weight = static_cast<int16_t>(weight);
    d.slots[cand].result.sum[0] = ns;
    d.slots[cand].result.sum[1] = 13 - ns;
  }
};

TEST_F(Averaging, FromNineDealsOnTheFirstDealNoLongerCounts) {
  candidates({card_of("sA")});
  // Deal 0 is the odd one out with 13 tricks. Over nine deals it is dropped, leaving 5.00; over
  // eight it counts, (13 + 7 * 5) / 8 = 6.00.
  for (int d = 0; d < 9; ++d) tricks(d, 0, d == 0 ? 13 : 5);
  EXPECT_EQ(select_best_candidate(1, 9, true, false), 0);
  EXPECT_EQ(cand_table.c[0].result.sum[0], 500);
  EXPECT_EQ(cand_table.c[0].result.sum[1], 800);
  EXPECT_EQ(cand_table.c[0].result.winner, NO_SEAT);

  EXPECT_EQ(select_best_candidate(1, 8, true, false), 0);
  EXPECT_EQ(cand_table.c[0].result.sum[0], 600);
}

TEST_F(Averaging, RoundsHalfAwayFromZeroAndWeighsTheDeals) {
  candidates({card_of("sA")});
  get_pdi()[0].slots[0].result.score = -51;
  get_pdi()[1].slots[0].result.score = -50;
  tricks(0, 0, 6);
  tricks(1, 0, 7);
  select_best_candidate(1, 2, true, false);
  // The mean is -50.5, which rounds to -51 and not to -50.
  EXPECT_EQ(cand_table.c[0].result.score, -51);
  EXPECT_EQ(cand_table.c[0].result.sum[0], 650);

  // Weight 300 against 100: (3 * 6 + 7) / 4 tricks.
  tricks(0, 0, 6, 300);
  select_best_candidate(1, 2, true, false);
  EXPECT_EQ(cand_table.c[0].result.sum[0], 625);
}

TEST_F(Averaging, FreshStartsFromZeroOtherwiseFromThePlausibilityTerms) {
  candidates({card_of("sA")});
  tricks(0, 0, 6);
  tricks(1, 0, 6);
  // The terms join the weighted total before the division by the total weight of 200, so a score
  // term of 2000 becomes 10.
  cand_table.c[0].terms[TERM_SUM0] = 100;
  cand_table.c[0].terms[TERM_SCORE] = 2000;
  select_best_candidate(1, 2, false, false);
  EXPECT_EQ(cand_table.c[0].result.sum[0], 650);  // (100 + 200 * 6) * 100 / 200
  EXPECT_EQ(cand_table.c[0].result.score, 10);
  select_best_candidate(1, 2, true, false);
  EXPECT_EQ(cand_table.c[0].result.sum[0], 600);
  EXPECT_EQ(cand_table.c[0].result.score, 0);
}

TEST_F(Averaging, FreshTurnsCountersIntoPercentagesAndDeviations) {
  candidates({card_of("sA")});
  tricks(0, 0, 4);
  tricks(1, 0, 6);
  tricks(2, 0, 8);
  cand_table.c[0].wins[SOUTH] = 2;
  cand_table.c[0].low = 1;
  select_best_candidate(1, 3, true, false);
  // Two wins in three deals make 67 per cent. The low counter has no seat and lands in the extra
  // slot 4, one in three being 33.
  EXPECT_EQ(cand_table.c[0].percent[SOUTH], 67);
  EXPECT_EQ(cand_table.c[0].percent[4], 33);
  EXPECT_EQ(cand_table.c[0].deviation[0], 133);  // (200 + 0 + 200) / 3
}

TEST_F(Averaging, TheBetterCandidateForTheSeatsSideIsChosen) {
  // The gap at index 1 shows that the result is an index into the table, not a count of the live
  // candidates. No scores are set, so the tricks decide.
  candidates({card_of("sA"), NO_CARD, card_of("hK"), card_of("d2")});
  for (int d = 0; d < 3; ++d) {
    tricks(d, 0, 7);
    tricks(d, 2, 9);
    tricks(d, 3, 8);
  }
  EXPECT_EQ(select_best_candidate(1, 3, true, false), 2);
  cur_play.seat = EAST;  // the defenders want the fewest North-South tricks
  EXPECT_EQ(select_best_candidate(1, 3, true, false), 0);
}

TEST_F(Averaging, NothingToAverageGivesNoCandidate) {
  candidates({card_of("sA"), card_of("sK")});
  // With weight 0 on both deals there is nothing to divide by.
  tricks(0, 0, 7, 0);
  tricks(1, 0, 7, 0);
  EXPECT_EQ(select_best_candidate(1, 2, true, false), NO_CANDIDATE);
  EXPECT_EQ(select_best_candidate(1, 0, true, false), NO_CANDIDATE);
  candidates({NO_CARD});
  tricks(0, 0, 7);
  EXPECT_EQ(select_best_candidate(1, 1, true, false), NO_CANDIDATE);
}

TEST_F(Averaging, ThePerDealArrayGrowsWithTheStrength) {
  int before = pdi_capacity();
  EXPECT_EQ(before, get_max_deals_combined());
  get_pdi()[0].weight = 100;
  set_strength(1, strength_rec{100, STRENGTH_KEEP, STRENGTH_KEEP, STRENGTH_KEEP, 2, 0}, 'U');
  prepare_pdi();
  EXPECT_EQ(pdi_capacity(), 300);
  EXPECT_EQ(get_pdi()[0].weight, 0);  // cleared per card choice
  set_strength(1, strength_rec{20, STRENGTH_KEEP, STRENGTH_KEEP, STRENGTH_KEEP, 2, 0}, 'U');
  prepare_pdi();
  EXPECT_EQ(pdi_capacity(), 300);  // kept, never shrunk
}

// ---- the user-play analysis ----------------------------------------------

class UserPlay : public ChoiceRecords {
 protected:
  void SetUp() override {
    ChoiceRecords::SetUp();
    start_striped_play();
  }
  // Plays the first `tricks` tricks: East cashes its clubs.
  static void play_tricks(int tricks) {
    static const char* const cards[] = {"cA", "c8", "c7", "c4", "cK", "c9", "c6", "c3", "cQ", "cT", "c5", "c2"};
    // A failed ASSERT leaves only this helper, not the calling test. The list holds three tricks,
    // so a larger argument would read past its end.
    for (int i = 0; i < 4 * tricks; ++i) ASSERT_TRUE(play(cards[i])) << cards[i];
  }
};

TEST_F(UserPlay, TheRecordFitsOnlyItsOwnSituation) {
  EXPECT_STREQ(check_upi(EAST), "NULL");
  play_tricks(3);
  ASSERT_TRUE(play("cJ"));
  ASSERT_EQ(get_trick_nr(), 3);
  fill_upi(EAST);
  EXPECT_EQ(check_upi(EAST), nullptr);
  EXPECT_STREQ(check_upi(SOUTH), "P");
  // After three full tricks a hand has at most ten cards to choose from, so the last slot stays
  // empty.
  EXPECT_EQ(get_upi()->candidates[12], NO_CARD);

  // The next card changes the current trick.
  ASSERT_TRUE(play("s5"));
  EXPECT_STREQ(check_upi(EAST), "TRT");

  // A stored copy of the trick before that no longer matches.
  fill_upi(EAST);
  // Flipping a bit gives a different winner, whatever it was.
  get_upi()->previous.winner ^= 1;
  EXPECT_STREQ(check_upi(EAST), "TRL");

  // Filling again removes the altered winner, so that only the changed cheating setting can fail.
  fill_upi(EAST);
  set_cheating(CHEAT_EAST_WEST, 'U');
  ASSERT_TRUE(seat_engine_cheats(EAST));
  EXPECT_STREQ(check_upi(EAST), "CH");

  // The same seat one trick later.
  set_cheating(CHEAT_NONE, 'U');
  fill_upi(EAST);
  // These two cards complete the trick; East's jack holds it, so East is on lead again and the
  // seat still matches.
  for (const char* c : {"s2", "h8"}) ASSERT_TRUE(play(c));
  ASSERT_TRUE(play("d2"));
  EXPECT_STREQ(check_upi(EAST), "T");
}

TEST_F(UserPlay, AStaleRecordIsTheWrongTrick) {
  prepare_upi();
  // Tricks run from 0 to 12, so 13 matches no real one. The seat is then set by hand so that the
  // trick is what fails.
  EXPECT_EQ(get_upi()->trick, 13);
  get_upi()->seat = EAST;
  EXPECT_STREQ(check_upi(EAST), "T");
}

TEST_F(UserPlay, ConventionAndStrengthChangesInvalidateTheRecord) {
  play_tricks(1);
  fill_upi(SOUTH);
  ASSERT_EQ(check_upi(SOUTH), nullptr);
  set_strength(0, strength_rec{50, STRENGTH_KEEP, STRENGTH_KEEP, STRENGTH_KEEP, 2, 0}, 'U');
  EXPECT_STREQ(check_upi(SOUTH), "P");
  // The change clears the record's seat, which is why the answer is the code for a wrong seat.
  EXPECT_EQ(get_upi()->seat, NO_SEAT);

  fill_upi(SOUTH);
  ASSERT_TRUE(set_signal_conv(1, *get_signal_conv_default()));
  EXPECT_STREQ(check_upi(SOUTH), "P");
}

}  // namespace
