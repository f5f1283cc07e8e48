// Reading leads and signals, and the play knowledge following the play card
// by card: the basic card update, the rules of a card and a trick, card
// exchanges, and whole deals played out with every record checked against
// the real hands.
#include <set>
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/cards.h"
#include "core/dealflow.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"
#include "knowledge/conventions.h"
#include "knowledge/hand_know.h"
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
const char* const UPDATES_DEAL = "N:T98.KQ3.AKQ2.432 A652.54.J43.KQJ5 43.AJT976.65.A98 KQJ7.82.T987.T76";
// West holds ace-king of spades alone.
const char* const ACE_KING = "N:T98.KQ3.AKQ2.432 QJ7652..J43.KQJ5 43.AJT976.65.A98 AK.8542.T987.T76";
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
  deal(UPDATES_DEAL);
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
  deal(UPDATES_DEAL);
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
  deal(UPDATES_DEAL);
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
  deal(UPDATES_DEAL);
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

// ---- the updates per card and trick ------------------------------------------

// The cards of the suit the viewer cannot see.
int true_unseen(int viewer, int suit) {
  const int dummy = get_dummy();
  const int own = viewer == dummy ? get_declarer() : viewer;
  int n = 0;
  for (int rank = 0; rank < 13; ++rank) {
    const int card = make_card(rank, suit);
    if (get_card_status(card) == 'H' && card_owner(card) != own && card_owner(card) != dummy) ++n;
  }
  return n;
}

std::vector<int> viewers() {
  std::vector<int> out;
  for (int seat = 0; seat < 4; ++seat)
    if (seat != get_dummy()) out.push_back(seat);
  return out;
}

// What a record holds, to compare two states of it.
std::vector<int> picture(const play_know& r) {
  std::vector<int> v(std::begin(r.miss), std::end(r.miss));
  for (const auto& hand : r.suit)
    for (const pb_suit& s : hand) {
      v.insert(v.end(), {s.min_len, s.max_len, s.exp100, s.points, s.fx, s.settled});
      v.insert(v.end(), std::begin(s.prob), std::end(s.prob));
    }
  for (const pb_hand& h : r.hand) v.insert(v.end(), {h.cards, h.hcp_min, h.hcp_max, h.exp_hcp});
  return v;
}

std::vector<int> picture_of(int viewer) {
  set_active_player(viewer, 13);
  return picture(get_current_pb());
}

TEST_F(PlayUpdates, ACardMovesTheExpectedLengthByItsChance) {
  deal(UPDATES_DEAL);
  ASSERT_TRUE(driver_play(card_of("h8")));  // West leads
  struct row {
    int player, rank, mine, other;
  };
  // East follows with a card it holds at 50 per cent; West leads one.
  for (const row& r : {row{EAST, RANK_JACK, 250, 250}, row{WEST, 7, 240, 260}}) {
    set_active_player(SOUTH, 13);
    play_know& pb = get_current_pb();
    pb.miss[DIAMONDS] = 6;
    for (int seat : {EAST, WEST}) {
      pb_suit& d = suit_of(seat, DIAMONDS);
      d.min_len = 0;
      d.max_len = 6;
      d.exp100 = 300;
      d.exp = 30;
      d.settled = d.fx = 0;
    }
    set_pair(r.player, make_card(r.rank, DIAMONDS), 50);
    know_card_played(r.player, DIAMONDS, r.rank);
    EXPECT_EQ(suit_of(r.player, DIAMONDS).exp100, r.mine) << r.player;
    EXPECT_EQ(suit_of(partner_of(r.player), DIAMONDS).exp100, r.other) << r.player;
    EXPECT_EQ(suit_of(r.player, DIAMONDS).prob[r.rank], 0);
    EXPECT_EQ(suit_of(partner_of(r.player), DIAMONDS).prob[r.rank], 0);
    EXPECT_EQ(get_current_pb().miss[DIAMONDS], 5);
    // The same card again is no longer unseen: nothing moves, nothing divides by zero.
    const std::vector<int> before = picture(get_current_pb());
    know_card_played(r.player, DIAMONDS, r.rank);
    get_current_pb().miss[CLUBS] = 0;
    know_card_played(r.player, CLUBS, RANK_TWO);
    get_current_pb().miss[CLUBS] = static_cast<int16_t>(true_unseen(SOUTH, CLUBS));
    EXPECT_EQ(picture(get_current_pb()), before);
  }
}

