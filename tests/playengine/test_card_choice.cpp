// The card choice by sampling: its planned deals and search size, the
// order of its candidates, its extension at the budget end, and the card it
// plays, proposes or checks in real deals driven through the messages.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/dealflow.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "playengine/engine.h"
#include "playengine/strength.h"
#include "tests/support/deal_driver.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// North A6432.Q962.AT7.9, East KQT5.A5.J65.Q872, South 8.KT8.Q9842.KT65,
// West J97.J743.K3.AJ43.
const char* const DEAL = "N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43";

void set_side_strength(int strength) {
  for (int side = 0; side < 2; ++side)
    set_strength(side, strength_rec{strength, STRENGTH_DEFAULT, STRENGTH_DEFAULT, STRENGTH_DEFAULT, 1, 0}, 'P');
}

class CardChoice : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (pool_fix2_used() == 0) alloc_pool_fix();
    memory_model(2, 'U');
    set_dealer(NORTH);
    set_side_strength(36);
  }
  // The deal above bid to the contract, every seat a Computer seat.
  void start(const char* calls, int cheating = CHEAT_NONE) {
    set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_COMPUTER, SK_COMPUTER);
    driver_deal_hands(DEAL);
    ASSERT_TRUE(driver_bid(calls));
    ASSERT_EQ(get_gstat(), GS_OPENING_LEAD);
    set_cheating(cheating, 'T');
  }
};

// ---- the sizes of a card choice --------------------------------------------

TEST_F(CardChoice, PlannedDealsGrowWithTheTrickUpToTheSidesMaximum) {
  struct row {
    int strength, trick, max, deals;
  };
  const row rows[] = {
      {36, 0, 108, 36}, {36, 1, 108, 36}, {36, 2, 108, 40}, {36, 5, 108, 60}, {36, 6, 108, 76},
      {100, 6, 300, 200}, {15, 6, 45, 35}, {36, 12, 60, 60},  // capped by the maximum
      {2, 0, 6, 4},                                           // at least 4
  };
  for (const row& r : rows)
    EXPECT_EQ(planned_deals(r.strength, r.trick, r.max), r.deals) << r.strength << " at " << r.trick;
}

TEST_F(CardChoice, SearchLimitsFollowStrengthContractTrickAndCheating) {
  struct row {
    int strength, level, strain, trick;
    bool cheating;
    int level_b, first, alpha;
  };
  const row rows[] = {
      {36, 2, SPADES, 0, false, 26, 5, 3},  {36, 4, SPADES, 0, false, 26, 5, 4},
      {36, 3, NOTRUMP, 0, false, 26, 5, 4}, {36, 3, CLUBS, 0, false, 26, 5, 3},
      {36, 2, SPADES, 0, true, 30, 6, 5},   {36, 6, SPADES, 0, false, 28, 7, 4},
      {15, 2, SPADES, 0, false, 12, 2, 3},  {100, 2, SPADES, 0, false, 34, 7, 4},
      {36, 2, SPADES, 5, false, 30, 5, 4},  {100, 7, NOTRUMP, 0, true, 40, 10, 5},
  };
  for (const row& r : rows) {
    set_side_strength(r.strength);
    set_contract_level(r.level);
    set_contract_strain(r.strain);
    cur_play.cheating = r.cheating;
    set_search_limits(0, r.trick, 0, false);
    EXPECT_EQ(get_sim_level(), r.level_b) << r.strength << " " << r.level << " trick " << r.trick;
    EXPECT_EQ(get_first_choices(), r.first) << r.strength << " " << r.level << " trick " << r.trick;
    EXPECT_EQ(get_trick_rm_alpha(), r.alpha) << r.strength << " " << r.level << " trick " << r.trick;
  }
  // A reduction lowers the search but never below the least one.
  set_side_strength(15);
  set_contract_level(2);
  cur_play.cheating = false;
  set_search_limits(0, 0, -30, false);
  EXPECT_EQ(get_sim_level(), 2);
  EXPECT_EQ(get_first_choices(), 0);
}

