// The plausibility evaluation: weight scaling, the modification lists and
// their conversion into score changes, the holding probabilities, the suit
// analysis with the first-pass flags and trump flags, and the passes as a
// real card choice runs them.
#include <cstring>
#include <string>

#include "core/auction.h"
#include "core/cards.h"
#include "core/dealflow.h"
#include "core/gamestate.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "knowledge/play_know.h"
#include "playengine/engine.h"
#include "tests/playengine/rules_fixture.h"
#include "tests/support/deal_driver.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

class Plausi : public RulesTest {
 protected:
  choice_work& first_pass(bool check = false) {
    choice_work& w = *prepare_contr();
    first_plausis(check, w);
    return w;
  }
};

// ---- weights ---------------------------------------------------------------------

TEST_F(Plausi, WeightsScaleWithTheDealsAndTruncateTowardZero) {
  struct row {
    int n;
    bool cheating;
    int w, scaled;
  };
  const row rows[] = {
      {24, false, 10, 240},  {24, false, -7, -168}, {100, false, 10, 761}, {100, false, -10, -760},
      {48, false, 10, 423},  {10, false, 10, 107},  {50, true, 10, 381},   {80, false, 10, 609},
      {1, false, 0, 0},
  };
  for (const row& r : rows) {
    get_plausi().n = r.n;
    cur_play.cheating = r.cheating;
    EXPECT_EQ(scale_weight(r.w), r.scaled) << r.n << " " << r.w;
  }
}

TEST_F(Plausi, WeightsFadeTrickByTrickAndStopAtTheLastTrick) {
  get_plausi().n = 24;
  struct row {
    int trick, first, last, scaled;
  };
  const row rows[] = {{0, 0, 13, 240}, {6, 0, 13, 129}, {7, 0, 13, 110}, {12, 0, 13, 19}, {13, 0, 13, 0},
                      {8, 0, 9, 26},   {9, 0, 9, 0},    {11, 0, 9, 0},   {3, 3, 13, 240}, {4, 3, 13, 216}};
  for (const row& r : rows) {
    cur_play.trick = r.trick;
    EXPECT_EQ(scale_weight_by_trick(10, r.first, r.last), r.scaled) << r.trick << " last " << r.last;
  }
}

// ---- the modification lists ---------------------------------------------------

TEST_F(Plausi, TheSeventeenthModificationIsReportedNotRecordedButCounted) {
  cur_play.seat = EAST;
  cur_play.side = 1;
  cand_table.count = 2;
  cand_table.c[0].card = card_of("sA");
  cand_table.c[1].card = card_of("s2");
  for (int k = 1; k <= 17; ++k) add_sum_mod(1, k, k == 17 ? "seventeenth" : "rule");
  add_loc_mod(1, -4, "low");
  const plausi& p = get_plausi();
  EXPECT_EQ(p.sum_mods[1].count, 16);
  EXPECT_STREQ(p.sum_mods[1].mods[15].label, "rule");
  EXPECT_EQ(cand_table.c[1].terms[TERM_SUM1], 17 * 18 / 2);  // all seventeen in East-West's term
  EXPECT_EQ(cand_table.c[1].terms[TERM_SUM0], 0);
  EXPECT_EQ(cand_table.c[1].terms[TERM_LOC1], -4);
  EXPECT_EQ(p.loc_mods[1].count, 1);
  EXPECT_EQ(p.sum_mods[0].count, 0);
  EXPECT_EQ(sink.monitor_count("plausi - too many modifications - seventeenth"), 1);
  EXPECT_EQ(sink.monitor_count("too many modifications"), 1);
}

class PlausiScores : public Plausi {
 protected:
  // 24 deals of weight 100, the one candidate taking 9 tricks for the
  // declaring side in each; 9 tricks score -50, 10 tricks 420.
  void SetUp() override {
    Plausi::SetUp();
    start("N:AKQ2.AK2.AK2.AK2 JT98.QJT.QJT.QJT 7653.987.987.987 4.6543.6543.6543", "P P 4S P P P");
    prepare_pdi();
    ASSERT_GE(pdi_capacity(), 24);
    for (int t = 0; t < 14; ++t) score_by_tricks[t] = t < 10 ? -50 * (10 - t) : 420 + 30 * (t - 10);
    score_by_tricks[9] = -50;
    cand_table = candidate_table{};
    cand_table.count = 1;
    cand_table.c[0].card = card_of("s2");
    pdi* deals = get_pdi();
    for (int d = 0; d < 24; ++d) {
      deals[d].weight = 100;
      deals[d].slots[0].result.sum[get_declaring_side()] = 9;
      deals[d].slots[0].result.score = -50;
    }
    get_plausi().n = 24;
  }
  void as_side(bool declares) {
    cur_play.side = declares ? get_declaring_side() : 1 - get_declaring_side();
    cur_play.declares = declares;
  }
};

