// Reading leads and signals, and the play knowledge following the play card
// by card: the basic card update, the rules of a card and a trick, card
// exchanges, and whole deals played out with every record checked against
// the real hands.
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/cards.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"
#include "knowledge/conventions.h"
#include "knowledge/play_facts.h"
#include "knowledge/play_know.h"
#include "knowledge/play_reading.h"
#include "knowledge/play_updates.h"
#include "tests/support/deal_driver.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// South declares 4H with North as dummy. West holds KQJ7 of spades, East
// the ace; North and South hold no spade above the ten.
const char* const DEAL = "N:T98.KQ3.AKQ2.432 A652.54.J43.KQJ5 43.AJT976.65.A98 KQJ7.82.T987.T76";
// The same with West holding ace-king of spades and East the queen.
const char* const ACE_KING = "N:T98.KQ3.AKQ2.432 Q652.54.J43.KQJ5 43.AJT976.65.A98 AKJ7.82.T987.T76";
const char* const LEAD_HI_K = "-hiK-lo2-ln5-lwN-3cL-";

const int SPADE_A = make_card(RANK_ACE, SPADES), SPADE_K = make_card(RANK_KING, SPADES),
          SPADE_Q = make_card(RANK_QUEEN, SPADES);

class PlayUpdates : public EngineTest {
 protected:
  void TearDown() override {
    driver_set_card_hook(nullptr);
    EngineTest::TearDown();
  }
  void deal(const char* hands, const char* calls = "4H P P P") {
    set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_COMPUTER, SK_COMPUTER);
    set_dealer(SOUTH);
    driver_deal_hands(hands);
    ASSERT_TRUE(driver_bid(calls));
  }
  static void know_on() { set_monitor_entry(CH_PLAY_KNOW, 1, true, false, false); }
  static pb_suit& suit_of(int seat, int suit) { return get_current_pb().suit[active_slot_of(seat)][suit]; }
  static int prob(int viewer, int seat, int card) {
    set_active_player(viewer, 13);
    return suit_of(seat, card_suit(card)).prob[card_rank(card)];
  }
  static void set_pair(int seat, int card, int p) {
    suit_of(seat, card_suit(card)).prob[card_rank(card)] = static_cast<uint8_t>(p);
    suit_of(partner_of(seat), card_suit(card)).prob[card_rank(card)] = static_cast<uint8_t>(100 - p);
  }
  // South reads West's card of spades after the opening lead.
  static reading_context west_card(int rank, int length) {
    set_active_player(SOUTH, 13);
    reading_context c{};
    c.viewer = SOUTH;
    c.signaller = WEST;
    c.partner = EAST;
    c.dummy = NORTH;
    c.strain = HEARTS;
    c.side = 1;
    c.suit = SPADES;
    c.rank = rank;
    c.high_suit = c.low_suit = 255;
    normalise(SOUTH, SPADES, c.table, get_trick_nr());
    c.table.exp[WEST] = length;
    return c;
  }
};

// ---- card probabilities and readings ----------------------------------------

TEST_F(PlayUpdates, AWeightMovesTheChanceBetweenTheTwoUnseenHands) {
  deal(DEAL);
  ASSERT_TRUE(driver_play(card_of("sK")));
  set_active_player(SOUTH, 13);
  struct row {
    int before, weight, player, other;
  };
  for (const row& r : std::vector<row>{
           {50, 100, 50, 50}, {50, 200, 75, 25}, {50, 50, 25, 75}, {50, 245, 80, 20}, {50, 31, 16, 84},
           {99, 200, 99, 1}, {5, 10, 1, 99}}) {
    set_pair(WEST, SPADE_Q, r.before);
    EXPECT_EQ(adjust_card_prob(false, SOUTH, WEST, SPADES, RANK_QUEEN, r.weight, "test"), r.player) << r.weight;
    EXPECT_EQ(suit_of(WEST, SPADES).prob[RANK_QUEEN], r.player) << r.weight;
    EXPECT_EQ(suit_of(EAST, SPADES).prob[RANK_QUEEN], r.other) << r.weight;
  }
  // A card no longer in a hand is not touched.
  EXPECT_EQ(adjust_card_prob(false, SOUTH, WEST, SPADES, RANK_KING, 200, "test"), -1);
}