TEST_F(CardChoice, CandidatesComeTrumpsFirstThenByWeight) {
  auto held_of = [](const std::string& cards) {
    static uint8_t held[4][13];
    std::memset(held, 0, sizeof held);
    for (size_t at = 0; at + 1 < cards.size(); at += 3) {
      int c = card_of(cards.substr(at, 2));
      held[card_suit(c)][card_rank(c)] = 1;
    }
    return held;
  };
  struct row {
    const char* hand;
    int strain, led;
    const char* order;
  };
  const row rows[] = {
      {"sK s2 hA cQ cJ", NOTRUMP, -1, "cQ cJ sK s2 hA"},
      {"sK s2 hA cQ cJ", HEARTS, -1, "hA cQ cJ sK s2"},
      {"sA hA", NOTRUMP, -1, "hA sA"},                  // equal weights: hearts before spades
      {"sK s2 hA cQ cJ", NOTRUMP, SPADES, "sK s2"},      // must follow
      {"sK s2 hA cQ cJ", SPADES, DIAMONDS, "sK s2 cQ cJ hA"},  // void: every card
  };
  for (const row& r : rows) {
    int out[MAX_CANDIDATES];
    int n = order_candidates(held_of(r.hand), r.strain, r.led, out);
    std::string text;
    for (int i = 0; i < n; ++i) text += std::string(i ? " " : "") + card_text(out[i]);
    EXPECT_EQ(text, r.order) << r.hand << " strain " << r.strain;
  }
}

TEST_F(CardChoice, TheBudgetEndAddsDealsOnlyWhenTheSearchStayedCheap) {
  struct row {
    int64_t p;
    int extra;
  };
  const row rows[] = {{27000, 36}, {30000, 27}, {40000, 9}, {50000, 0}, {60000, 0}};
  for (const row& r : rows) EXPECT_EQ(budget_end_extra(36, 54000, r.p), r.extra) << r.p;
}

// ---- the messages ----------------------------------------------------------------

TEST_F(CardChoice, PlayBeginsForEverySeatButDummy) {
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_COMPUTER, SK_COMPUTER);
  driver_deal_hands(DEAL);
  enter_calls_text("1S P 2S P P P");  // North declares, South is dummy
  ASSERT_EQ(get_dummy(), SOUTH);
  start_play_for_player(SOUTH);
  EXPECT_EQ(get_upi(), nullptr);
  start_play_for_player(NORTH);
  ASSERT_NE(get_upi(), nullptr);
  EXPECT_EQ(get_upi()->trick, 13);
  EXPECT_EQ(score_by_tricks[8], 110);  // two spades made
  EXPECT_LT(score_by_tricks[6], 0);
}

TEST_F(CardChoice, TheOpeningLeadIsTheLowestCardChoice) {
  start("1S P 2S P P P");
  const int lowest = lowest_card_choice(EAST);
  ASSERT_TRUE(driver_computer_turn());
  EXPECT_EQ(get_card_status(lowest), 'P');
  EXPECT_EQ(card_owner(lowest), EAST);
}

TEST_F(CardChoice, AComputerSeatPlaysALegalCardAfterTheLead) {
  set_monitor_entry(CH_PLAY_GENER, 2, true, false, false);
  start("1S P 2S P P P");
  ASSERT_TRUE(driver_play(card_of("cQ")));  // East leads; South's hand is shown
  sink.clear();
  ASSERT_TRUE(driver_computer_turn());      // South plays from dummy's seat
  EXPECT_TRUE(sink.monitor_has("analyse_via_p_q (gen 36, deep"));
  EXPECT_EQ(get_trick_pos(), 2);
  EXPECT_EQ(card_suit(get_trick_card(SOUTH)), CLUBS);
}