TEST_F(PlayUpdates, ContradictionsAreReportedOutsideTheSamplingOnly) {
  for (bool sampling : {false, true}) {
    reset_engine_for_test();
    set_window_sink(&sink);
    deal(UPDATES_DEAL);
    ASSERT_TRUE(driver_play(card_of("h8")));
    know_on();
    set_active_player(SOUTH, 13);
    if (sampling) save_current_know();
    // South thought East held every unseen diamond, and at least all but one.
    suit_of(EAST, DIAMONDS).fx = 1;
    suit_of(EAST, DIAMONDS).min_len = get_current_pb().miss[DIAMONDS];
    sink.clear();
    know_card_played(WEST, DIAMONDS, 7);
    EXPECT_EQ(sink.monitor_has("-- South: tr 1 - pb error: West may not own a Diamond any more!"), !sampling)
        << sink.monitor_text;
    EXPECT_EQ(sink.monitor_has("! S:   I am surprised, West should not own any Diamond!"), !sampling);
    EXPECT_EQ(get_current_pb().miss[DIAMONDS], true_unseen(SOUTH, DIAMONDS) - 1);  // the card is still in hand
    if (sampling) clear_current_saved();
  }
}

TEST_F(PlayUpdates, TheKingLedReadsTheLeadersSpades) {
  // South's and East's chances of West's ace and queen after the lead, with
  // the king led from ace-king (the default) and from king-queen.
  int south_ace[2], east_queen[2];
  for (int hi_k = 0; hi_k < 2; ++hi_k) {
    reset_engine_for_test();
    set_window_sink(&sink);
    if (hi_k) set_lead_conv_from_code(1, CONTRACT_SUIT, LEAD_HI_K);
    deal(UPDATES_DEAL);
    know_on();
    sink.clear();
    ASSERT_TRUE(driver_play(card_of("sK")));
    EXPECT_EQ(sink.monitor_has("+ S: West (lead king)"), hi_k == 0) << sink.monitor_text;
    south_ace[hi_k] = prob(SOUTH, WEST, SPADE_A);
    east_queen[hi_k] = prob(EAST, WEST, SPADE_Q);
  }
  EXPECT_LT(south_ace[0], 50);
  EXPECT_LT(south_ace[0], south_ace[1]);
  // East holds the ace itself: under either agreement the king promises the queen.
  EXPECT_GT(east_queen[0], 50);
  EXPECT_GT(east_queen[1], 50);
}

TEST_F(PlayUpdates, AceKingLedAgainstTheAgreementShowsADoubleton) {
  // Under the ace from ace-king, the king first and then the ace.
  int exp[2];
  for (const char* order : {"sK s8 s2 s3 sA", "sA s8 s2 s3 sK"}) {
    reset_engine_for_test();
    set_window_sink(&sink);
    deal(ACE_KING);
    know_on();
    sink.clear();
    ASSERT_EQ(driver_play_cards(order), 5);
    const bool reversed = order[1] == 'K';
    EXPECT_EQ(sink.monitor_has("+ S: West exp len Spade: 1/10 (c N2 r A-K ?)"), reversed) << order;
    set_active_player(SOUTH, 13);
    exp[reversed ? 0 : 1] = suit_of(WEST, SPADES).exp;
  }
  // What the consistency pass leaves of it is still the shorter holding.
  EXPECT_LT(exp[0], exp[1]);
}

TEST_F(PlayUpdates, DeclarerLeadsNoLoneHonour) {
  // South leads the club king from KQ9 towards North's 432; East holds the ace.
  deal("N:T98.KQ3.AKQ2.432 A652.54.J43.AJ85 43.AJT976.65.KQ9 KQJ7.82.T987.T76");
  ASSERT_EQ(driver_play_cards("h8 h3 h4 hA"), 4);
  const int queen = make_card(RANK_QUEEN, CLUBS);
  const int before = prob(EAST, SOUTH, queen);
  know_on();
  sink.clear();
  ASSERT_TRUE(driver_play(card_of("cK")));
  EXPECT_TRUE(sink.monitor_has("+ E: South (not from single honor) prob ClubQ")) << sink.monitor_text;
  EXPECT_GT(prob(EAST, SOUTH, queen), before);
  // West cannot see the ace: it learns nothing of the kind.
  EXPECT_FALSE(sink.monitor_has("+ W: South (not from single honor)"));
}