TEST_F(PlayUpdates, HonourLeadsPromiseOrDenyTheTouchingHonours) {
  deal(DEAL);
  ASSERT_TRUE(driver_play(card_of("h8")));  // every spade still in a hand
  know_on();
  reading_context c = west_card(RANK_KING, 39);
  set_pair(WEST, SPADE_A, 50);
  set_pair(WEST, SPADE_Q, 50);
  normalise(SOUTH, SPADES, c.table, get_trick_nr());
  c.table.exp[WEST] = 39;
  sink.clear();
  read_honour_lead(c);
  EXPECT_EQ(suit_of(WEST, SPADES).prob[RANK_ACE], 16);
  EXPECT_EQ(suit_of(EAST, SPADES).prob[RANK_ACE], 84);
  EXPECT_EQ(suit_of(WEST, SPADES).prob[RANK_QUEEN], 80);
  EXPECT_EQ(suit_of(EAST, SPADES).prob[RANK_QUEEN], 20);
  EXPECT_TRUE(sink.monitor_has("(lead king)")) << sink.monitor_text;

  // From king-queen or ace-king alike: with both possible nothing is learnt.
  set_lead_conv_from_code(1, CONTRACT_SUIT, LEAD_HI_K);
  set_pair(WEST, SPADE_A, 50);
  set_pair(WEST, SPADE_Q, 50);
  read_honour_lead(c);
  EXPECT_EQ(suit_of(WEST, SPADES).prob[RANK_ACE], 50);
  EXPECT_EQ(suit_of(WEST, SPADES).prob[RANK_QUEEN], 50);

  // A queen led: the king above is halved, the jack below doubled.
  set_pair(WEST, SPADE_K, 50);
  set_pair(WEST, make_card(RANK_JACK, SPADES), 50);
  reading_context q = west_card(RANK_QUEEN, 39);
  read_honour_lead(q);
  EXPECT_EQ(suit_of(WEST, SPADES).prob[RANK_KING], 25);
  EXPECT_EQ(suit_of(WEST, SPADES).prob[RANK_JACK], 75);
  EXPECT_TRUE(sink.monitor_has("(lead lower h)"));
  EXPECT_TRUE(sink.monitor_has("(lead higher h)"));
}

TEST_F(PlayUpdates, CountCardsSetTheLengthOnlyInsideTheKnownRange) {
  deal(DEAL);
  ASSERT_TRUE(driver_play(card_of("sK")));  // West has played one spade
  struct row {
    int e, min, max;
    bool even;
    int want;  // -1 unchanged
  };
  for (const row& r : std::vector<row>{{35, 0, 5, true, 30},
                                       {35, 0, 5, false, 20},
                                       {35, 5, 5, true, 50},
                                       {35, 5, 5, false, -1},
                                       {50, 4, 4, true, -1},
                                       {50, 4, 4, false, 40}}) {
    reading_context c = west_card(5, r.e);
    pb_suit& s = suit_of(WEST, SPADES);
    s.settled = 0;
    s.min_len = static_cast<int16_t>(r.min);
    s.max_len = static_cast<int16_t>(r.max);
    s.exp = 77;
    if (r.even) read_count_even(c);
    else read_count_odd(c);
    EXPECT_EQ(suit_of(WEST, SPADES).exp, r.want < 0 ? 77 : r.want) << r.e << " " << r.min << " " << r.even;
  }
}

TEST_F(PlayUpdates, AttitudeCardsWeighTheTopHonours) {
  deal(DEAL);
  ASSERT_TRUE(driver_play(card_of("h8")));  // every spade still in a hand
  know_on();
  for (bool encourage : {true, false}) {
    reading_context c = west_card(RANK_TWO, 30);
    for (int rank : {RANK_ACE, RANK_KING, RANK_QUEEN}) set_pair(WEST, make_card(rank, SPADES), 50);
    normalise(SOUTH, SPADES, c.table, get_trick_nr());
    sink.clear();
    if (encourage) read_encourage(c);
    else read_discourage(c);
    EXPECT_TRUE(sink.monitor_has(encourage ? "encourage 112" : "discourage 94")) << sink.monitor_text;
    for (int rank : {RANK_ACE, RANK_KING, RANK_QUEEN}) {
      EXPECT_EQ(suit_of(WEST, SPADES).prob[rank], encourage ? 55 : 47) << rank;
      EXPECT_EQ(suit_of(EAST, SPADES).prob[rank], encourage ? 45 : 53) << rank;
    }
  }
}

TEST_F(PlayUpdates, TheChanceOfARunOfEqualCards) {
  live_card_table t{};
  t.rows = 4;
  const int pairs[4][2] = {{100, 0}, {30, 30}, {1, 0}, {50, 50}};
  for (int row = 0; row < 4; ++row) {
    t.flag[row] = 'H';
    t.prob[row][WEST] = pairs[row][0];
    t.prob[row][EAST] = pairs[row][1];
  }
  int span = 0, first = -1, last = -1;
  EXPECT_EQ(chance_of_run(t, WEST, 0, 2, &span, &first, &last), 60);
  EXPECT_EQ(span, 2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 1);
  EXPECT_EQ(chance_of_run(t, WEST, 0, 3, &span, &first, &last), 0);
  EXPECT_EQ(chance_of_run(t, WEST, 0, 0, &span, &first, &last), 100);
  // From a lower row the run reaches up to rows that count 2 or more.
  EXPECT_EQ(chance_of_run(t, EAST, 1, 2, &span, &first, &last), 100);
  EXPECT_EQ(first, 0);
}

}  // namespace