// The work a choice really did is what bounds it: the stored work of table
// hits is left out, and the ceiling grows with the strength.
TEST_F(CardChoice, AChoiceCountsItsRealWorkAgainstACeilingThatGrowsWithTheStrength) {
  EXPECT_LT(choice_work_ceiling(15, false), choice_work_ceiling(36, false));
  EXPECT_LT(choice_work_ceiling(36, false), choice_work_ceiling(100, false));
  EXPECT_EQ(choice_work_ceiling(36, true), 2 * choice_work_ceiling(36, false));
  start("1S P 2S P P P");
  ASSERT_TRUE(driver_play(card_of("cQ")));
  ASSERT_TRUE(driver_computer_turn());
  const choice_work* w = get_contr();
  ASSERT_NE(w, nullptr);
  EXPECT_GT(w->real_work, 0);
  EXPECT_EQ(get_work_ceiling(), 0u) << "the ceiling holds only during a choice";
}

TEST_F(CardChoice, ASingleCardOfTheLedSuitIsPlayedUnanalysedButAnalysedForAHint) {
  set_monitor_entry(CH_PLAY_GENER, 2, true, false, false);
  start("1S P 2S P P P");
  // East leads a club: South holds four, West four, North the nine alone.
  ASSERT_TRUE(driver_play_cards("c2 c5"));
  ASSERT_EQ(get_current_player(), WEST);
  ASSERT_TRUE(driver_play(card_of("c3")));
  ASSERT_EQ(get_current_player(), NORTH);
  for (int mode : {2, 3}) {  // a hint and a claim test
    sink.clear();
    find_card(NORTH, 1, mode);
    EXPECT_TRUE(sink.monitor_has("analyse_via_p_q")) << mode;
    ASSERT_NE(get_upi(), nullptr);
    EXPECT_EQ(get_upi()->seat, NORTH);
    EXPECT_EQ(get_upi()->candidates[0], card_of("c9")) << mode;
    EXPECT_EQ(get_upi()->candidates[1], NO_CARD) << mode;
  }
  sink.clear();
  ASSERT_TRUE(driver_computer_turn());
  EXPECT_FALSE(sink.monitor_has("analyse_via_p_q"));
  EXPECT_EQ(card_owner(card_of("c9")), NORTH);
  EXPECT_NE(get_card_status(card_of("c9")), 'H');
}

TEST_F(CardChoice, ACheckWithOnlyWrongDefenseWarningsUsesOneDealAndIsNotRepeated) {
  set_monitor_entry(CH_PLAY_GENER, 2, true, false, false);
  set_monitor_entry(CH_PLAY_CHECK, 1, true, false, false);
  set_preference_flags2(PREF2_WARN_WRONG_DEFENSE);
  start("1S P 2S P P P");
  ASSERT_TRUE(driver_play_cards("cQ c5"));  // East leads, South follows
  ASSERT_EQ(get_current_player(), WEST);
  sink.clear();
  find_card(WEST, 1, 1);
  EXPECT_TRUE(sink.monitor_has("analyse_via_p_q (gen 1,"));
  EXPECT_FALSE(sink.monitor_has(" -- no check done"));
  ASSERT_NE(get_upi(), nullptr);
  EXPECT_EQ(get_upi()->seat, WEST);
  EXPECT_TRUE(get_upi()->defence_done);
  sink.clear();
  find_card(WEST, 1, 1);
  EXPECT_TRUE(sink.monitor_has(" -- no check done"));
  EXPECT_FALSE(sink.monitor_has("analyse_via_p_q"));
  // Without the record nothing is checked.
  reset_choice_records_for_test();
  sink.clear();
  find_card(WEST, 1, 3);
  EXPECT_TRUE(sink.monitor_has(" -- no check done"));
}

// ---- the should-have-cashed check --------------------------------------------------

// 1NT by South; ten tricks are played so that South has cashed his clubs
// and diamonds, and West's two last tricks (position B) or South's (A) leave
// a seat on lead at trick 11.
const char* const CASHED_A = "N:.AKQ6543.432.432 JT9765432..65.65 AK.2.AKQJT.AKQJT Q8.JT987.987.987";
const char* const PLAY_A =
    "c9 c2 c5 cA cK c8 c3 c6 cQ c7 c4 s2 cJ s8 h3 s3 cT sQ h4 s4 "
    "dA d9 d2 d5 dK d8 d3 d6 dQ d7 d4 s5 dJ h7 h5 s6 dT h8 h6 s7";