TEST_F(PlayUpdates, FourthHandBelowTheWinnerHoldsNoCardThatWouldHaveWon) {
  // South follows low under West's spade king: West's view halves South's
  // chance of the ace (66 to 33); East holds the ace and learns nothing.
  deal(UPDATES_DEAL);
  ASSERT_EQ(driver_play_cards("sK s8 s2"), 3);
  ASSERT_EQ(prob(WEST, SOUTH, SPADE_A), 66);
  know_on();
  sink.clear();
  ASSERT_TRUE(driver_play(card_of("s3")));
  EXPECT_TRUE(sink.monitor_has("+ W: South (not won (50 90 K)) prob SpadeA: 33")) << sink.monitor_text;
  EXPECT_FALSE(sink.monitor_has("+ E: South (not won"));
}

// West holds the club king alone, North the ace; North's diamond ace-queen
// sit over East's king.
const char* const SECOND_HAND = "N:T98.KQ3.AQ2.A432 A52.54.KJ43.QJ65 43.AJT97.65.T987 KQJ76.862.T987.K";

TEST_F(PlayUpdates, SecondHandHighInFrontOfTheAceIsAlone) {
  deal(SECOND_HAND);
  ASSERT_EQ(driver_play_cards("h2 h3 h4 hA"), 4);
  know_on();
  sink.clear();
  ASSERT_EQ(driver_play_cards("c7 cK"), 2);
  EXPECT_TRUE(sink.monitor_has("- eval_before_finess, pb 0 1 100 0")) << sink.monitor_text;
  for (const char* viewer : {"+ S: West exp len Club: 1/10", "+ E: West exp len Club: 1/10"})
    EXPECT_TRUE(sink.monitor_has(viewer)) << viewer;
  // The honour was not split from a run: partner is not strong in clubs.
  EXPECT_FALSE(sink.monitor_has("could have ducked"));
}

TEST_F(PlayUpdates, SecondHandSplitsHonoursWhenPartnerHoldsTheAce) {
  // South leads the first spade; West puts up the queen from KQJ7. East,
  // holding the ace, reads a split from a run and likes the jack; with the
  // ace in South's hand instead West may hold it, and there is no reading.
  struct row {
    const char* hands;
    bool east_ace;
  };
  const row rows[] = {{UPDATES_DEAL, true}, {"N:T98.KQ3.AKQ2.432 6542.54.J43.KQJ5 A3.AJT976.65.A98 KQJ7.82.T987.T76", false}};
  for (const row& r : rows) {
    reset_engine_for_test();
    set_window_sink(&sink);
    deal(r.hands);
    ASSERT_EQ(driver_play_cards("h8 h3 h4 hA s3"), 5);
    know_on();
    sink.clear();
    ASSERT_TRUE(driver_play(card_of("sQ")));
    EXPECT_EQ(sink.monitor_has("+ E: West (could have ducked) prob SpadeJ"), r.east_ace) << sink.monitor_text;
    // South sees neither defender's ace for sure.
    EXPECT_FALSE(sink.monitor_has("+ S: West (could have ducked)"));
  }
}

TEST_F(PlayUpdates, DummyWinningTheDefendersLeadPlacesTheMissingHonours) {
  struct row {
    const char* trick;
    const char* text;
  };
  // West leads a diamond through North's ace-queen; East holds the king.
  const row rows[] = {
      // Dummy rises with the ace: declarer refused the finesse.
      {"d7 dA d3 d5", "+ W: East (dummy did not finess) prob DiamondK"},
      // Dummy's queen holds: East would have covered with the king.
      {"d7 dQ d3 d5", "+ W: East (dummy played high) prob DiamondK"},
  };
  for (const row& r : rows) {
    reset_engine_for_test();
    set_window_sink(&sink);
    deal(SECOND_HAND);
    know_on();
    sink.clear();
    ASSERT_EQ(driver_play_cards(r.trick), 4);
    EXPECT_TRUE(sink.monitor_has(r.text)) << r.trick << sink.monitor_text;
    // East holds the king: nothing of the kind in its own view.
    EXPECT_FALSE(sink.monitor_has("+ E: West (dummy")) << r.trick;
  }
}