TEST_F(PlausiScores, ATermTooSmallForAHundredthMovesTheScoreByTheWholeWeight) {
  for (bool declares : {true, false}) {
    as_side(declares);
    cand_table.c[0].terms[TERM_SUM0 + cur_play.side] = 5;  // k0 0
    cand_table.c[0].terms[TERM_SCORE] = 0;
    plausi_mods_to_score();
    EXPECT_EQ(cand_table.c[0].terms[TERM_SCORE], declares ? 2300 : -2300);  // deal 0 left out
    cand_table.c[0].terms[TERM_SUM0 + cur_play.side] = -5;
    plausi_mods_to_score();
    EXPECT_EQ(cand_table.c[0].terms[TERM_SCORE], declares ? -2300 : 2300);
    cand_table.c[0].terms[TERM_SUM0 + cur_play.side] = 0;
  }
}

TEST_F(PlausiScores, HalfATrickShiftsEachDealHalfwayToTheNextScore) {
  as_side(true);
  cand_table.c[0].terms[TERM_SUM0 + cur_play.side] = 50 * 24;  // k0 50
  plausi_mods_to_score();
  // Each of 23 deals: (-50 + 420) / 2 = 185, 235 over its score; plus half the weight.
  EXPECT_EQ(cand_table.c[0].terms[TERM_SCORE], 23 * 100 * 235 + 2300 / 2);
  // The defenders' half trick takes the declaring side down to 8.5 tricks.
  as_side(false);
  cand_table.c[0].terms[TERM_SCORE] = 0;
  cand_table.c[0].terms[TERM_SUM0 + cur_play.side] = 50 * 24;
  plausi_mods_to_score();
  const int shifted = (score_by_tricks[8] + score_by_tricks[9]) / 2;
  EXPECT_EQ(cand_table.c[0].terms[TERM_SCORE], 23 * 100 * (shifted + 50) - 2300 / 2);
}

// ---- probabilities ----------------------------------------------------------------

// North A6432.Q962.AT7.9, East KQT5.A5.J65.Q872, South 8.KT8.Q9842.KT65,
// West J97.J743.K3.AJ43; with "1S P 2S P P P" North declares, East leads
// and South is dummy.
const char* const PLAUSI_DEAL = "N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43";
const char* const TWO_SPADES = "1S P 2S P P P";

// South holds ten spades and the heart ace, North no spade: after West's
// heart lead South is on lead at trick 2 (with "P P 3N P P P").
const char* const LONG_SPADES = "N:.KQJT9.AKQJ.AKQJ 43.8765.T987.T98 AKQJT98765.A.2.2 2.432.6543.76543";
// The same spades with North's three small ones (with "P P 4S P P P").
const char* const ALL_TRUMPS = "N:432.KQJT.AKQ.AKQ .98765.JT987.JT9 AKQJT98765.A.2.2 .432.6543.876543";

TEST_F(Plausi, HoldingProbabilitiesSeeTheTrickTheVisibleHandsAndTheStatistics) {
  start(PLAUSI_DEAL, TWO_SPADES);
  ASSERT_EQ(driver_play_cards("cQ c5 cA c9"), 4);  // West wins the first trick
  ASSERT_EQ(driver_play_cards("dK d7 d5"), 3);     // West leads, North and East follow
  ASSERT_EQ(get_current_player(), SOUTH);
  choose_for(SOUTH);                                 // dummy's card: North is the visible hand
  struct row {
    int seat;
    const char* card;
    int prob;
  };
  const row rows[] = {
      {WEST, "dK", 100},  {NORTH, "d7", 100}, {EAST, "d5", 100},  // played to the current trick
      {EAST, "cQ", 0},    {WEST, "cA", 0},                        // gone in the first trick
      {SOUTH, "dQ", 100}, {SOUTH, "d6", 0},                       // my own hand
      {NORTH, "sA", 100}, {NORTH, "hK", 0},                       // the other visible hand
      {EAST, "sA", 0},    {WEST, "d9", 0},                        // cards I see are nobody else's
  };
  for (const row& r : rows) {
    const int c = card_of(r.card);
    EXPECT_EQ(holds_prob(r.seat, card_suit(c), card_rank(c)), r.prob) << r.seat << " " << r.card;
  }
  EXPECT_EQ(side_holds_prob(NORTH, DIAMONDS, RANK_ACE), 100);
  EXPECT_EQ(side_holds_prob(EAST, DIAMONDS, RANK_KING), 100);
  // A hidden card from the play knowledge, then from the sampled deals' statistics.
  const int h5 = card_rank(card_of("h5"));
  const int known = holds_prob(EAST, HEARTS, h5);
  EXPECT_EQ(known, get_card_prob_of(EAST, HEARTS, h5));
  deal_stats stats{};
  stats.n = 30;
  stats.normalised = 1;
  const int east = know_slot_of(SOUTH, EAST), west = know_slot_of(SOUTH, WEST);
  stats.c[east][HEARTS][h5] = 37;
  stats.c[west][HEARTS][h5] = 63;
  stats.c[east][HEARTS][DS_LEN_SUM] = 26;  // 2.6 cards on average
  use_deal_stats(&stats);
  EXPECT_EQ(holds_prob(EAST, HEARTS, h5), 37);
  EXPECT_EQ(holds_prob(WEST, HEARTS, h5), 63);
  EXPECT_EQ(holds_prob(WEST, DIAMONDS, RANK_KING), 100);  // the trick still decides
  analyse_plausi_suits();
  EXPECT_EQ(get_plausi().suit[HEARTS].exp[EAST], 26);
  EXPECT_EQ(get_plausi().suit[HEARTS].exp[SOUTH], 30);
  EXPECT_EQ(get_plausi().suit[DIAMONDS].exp[NORTH], 30);  // two held and one in the trick
  EXPECT_EQ(get_plausi().suit[DIAMONDS].exp[EAST], 10);  // its card in the trick
  use_deal_stats(nullptr);
  EXPECT_EQ(holds_prob(EAST, HEARTS, h5), known);
}