const char* const CASHED_B = "N:.AKQ87654.98.432 JT98765432.32.2. AKQ..AKQJT.98765 .JT9.76543.AKQJT";
const char* const PLAY_B =
    "d3 d8 d2 dA dK d4 d9 s2 dQ d5 h4 s3 dJ d6 h5 s4 dT d7 h6 s5 "
    "c5 cA c2 s6 cK c3 s7 c6 cQ c4 s8 c7 cJ h7 h2 c8 cT h8 h3 c9";

// South on lead with the spade ace-king and the heart two, North with the
// three top hearts: five winners for three tricks, in every sample alike,
// since South sees both hands. No sample is refused for it: the choice runs
// on its full count of deals.
TEST_F(CardChoice, DeclarerSeeingBothHandsRefusesNoSampleForUncashedWinners) {
  set_monitor_entry(CH_PLAY_GENER, 2, true, false, false);
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_COMPUTER, SK_COMPUTER);
  driver_deal_hands(CASHED_A);
  ASSERT_TRUE(driver_bid("P P 1N P P P"));
  ASSERT_EQ(driver_play_cards(PLAY_A), 40);
  ASSERT_EQ(get_current_player(), SOUTH);
  sink.clear();
  ASSERT_TRUE(driver_computer_turn());
  EXPECT_FALSE(sink.monitor_has("should have cashed")) << sink.monitor_text;
  EXPECT_FALSE(sink.monitor_has("deactivate: i 0"));
  const int planned = planned_deals(36, 10, get_max_deals(0));
  char full[48];
  std::snprintf(full, sizeof full, "= average of %d (", planned);
  EXPECT_TRUE(sink.monitor_has(full)) << planned << sink.monitor_text;
}

// West on lead sees dummy's hearts but not declarer's hand: a sample that
// gives South spade honours beside them has declarer leading a club into
// West's suit with winners to cash, and is refused; a sample with the
// honours with East is kept.
TEST_F(CardChoice, ADefenderRefusesTheSamplesWhereDeclarerLeftWinnersUncashed) {
  set_monitor_entry(CH_PLAY_GENER, 2, true, false, false);
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_COMPUTER, SK_COMPUTER);
  driver_deal_hands(CASHED_B);
  ASSERT_TRUE(driver_bid("P P 1N P P P"));
  ASSERT_EQ(driver_play_cards(PLAY_B), 40);
  ASSERT_EQ(get_current_player(), WEST);
  sink.clear();
  ASSERT_TRUE(driver_computer_turn());
  EXPECT_TRUE(sink.monitor_has("unlikely hand (dcl should have cashed)!")) << sink.monitor_text;
  EXPECT_TRUE(sink.monitor_has("= average of ")) << sink.monitor_text;
  EXPECT_FALSE(sink.monitor_has("= average of 0 ("));
  EXPECT_EQ(card_suit(get_trick_card(WEST)), HEARTS);
}

// ---- a suit-position table too small for the search ------------------------------

