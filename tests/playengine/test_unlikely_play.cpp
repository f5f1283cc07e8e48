// The unlikely-play checks: real tricks played through the deal flow, then
// replayed on the real deal or on a sample that moves hidden cards, seen
// through one player's knowledge.
#include <cstring>
#include <string>

#include "core/auction.h"
#include "core/cards.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/types.h"
#include "knowledge/card_signals.h"
#include "knowledge/play_know.h"
#include "playengine/engine.h"
#include "tests/support/deal_driver.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

class UnlikelyPlay : public EngineTest {
 protected:
  // South declares; West leads.
  void deal(const char* hands, const char* calls) {
    set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_COMPUTER, SK_COMPUTER);
    set_dealer(SOUTH);
    driver_deal_hands(hands);
    ASSERT_TRUE(driver_bid(calls));
    reset_deal_checks();
  }
  // The real deal as dealt.
  void take_real_deal() {
    std::memset(dealt, 0, sizeof dealt);
    for (int card = 0; card < 52; ++card) {
      const int owner = card_owner(card);
      dealt[owner][card_suit(card)][card_rank(card)] = 1;
      ++dealt[owner][card_suit(card)][13];
    }
  }
  // Two cards change hands in the sample.
  void swap_cards(int seat1, int card1, int seat2, int card2) {
    auto move = [&](int from, int to, int card) {
      dealt[from][card_suit(card)][card_rank(card)] = 0;
      --dealt[from][card_suit(card)][13];
      dealt[to][card_suit(card)][card_rank(card)] = 1;
      ++dealt[to][card_suit(card)][13];
    };
    move(seat1, seat2, card1);
    move(seat2, seat1, card2);
  }
  int value(int player) {
    set_active_player(player, 13);
    text.clear();
    return unlikely_play_value(dealt, player, &text);
  }
  bool said(const std::string& line) const { return text.find(line) != std::string::npos; }
  uint8_t dealt[4][4][14] = {};
  std::string text;
};

int card(const char* text) { return parse_card_text(text); }

// North dummy QJ4 and South declarer AK3 in hearts: West's ten wins the trick.
const char* const DUCKED_TOPS = "N:5432.QJ4.432.432 6.8765.876.98765 AKQJT.AK3.AK5.AK 987.T92.QJT9.QJT";

TEST_F(UnlikelyPlay, NothingToJudgeBeforeTheOpeningLead) {
  deal(DUCKED_TOPS, "4S P P P");
  take_real_deal();
  EXPECT_EQ(value(EAST), 100);
  EXPECT_EQ(text, "");
}

TEST_F(UnlikelyPlay, ATrickDuckedUnderTheFourTopCards) {
  deal(DUCKED_TOPS, "4S P P P");
  ASSERT_EQ(driver_play_cards("hT h4 h5 h3"), 4);
  take_real_deal();
  // East cannot see declarer's ace and king: the duck makes no sense.
  EXPECT_EQ(value(EAST), 0);
  EXPECT_TRUE(said("- unlikely below top win hT (high 4 opp 7) = pb 0\n")) << text;
  EXPECT_GT(get_deal_check_items()[item_below_top(0)].failures, 0);
  // Declarer sees every top card in its own and dummy's hands.
  reset_deal_checks();
  value(SOUTH);
  EXPECT_FALSE(said("below top")) << text;
}

TEST_F(UnlikelyPlay, WinningNeedlesslyHighAsFourthHand) {
  deal(DUCKED_TOPS, "4S P P P");
  ASSERT_EQ(driver_play_cards("d9 d2 d6 dA"), 4);
  take_real_deal();
  // Declarer's ace from AK5: the king is the same card.
  value(EAST);
  EXPECT_FALSE(said("unplaus follow play")) << text;
  // From AJ5 the jack would have won as well.
  reset_deal_checks();
  swap_cards(SOUTH, card("dK"), WEST, card("dJ"));
  EXPECT_EQ(value(EAST), 0);
  EXPECT_TRUE(said("- S unplaus follow play (win unnecessary high) dA\n")) << text;
  EXPECT_EQ(get_deal_check_items()[item_of_trick(know_slot_of(EAST, SOUTH), 0)].failures, 1);
}