TEST_F(PlayUpdates, AnExchangeWithDummyOrBetweenTheDefenders) {
  struct row {
    const char* name;
    int seat1;
    const char* card1;
    int seat2;
    const char* card2;
  };
  for (const row& r : {row{"dummy takes from East", NORTH, "dJ", EAST, "c2"},
                       row{"East takes from West", EAST, "h8", WEST, "h5"},
                       row{"East takes from West, suits differ", EAST, "dT", WEST, "c5"}}) {
    reset_engine_for_test();
    set_window_sink(&sink);
    deal(UPDATES_DEAL);
    ASSERT_TRUE(driver_play(card_of("sK")));
    const std::vector<int> east_before = picture_of(EAST);
    ASSERT_TRUE(change_cards(r.seat1, card_of(r.card1), r.seat2, card_of(r.card2), false)) << r.name;
    for (int viewer : viewers()) {
      set_active_player(viewer, 13);
      for (int suit = 0; suit < 4; ++suit)
        EXPECT_EQ(get_current_pb().miss[suit], true_unseen(viewer, suit)) << r.name << " " << viewer << suit;
    }
    if (r.seat1 == NORTH) {
      EXPECT_EQ(picture_of(EAST), east_before) << r.name;
      EXPECT_EQ(prob(WEST, EAST, card_of(r.card2)), 100) << r.name;
    } else {
      // What each defender received is in sight.
      for (int seat : {EAST, WEST}) {
        const int got = card_of(seat == r.seat1 ? r.card1 : r.card2);
        set_active_player(seat, 13);
        for (int slot = 0; slot < 2; ++slot)
          EXPECT_EQ(get_current_pb().suit[slot][card_suit(got)].prob[card_rank(got)], 0) << r.name << seat;
      }
    }
  }
}

TEST_F(PlayUpdates, ACardTakenBackAndPlayedAgainTeachesTheSame) {
  deal(UPDATES_DEAL);
  ASSERT_EQ(driver_play_out(18), 18);  // four tricks and two cards of the fifth
  ASSERT_EQ(get_trick_nr(), 4);
  const int first = get_trick(4)->card[get_trick(4)->leader];
  const int second = get_trick(4)->card[next_seat(get_trick(4)->leader)];
  std::vector<std::vector<int>> once;
  for (int viewer : viewers()) once.push_back(picture_of(viewer));
  undo_play_step();
  ASSERT_EQ(get_trick_nr(), 4);
  ASSERT_TRUE(driver_play(first));
  ASSERT_TRUE(driver_play(second));
  std::vector<std::vector<int>> again;
  for (int viewer : viewers()) again.push_back(picture_of(viewer));
  EXPECT_EQ(again, once);
}

TEST_F(PlayUpdates, TheAnalysisLevelWritesCardStatisticsWithTheChannelOff) {
  deal(UPDATES_DEAL);
  set_analyse_cards(3);
  set_monitor_entry(CH_PLAY_GENER, 0, true, false, false);
  sink.clear();
  ASSERT_EQ(driver_play_cards("sK s8 s2 s3"), 4);
  EXPECT_TRUE(sink.monitor_has("_s1 p:W v:S c:SK t:01 m:0-SH ")) << sink.monitor_text;
  EXPECT_TRUE(sink.monitor_has("_s2 p:W o1:")) << sink.monitor_text;
  EXPECT_TRUE(sink.monitor_has("_s3 ")) << sink.monitor_text;
  // East's two from A652 under the king reads as discouraging while East holds
  // the ace: in West's view the real deal breaks that assumption, reported once.
  EXPECT_TRUE(sink.monitor_has("-! W: (tr 1) wrong play assumptions\n- E: not signal compatible (0) (lo-)\n"))
      << sink.monitor_text;
  int amount = -1;
  bool screen = false, log = false, error = false;
  get_monitor_entry(CH_PLAY_GENER, &amount, &screen, &log, &error);
  EXPECT_EQ(amount, 0);
}

// ---- whole deals ---------------------------------------------------------------

// Every viewer's record against the real hands.
void check_records() {
  const int dummy = get_dummy();
  const int complete_trick = get_trick_nr();
  for (int viewer : viewers()) {
    set_active_player(viewer, 13);
    const play_know& r = get_current_pb();
    for (int slot = 0; slot < 2; ++slot) {
      const int seat = know_player_of_slot(viewer, slot);
      for (int suit = 0; suit < 4; ++suit) {
        const pb_suit& s = r.suit[slot][suit];
        const int held = count_suit_cards(seat, suit, false);
        ASSERT_EQ(r.miss[suit], true_unseen(viewer, suit)) << viewer << suit;
        ASSERT_LE(s.min_len, held) << "viewer " << viewer << " seat " << seat << " suit " << suit;
        ASSERT_GE(s.max_len, held) << "viewer " << viewer << " seat " << seat << " suit " << suit;
        for (int rank = 0; rank < 13; ++rank) {
          const int card = make_card(rank, suit);
          const bool unseen = get_card_status(card) == 'H' && card_owner(card) != viewer && card_owner(card) != dummy;
          if (!unseen) {
            ASSERT_EQ(s.prob[rank], 0) << viewer << " " << card_text(card);
          } else if (card_owner(card) == seat) {
            ASSERT_NE(s.prob[rank], 0) << viewer << " " << card_text(card) << " trick " << complete_trick;
            ASSERT_NE(r.suit[1 - slot][suit].prob[rank], 100) << viewer << " " << card_text(card);
          }
        }
      }
    }
  }
}