// A table of 30 positions fills in the second deal of South's choice, one
// of 16 already in the first: the deal is given up and the table starts
// again empty. After a complete deal the complete deals decide; before one
// the deal is searched once more as at a reached work ceiling, and decides.
// Either way South plays a club, West's choice on the restarted table
// works, and the same inputs give the same cards.
TEST_F(CardChoice, AFullSuitPositionTableIsRestartedAndThePlayGoesOn) {
  struct row {
    int capacity;
    const char* decides;
  };
  const row rows[] = {{30, "restarted in deal 2: 1 deals decide"}, {16, "work ceiling reached: 1 deals decide"}};
  for (const row& r : rows) {
    std::string cards[2];
    for (std::string& played : cards) {
      reset_engine_for_test();
      set_window_sink(&sink);
      if (pool_fix2_used() == 0) alloc_pool_fix();
      memory_model(2, 'U');
      set_dealer(NORTH);
      set_side_strength(15);
      set_psuit_capacity_for_test(r.capacity);
      set_monitor_entry(CH_DEBUG, 1, true, false, false);
      set_monitor_entry(CH_PLAY_GENER, 1, true, false, false);
      start("1S P 2S P P P");
      ASSERT_TRUE(driver_play(card_of("cQ")));
      sink.clear();
      ASSERT_TRUE(driver_computer_turn());  // a fatal exit would throw here
      EXPECT_TRUE(sink.monitor_has("purge_old_psuits freed nothing, table restarted")) << r.capacity;
      EXPECT_TRUE(sink.monitor_has(r.decides)) << r.capacity << sink.monitor_text;
      const int south = get_trick_card(SOUTH);
      ASSERT_TRUE(is_card(south)) << r.capacity;
      EXPECT_EQ(card_suit(south), CLUBS) << r.capacity;
      EXPECT_EQ(card_owner(south), SOUTH);
      EXPECT_EQ(psuit_used_count(), 0) << "the choice gave every position back";
      ASSERT_TRUE(driver_computer_turn());
      const int west = get_trick_card(WEST);
      ASSERT_TRUE(is_card(west)) << r.capacity;
      EXPECT_EQ(card_suit(west), CLUBS) << r.capacity;
      EXPECT_EQ(get_trick_pos(), 3);
      played = std::string(card_text(south)) + " " + card_text(west);
    }
    EXPECT_EQ(cards[0], cards[1]) << r.capacity;
  }
  set_psuit_capacity_for_test(0);
}

// ---- whole deals -----------------------------------------------------------------

// The cards of a corpus deal played by four Computer seats, as text.
std::string play_corpus_deal(int k, int cheating) {
  corpus_deal c = driver_corpus(k);
  driver_deal(c.seconds);
  if (!driver_bid(c.calls) || get_gstat() != GS_OPENING_LEAD) return "no play";
  set_cheating(cheating, 'T');
  std::string log;
  while (get_gstat() == GS_OPENING_LEAD || get_gstat() == GS_PLAY)
    if (!driver_computer_turn()) return log + " stopped";
  for (int t = 0; t < 13; ++t) {
    const trick_record* r = get_trick(t);
    if (!r) return log + " lost";
    for (int s = 0; s < 4; ++s) log += std::string(" ") + card_text(r->card[(r->leader + s) & 3]);
  }
  return log;
}

// Plays corpus deals 0 to deals - 1 twice, each from a fresh engine, and
// expects the same cards both times.
void expect_repeatable_play(int deals, int strength, int cheating) {
  std::vector<std::string> first(deals);
  for (int pass = 0; pass < 2; ++pass) {
    for (int k = 0; k < deals; ++k) {
      reset_engine_for_test();
      if (pool_fix2_used() == 0) alloc_pool_fix();
      memory_model(2, 'U');
      set_side_strength(strength);
      set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_COMPUTER, SK_COMPUTER);
      std::string log = play_corpus_deal(k, cheating);
      EXPECT_EQ(get_gstat(), GS_DEAL_OVER) << k << log;
      EXPECT_EQ(log.find("stopped"), std::string::npos) << k << log;
      if (pass == 0) first[k] = log;
      else EXPECT_EQ(log, first[k]) << k;
    }
  }
}

TEST_F(CardChoice, AllSeeingSeatsPlayWholeDealsTheSameWayEveryTime) {
  expect_repeatable_play(2, 15, CHEAT_ALL);
}

TEST_F(CardChoice, HonestSeatsPlayAWholeDealTheSameWayEveryTime) {
  expect_repeatable_play(1, 15, CHEAT_NONE);
}

// The first 50 corpus deals at the default strength: minutes in an optimised
// build, so run on request (--gtest_also_run_disabled_tests); scripts/accept
// plays 200 at each strength.
TEST_F(CardChoice, DISABLED_HonestSeatsPlayFiftyCorpusDealsTheSameWayEveryTime) {
  expect_repeatable_play(50, 36, CHEAT_NONE);
}

}  // namespace