TEST_F(UnlikelyPlay, TricksWonBelowTheTop) {
  struct row {
    int high, opp;
    bool z;
    int factor;
  };
  const row rows[] = {{0, 2, false, 100}, {1, 1, false, 25}, {1, 2, false, 100}, {2, 2, false, 0},
                      {2, 3, true, 25},   {2, 3, false, 50}, {2, 4, true, 50},   {2, 4, false, 75},
                      {2, 5, true, 75},   {2, 5, false, 100}, {3, 4, false, 0},  {3, 5, false, 33},
                      {3, 6, false, 50},  {4, 9, false, 0}};
  for (const row& r : rows) EXPECT_EQ(below_top_factor(r.high, r.opp, r.z), r.factor) << r.high << " " << r.opp;
}

// South declares 4H; West leads the king of spades from KJ3, East follows
// with the two from AQ92.
const char* const SIGNAL = "N:T87.876.QJT9.KQ2 AQ92.32.543.6543 654.AKQJT9.AK2.A KJ3.54.876.JT987";

TEST_F(UnlikelyPlay, SignalsAgainstTheSampleHolding) {
  deal(SIGNAL, "4H P P P");
  ASSERT_EQ(driver_play_cards("sK s7 s2 s4"), 4);
  take_real_deal();
  set_active_player(WEST, 13);
  signal_entry* east = get_current_pb().signals[player_to_defense(EAST)].suits[SPADES];
  auto set_signal = [&](int kind) {
    for (int i = 0; i < SIGNALS_PER_SUIT; ++i) east[i] = {SIG_NONE, NO_CARD};
    east[0] = {static_cast<uint8_t>(kind), static_cast<uint8_t>(card("s2"))};
  };
  const int item = item_of_signal(know_slot_of(WEST, EAST), SPADES);

  // Low discourages: the two denies the ace and the queen, yet East has both.
  set_signal(SIG_LOW_DISCOURAGES);
  EXPECT_EQ(value(WEST), 0);
  EXPECT_TRUE(said("- E: not signal compatible (0) (lo-)\n")) << text;
  EXPECT_EQ(get_deal_check_items()[item].failures, 1);

  // Count, low from an odd number: from four East should play high, and the
  // nine is its only card between: half as likely, no failure.
  reset_deal_checks();
  set_signal(SIG_LOW_ODD);
  EXPECT_EQ(value(WEST), 50);
  EXPECT_TRUE(said("- E: not signal compatible (50) (lo3)\n")) << text;
  EXPECT_EQ(get_deal_check_items()[item].failures, 0);

  // A sample with declarer holding the ace and queen fits the discouraging
  // two: nothing about the signal.
  reset_deal_checks();
  set_signal(SIG_LOW_DISCOURAGES);
  swap_cards(EAST, card("sA"), SOUTH, card("s6"));
  swap_cards(EAST, card("sQ"), SOUTH, card("s5"));
  value(WEST);
  EXPECT_FALSE(said("not signal compatible")) << text;

  // East's own card is never judged in East's view.
  take_real_deal();
  set_active_player(EAST, 13);
  east = get_current_pb().signals[player_to_defense(EAST)].suits[SPADES];
  set_signal(SIG_LOW_DISCOURAGES);
  value(EAST);
  EXPECT_FALSE(said("not signal compatible")) << text;
}

TEST_F(UnlikelyPlay, LowFirstLeadFromAceSmallSmallInNotrump) {
  struct row {
    const char* hands;
    bool penalised;
  };
  const row rows[] = {
      // East holds four hearts: a normal lead from A72.
      {"N:AKQ.QJ4.AKQ9.KQJ 765.K865.876.765 JT98.T93.JT.AT98 432.A72.5432.432", false},
      // East holds three.
      {"N:AKQ.QJ54.AKQ.KQJ 765.K86.9876.765 JT98.T93.JT.AT98 432.A72.5432.432", true},
  };
  for (const row& r : rows) {
    deal(r.hands, "3N P P P");
    ASSERT_EQ(driver_play_cards("h2"), 1);
    take_real_deal();
    const int v = value(SOUTH);
    EXPECT_EQ(said("- W unlikely (0) first lead h2\n"), r.penalised) << r.hands << "\n" << text;
    if (r.penalised) {
      EXPECT_EQ(v, 0);
    }
  }
}

}  // namespace