// ---- the first pass --------------------------------------------------------------------

TEST_F(Plausi, FollowingWithOneCardMakesAllCardsEquivalent) {
  set_monitor_entry(CH_PLAY_CHECK, 1, true, false, false);
  start(PLAUSI_DEAL, TWO_SPADES);
  ASSERT_EQ(driver_play_cards("cQ c5 cA"), 3);
  choose_for(NORTH);  // the club nine alone
  set_engine_trace_flags(NORTH, -1);
  ASSERT_EQ(cand_table.count, 1);
  const choice_work& w = first_pass();
  EXPECT_TRUE(w.all_equivalent);
  EXPECT_FALSE(w.none_can_win);
  EXPECT_TRUE(sink.monitor_has("--- first plausis ---\n- all cards are equiv\n"));
  const plausi& p = get_plausi();
  EXPECT_FALSE(p.draw || p.ignore || p.opp_highest || p.no_opp || p.avoid);  // clear when following
}

TEST_F(Plausi, NoCandidateAboveTheWinningCardSetsNoCardCanWin) {
  start(PLAUSI_DEAL, TWO_SPADES);
  ASSERT_EQ(driver_play_cards("hA h8 h3"), 3);
  choose_for(NORTH);  // Q962 under the ace
  ASSERT_EQ(cand_table.count, 4);
  const choice_work& w = first_pass();
  EXPECT_TRUE(w.none_can_win);
  EXPECT_FALSE(w.all_equivalent);
  EXPECT_FALSE(w.many_high);
  EXPECT_EQ(get_plausi().suit[HEARTS].seq, 1);
}

TEST_F(Plausi, ASuitICanCashAloneAtNotrumpIsIsolatedOutsideACheck) {
  set_monitor_entry(CH_PLAY_CHECK, 1, true, false, false);
  start(LONG_SPADES, "P P 3N P P P");
  ASSERT_EQ(driver_play_cards("h2 h9 h5 hA"), 4);
  ASSERT_EQ(get_current_player(), SOUTH);
  choose_for(SOUTH);
  set_engine_trace_flags(SOUTH, -1);
  choice_work& w = first_pass();
  EXPECT_TRUE(w.isolated_lead);
  EXPECT_TRUE(sink.monitor_has("- have isolated suit S\n"));
  const plausi& p = get_plausi();
  EXPECT_TRUE(p.suit[SPADES].iso);
  EXPECT_FALSE(p.suit[HEARTS].iso);  // North holds hearts
  EXPECT_TRUE(p.no_opp && p.ignore);
  EXPECT_FALSE(p.draw || p.opp_highest || p.avoid);
  EXPECT_FALSE(first_pass(true).isolated_lead);  // not in a check
}

TEST_F(Plausi, OpponentsWithoutTrumpsAgainstTrumpsInBothHands) {
  start(ALL_TRUMPS, "P P 4S P P P");
  ASSERT_EQ(driver_play_cards("h2 hT h5 hA"), 4);
  choose_for(SOUTH);
  first_pass();
  const plausi& p = get_plausi();
  EXPECT_TRUE(p.avoid);
  EXPECT_TRUE(p.no_opp);
  EXPECT_TRUE(p.ignore);
  EXPECT_FALSE(p.draw);
  EXPECT_FALSE(p.opp_highest);
  EXPECT_EQ(p.suit[SPADES].side_long[1], 0);
  EXPECT_EQ(p.suit[SPADES].side_short[0], 30);
}

// ---- a real card choice ---------------------------------------------------------------

TEST_F(Plausi, ACardChoiceRunsThePassesAndTracesThem) {
  set_monitor_entry(CH_PLAY_CHECK, 1, true, false, false);
  for (int side = 0; side < 2; ++side)
    set_strength(side, strength_rec{15, STRENGTH_DEFAULT, STRENGTH_DEFAULT, STRENGTH_DEFAULT, 1, 0}, 'P');
  start(PLAUSI_DEAL, TWO_SPADES);
  ASSERT_EQ(driver_play_cards("cQ"), 1);
  sink.clear();
  ASSERT_TRUE(driver_computer_turn());  // South's card, chosen by declarer
  EXPECT_TRUE(sink.monitor_has("--- first plausis ---"));
  EXPECT_TRUE(sink.monitor_has("--- adding plausis for suit ---"));
  EXPECT_TRUE(sink.monitor_has("- general estimations"));
  EXPECT_TRUE(sink.monitor_has("= plausis (for suit):"));
}

}  // namespace