// Every seat's best hand knowledge of the others against the dealt hands.
void check_best_know(const char* when) {
  for (int viewer = 0; viewer < 4; ++viewer)
    for (int player = 0; player < 4; ++player) {
      const bid_know* k = player == viewer ? nullptr : get_best_know(viewer, player);
      if (!k) continue;
      for (int suit = 0; suit < 4; ++suit) {
        const suit_know& s = k->suits[suit];
        const int dealt = 10 * dealt_suit_length(player, suit);  // tenths
        EXPECT_LE(s.min_len, dealt) << when << " " << viewer << player << suit;
        EXPECT_GE(s.max_len, dealt) << when << " " << viewer << player << suit;
        for (int rank = 0; rank < 13; ++rank) {
          if (s.prob[rank] == 0) {
            EXPECT_NE(card_owner(make_card(rank, suit)), player) << when << " " << viewer << player << suit << rank;
          }
        }
      }
    }
}

void check_records_and_knowledge() {
  if (get_trick_nr() == 0 && get_trick_pos() == 0) check_best_know("after the opening lead");
  check_records();
}

TEST_F(PlayUpdates, WholeDealsKeepEveryRecordTrue) {
  static const char* const STRAINS[] = {"C", "D", "H", "S", "NT"};
  // Rules that the lowest-card play of these deals sets off.
  static const char* const REASONS[] = {"lead king", "lead lower h", "lead higher h", "low lead", "lead 9",
                                        "high low card", "orig even", "no pa return", "A-K ?", "NT lead",
                                        "no ace lead", "weak suit", "equiv with dummy", "would be sufficient",
                                        "usually short", "did not play", "restricted", "discard",
                                        "could have played", "did not win", "not higher of equiv",
                                        "not lower of equiv", "decl stopped draw", "2.pos high", "won higher",
                                        "followed high", "not won", "could have ducked", "dummy played high"};
  std::set<std::string> fired;
  for (int i = 0; i < 200; ++i) {
    reset_engine_for_test();
    set_window_sink(&sink);
    sink.clear();
    set_monitor_entry(CH_PLAY_KNOW, 1, true, false, false);
    set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_COMPUTER, SK_COMPUTER);
    driver_deal(30000 + i);
    check_best_know("after the deal");
    std::string calls;
    for (int p = 0; p < i % 4; ++p) calls += "P ";
    calls += std::to_string(1 + (i / 5) % 7) + STRAINS[i % 5] + " P P P";
    ASSERT_TRUE(driver_bid(calls)) << calls;
    ASSERT_TRUE(is_seat(get_declarer())) << calls;
    driver_set_card_hook(check_records_and_knowledge);
    const int played = driver_play_out();
    driver_set_card_hook(nullptr);
    ASSERT_EQ(played, 52) << "deal " << i;
    if (HasFatalFailure()) {
      ADD_FAILURE() << "deal " << i << " " << calls;
      return;
    }
    for (const char* reason : REASONS)
      if (sink.monitor_has(std::string("(") + reason + ")") || sink.monitor_has(std::string("(") + reason + " (") ||
          sink.monitor_has(std::string(" r ") + reason + ")"))
        fired.insert(reason);
    for (const char* text : {"pb error", "I am surprised", "inconsistent min_length"})
      EXPECT_FALSE(sink.monitor_has(text)) << "deal " << i << " " << calls << ": " << text;
    for (int viewer : viewers()) {
      set_active_player(viewer, 13);
      for (int suit = 0; suit < 4; ++suit) EXPECT_TRUE(is_suit_settled(suit)) << "deal " << i << " " << viewer;
    }
    if (HasFailure()) return;
  }
  for (const char* reason : REASONS) EXPECT_EQ(fired.count(reason), 1u) << reason;
}

}  // namespace
