// The deal checks against the player's knowledge: the check items and their
// switching off, hand summaries and controls, the conditions of the suit
// relations, the knowledge conditions of a hand, and whole checks of a deal.
#include <cstring>
#include <set>
#include <string>

#include "core/auction.h"
#include "core/cards.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/types.h"
#include "knowledge/know_texts.h"
#include "knowledge/play_know.h"
#include "knowledge/suit_relations.h"
#include "playengine/engine.h"
#include "tests/support/deal_driver.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// A hand from "AKx.Kx.QJx.-" (spades, hearts, diamonds, clubs; x any spot).
struct hand_text {
  suit_rows rows = {};
  explicit hand_text(const char* text) {
    int suit = SPADES, spot = 0;
    for (const char* c = text; *c; ++c) {
      if (*c == '.') {
        --suit;
        spot = 0;
        continue;
      }
      if (*c == '-') continue;
      int rank = *c == 'x' ? spot++ : static_cast<int>(std::string("23456789TJQKA").find(*c));
      rows[suit][rank] = 1;
      ++rows[suit][13];
    }
  }
};

deal_summary summary_of(const char* text) {
  hand_text h(text);
  deal_summary s{};
  eval_hand_summary(&h.rows, nullptr, s);
  return s;
}

class DealChecks : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    reset_deal_checks();
  }
};

// ---- items --------------------------------------------------------------------------

TEST_F(DealChecks, ItemNumbersNeverShareACount) {
  std::set<int> seen;
  auto add = [&](int item) {
    EXPECT_GE(item, 1);
    EXPECT_LT(item, DEAL_CHECK_ITEMS);
    EXPECT_TRUE(seen.insert(item).second) << "item " << item << " used twice";
  };
  for (int slot = 0; slot < 2; ++slot) {
    for (int n : {1, 2, 3, 4, 5, 6, 10, 11}) add(item_of_slot(slot, n));
    for (int i = 0; i < RELATION_ITEMS; ++i) add(item_of_relation(slot, i));
    for (int suit = 0; suit < 4; ++suit) {
      for (int kind = 0; kind < SUIT_ITEM_KINDS; ++kind) add(item_of_suit(slot, suit, kind));
      add(item_of_signal(slot, suit));
    }
    for (int trick = 0; trick < 13; ++trick) add(item_of_trick(slot, trick));
  }
  for (int trick = 0; trick < 13; ++trick) add(item_below_top(trick));
  // Relations past the 200th share the last one's item.
  EXPECT_EQ(item_of_relation(0, 200), 312);
  EXPECT_EQ(item_of_relation(0, 5000), 312);
  EXPECT_EQ(item_of_relation(1, 0), 313);
  // Outside the table an item is off and counts nothing.
  count_item_failure(DEAL_CHECK_ITEMS);
  count_item_failure(-1);
  EXPECT_FALSE(is_item_active(DEAL_CHECK_ITEMS));
  EXPECT_FALSE(is_item_active(-1));
}

TEST_F(DealChecks, CheckImpossibleSwitchesOffWhatRejectsMost) {
  struct row {
    int accepted, attempts, limit;  // limit -1: nothing switched off
  };
  // A budget of 2,880 attempts for 36 deals.
  const row rows[] = {{10, 576, -1}, {5, 576, 518}, {5, 800, 400}, {18, 2302, 22}, {5, 2302, 0}, {0, 200, -1}};
  for (const row& r : rows) {
    reset_deal_checks();
    const int most = r.limit > 0 ? r.limit : 1000;
    for (int k = 0; k < most; ++k) count_item_failure(5);
    for (int k = 0; k + 1 < most; ++k) count_item_failure(6);
    check_impossible(r.accepted, r.attempts, 36, 2880);
    SCOPED_TRACE(r.attempts);
    if (r.limit < 0) {
      EXPECT_TRUE(is_item_active(5));
      EXPECT_TRUE(is_item_active(6));
    } else if (r.limit == 0) {
      for (int i = 0; i < DEAL_CHECK_ITEMS; ++i) EXPECT_FALSE(is_item_active(i)) << i;
    } else {
      EXPECT_FALSE(is_item_active(5));
      EXPECT_TRUE(is_item_active(6));
      EXPECT_TRUE(is_item_active(7));
    }
  }
  reset_deal_checks();
  EXPECT_TRUE(is_item_active(5));
  EXPECT_EQ(get_deal_check_items()[5].failures, 0);
}

// ---- summaries and controls -------------------------------------------------------------

TEST_F(DealChecks, SuitPointsAndTrickValues) {
  struct row {
    const char* hand;
    int points, tricks;  // of spades
  };
  const row rows[] = {
      {"AKx.xxxx.xxx.xxx", 72, -1}, {"Kx.xxxxx.xxx.xxx", 30, 21}, {"QJx.xxxx.xxx.xxx", 28, -1},
      {"K.xxxx.xxxx.xxxx", 20, -1}, {"AKQJT.xxx.xxx.xx", 100, -1}, {"xxx.xxxx.xxx.xxx", 0, 25},
  };
  for (const row& r : rows) {
    const deal_summary s = summary_of(r.hand);
    EXPECT_EQ(s.suit[SPADES].points, r.points) << r.hand;
    if (r.tricks >= 0) {
      EXPECT_EQ(s.suit[SPADES].tricks, r.tricks) << r.hand;
    }
  }
  // The king left of a dealt doubleton keeps the doubleton's value.
  hand_text rest("K.xxxx.xxx.xxx"), dealt("Kx.xxxx.xxx.xxx");
  deal_summary s{};
  eval_hand_summary(&rest.rows, &dealt.rows, s);
  EXPECT_EQ(s.suit[SPADES].points, 30);
  EXPECT_EQ(s.suit[SPADES].len, 20);
}

TEST_F(DealChecks, SummaryTotalsAndSuitOrder) {
  const deal_summary s = summary_of("AKQxx.Axxx.xx.xx");
  EXPECT_EQ(s.points, 41 + 31 + 19 + 42);
  EXPECT_GT(s.with_dist, s.points);  // a five- and a four-card suit
  EXPECT_EQ(s.order[0], SPADES);
  EXPECT_EQ(s.order[1], HEARTS);
}

TEST_F(DealChecks, ControlsCountTheStrainAndShortSuits) {
  hand_text h("AKQxxx.Axxxx.xx.-");
  const control_count c = count_controls(h.rows, SPADES);
  EXPECT_EQ(c.sum, 65);
  EXPECT_EQ(c.best, 85);
  const control_count nt = count_controls(h.rows, NOTRUMP);
  EXPECT_EQ(nt.sum, 55);
}

TEST_F(DealChecks, TrumpPointsOfAFiveCardSuitWithThreeCardSupport) {
  // Spades 72 points, trick value 53; totals 72 and 82 with the shape.
  hand_text h("AKxxx.xxx.xxx.xx");
  deal_summary s{};
  eval_hand_summary(&h.rows, nullptr, s);
  ASSERT_EQ(s.suit[SPADES].tricks, 53);
  ASSERT_EQ(s.with_dist, 82);
  const int three[4] = {30, 30, 30, 30};
  eval_strain_tp(s, SPADES, three, three);
  // d 80: n -5, e 0, +1 for the trick value; the two three-card suits cost
  // 4 and 2; the doubleton adds 4 x 9 / 10 and 5 x 10 / 10.
  EXPECT_EQ(s.suit[SPADES].tp_low, 76);
  EXPECT_EQ(s.suit[SPADES].tp_high, 86);
  // The estimates stay cached for the same partner values only.
  s.with_dist = 0;
  eval_strain_tp(s, SPADES, three, three);
  EXPECT_EQ(s.suit[SPADES].tp_low, 76);
  const int four[4] = {40, 40, 40, 40};
  eval_strain_tp(s, SPADES, four, four);
  EXPECT_NE(s.suit[SPADES].tp_low, 76);
}

// ---- conditions -------------------------------------------------------------------

TEST_F(DealChecks, ConditionsRampOverTheirSpread) {
  hand_text h("AKQxx.Axxx.xx.xx");
  deal_summary s{};
  eval_hand_summary(&h.rows, nullptr, s);
  const int hp = s.points;  // 133, spread 2
  struct row {
    int code, comparison, value, result;
  };
  const row rows[] = {
      {Q_HP, REL_GE, hp, 50},          {Q_HP, REL_GE, hp - 2, 100},   {Q_HP, REL_GE, hp + 2, 0},
      {Q_HP, REL_GE, hp + 1, 25},      {Q_HP, REL_GT, hp - 1, 50},    {Q_HP, REL_LE, hp, 50},
      {Q_HP, REL_LT, hp + 1, 50},      {Q_HP, REL_LE, hp + 2, 100},   {SPADES, REL_EQ, 50, 100},
      {SPADES, REL_EQ, 40, 0},         {SPADES, REL_GE, 50, 100},     {SPADES, REL_GE, 60, 0},
      {Q_LONGEST + 1, REL_EQ, 40, 100}, {Q_ACES, REL_EQ, 20, 100},    {Q_LONGER_MAJOR, REL_EQ, 50, 100},
      {Q_SHORTER_MINOR, REL_EQ, 20, 100}, {Q_DIFFERENCE, REL_EQ, 10, 100},  // spades - hearts
      {Q_DIFFERENCE + 3, REL_EQ, -10, 100},                                  // hearts - spades
      {Q_ACE + HEARTS, REL_EQ, 10, 100}, {Q_AK + SPADES, REL_EQ, 20, 100}, {Q_AKQ + SPADES, REL_EQ, 30, 100},
      {Q_STOPPER + DIAMONDS, REL_EQ, 90, 0}, {Q_STOPPER + HEARTS, REL_EQ, 90, 100},
      {Q_HP, 1, 0, 100},  // no comparison asks nothing
  };
  for (const row& r : rows)
    EXPECT_EQ(is_cond(h.rows, s, false, nullptr, r.code, r.comparison, r.value), r.result)
        << "code " << r.code << " cmp " << r.comparison << " value " << r.value;
  // Probability mode gives the excess.
  EXPECT_EQ(is_cond(h.rows, s, true, nullptr, Q_HP, REL_GE, hp - 30), 30);
  EXPECT_EQ(is_cond(h.rows, s, true, nullptr, Q_HP, REL_LE, hp - 30), -30);
  EXPECT_EQ(is_cond(h.rows, s, true, nullptr, SPADES, REL_EQ, 50), 1);
  // An unknown code is reported and holds.
  sink.clear();
  EXPECT_EQ(is_cond(h.rows, s, false, nullptr, 77, REL_GE, 0), 100);
  EXPECT_TRUE(sink.monitor_has("- is_cond - unknown condition 77\n")) << sink.monitor_text;
}

rel_item relation(rel_term t1, rel_term t2, rel_term t3, rel_term target) {
  rel_item r{};
  const rel_term terms[4] = {t1, t2, t3, target};
  for (int i = 0; i < 4; ++i) {
    r.quantity[i] = static_cast<uint16_t>(terms[i].quantity);
    r.op[i] = static_cast<uint8_t>(terms[i].op);
    r.value[i] = static_cast<int16_t>(terms[i].value);
  }
  return r;
}

TEST_F(DealChecks, SuitRelationsByTheirForm) {
  hand_text h("AKQxx.Axxx.xx.xx");
  deal_summary s{};
  eval_hand_summary(&h.rows, nullptr, s);
  struct row {
    const char* what;
    rel_item item;
    int result;
  };
  const row rows[] = {
      {"S >= 1 + H", relation({SPADES, REL_OWN_LENGTH, 10}, NO_TERM, NO_TERM, {HEARTS, 0, 0}), 100},
      {"S >= 2 + H", relation({SPADES, REL_OWN_LENGTH, 20}, NO_TERM, NO_TERM, {HEARTS, 0, 0}), 0},
      {"HP >= 20 -> S >= 6", relation({Q_HP, REL_GE, 200}, NO_TERM, NO_TERM, {SPADES, REL_GE, 60}), 100},
      {"HP >= 10 -> S >= 6", relation({Q_HP, REL_GE, 100}, NO_TERM, NO_TERM, {SPADES, REL_GE, 60}), 0},
      {"HP >= 10 & D >= 3 -> S >= 6",
       relation({Q_HP, REL_GE, 100}, {DIAMONDS, REL_GE, 30}, NO_TERM, {SPADES, REL_GE, 60}), 100},
      {"PB = 2.5 * (HP - 13.2)", relation({Q_PB, REL_EQ, 25}, NO_TERM, NO_TERM, {Q_HP, REL_GE, 132}), 25},
      {"PB = 2.5 * (HP - 12.3)", relation({Q_PB, REL_EQ, 25}, NO_TERM, NO_TERM, {Q_HP, REL_GE, 123}), 100},
      {"PB = 2.5 * (HP - 14)", relation({Q_PB, REL_EQ, 25}, NO_TERM, NO_TERM, {Q_HP, REL_GE, 140}), 0},
      {"S >a> H invalid", relation({SPADES, REL_LONGER, REL_INVALID_VALUE}, NO_TERM, NO_TERM, {HEARTS, 0, 0}), 100},
  };
  for (const row& r : rows) EXPECT_EQ(eval_rel_item(h.rows, s, r.item), r.result) << r.what;
}

// ---- knowledge conditions of a hand ----------------------------------------------------

seat_cards cards_of(const char* dealt, const char* played, const char* possible) {
  seat_cards c{};
  std::memcpy(c.dealt, hand_text(dealt).rows, sizeof c.dealt);
  std::memcpy(c.played, hand_text(played).rows, sizeof c.played);
  std::memcpy(c.possible, hand_text(possible).rows, sizeof c.possible);
  return c;
}

TEST_F(DealChecks, StopperCodes) {
  struct row {
    const char* spades;
    int code;
    bool ok;
  };
  const row rows[] = {{"A", 90, true},   {"Kx", 90, false},  {"Kx", 80, true}, {"K", 80, false},
                      {"Qxx", 70, true}, {"Qx", 70, false},  {"xxxxxx", 40, true}, {"Jxxx", 60, true},
                      {"", 0, true},     {"xx", 20, true}};  // codes outside 30-95 ask nothing
  for (const row& r : rows) {
    std::string text = std::string(r.spades) + ".-.-.-";
    EXPECT_EQ(stopper_ok(hand_text(text.c_str()).rows[SPADES], r.code), r.ok) << r.spades << " " << r.code;
  }
}

TEST_F(DealChecks, HandConditionsTellWhatWasImpossibleBefore) {
  // Dealt xx in spades; the ace is still with the other hidden hand.
  seat_cards open = cards_of("xx.-.-.-", "-.-.-.-", "Axx.-.-.-");
  // Dealt xx, both spades already played, no ace around.
  seat_cards closed = cards_of("xx.-.-.-", "xx.-.-.-", "xx.-.-.-");
  EXPECT_EQ(check_stopper(open, SPADES, 90), CHECK_FAILED);
  EXPECT_EQ(check_stopper(closed, SPADES, 90), CHECK_IMPOSSIBLE);
  EXPECT_EQ(check_suit_control(open, SPADES, 20), CHECK_FAILED);
  EXPECT_EQ(check_suit_control(closed, SPADES, 20), CHECK_IMPOSSIBLE);
  EXPECT_EQ(check_suit_control(closed, SPADES, 5), CHECK_OK);  // not a control kind
  EXPECT_EQ(check_suit_control(cards_of("K.-.-.-", "-.-.-.-", "K.-.-.-"), SPADES, 10), CHECK_OK);
  EXPECT_EQ(honours_in_range(open, SPADES, RANK_QUEEN, 10, 20), CHECK_FAILED);
  EXPECT_EQ(honours_in_range(closed, SPADES, RANK_QUEEN, 10, 20), CHECK_IMPOSSIBLE);
  EXPECT_EQ(honours_in_range(open, SPADES, RANK_QUEEN, 0, 0), CHECK_OK);

  sum_condition one_ace{1, 1, {NO_SUIT, NO_SUIT}, NO_SUIT};
  EXPECT_EQ(check_aces(cards_of("A.-.-.-", "-.-.-.-", "A.-.-.-"), one_ace), CHECK_OK);
  EXPECT_EQ(check_aces(open, one_ace), CHECK_FAILED);
  EXPECT_EQ(check_aces(closed, one_ace), CHECK_IMPOSSIBLE);
  // The king of a plus suit counts as an ace, the minus suit's ace does not.
  sum_condition key{2, 2, {SPADES, NO_SUIT}, HEARTS};
  EXPECT_EQ(check_aces(cards_of("K.A.A.-", "-.-.-.-", "K.A.A.-"), key), CHECK_OK);
  EXPECT_EQ(check_aces(cards_of("x.A.A.-", "-.-.-.-", "x.A.A.-"), key), CHECK_IMPOSSIBLE);
}

// ---- whole checks of a deal ------------------------------------------------------------

// South declares 4H with North as dummy; West leads.
const char* const CHECKS_DEAL = "N:T98.KQ3.AKQ2.432 A652.54.J43.KQJ5 43.AJT976.65.A98 KQJ7.82.T987.T76";

class DealLimits : public DealChecks {
 protected:
  void SetUp() override {
    DealChecks::SetUp();
    set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_COMPUTER, SK_COMPUTER);
    set_dealer(SOUTH);
    driver_deal_hands(CHECKS_DEAL);
    ASSERT_TRUE(driver_bid("4H P P P"));
    init_play_know(SOUTH, 0);
    init_unseen_split(SOUTH);
    set_active_player(SOUTH, 13);
    for (int card = 0; card < 52; ++card) {
      const int owner = card_owner(card);
      limits[owner][card_suit(card)][card_rank(card)] = 1;
      ++limits[owner][card_suit(card)][13];
    }
    std::memcpy(sample, limits, sizeof sample);
  }
  int check(bool skip = false) { return check_deal_limits(sample, limits, SOUTH, skip, true, &text); }
  uint8_t sample[4][4][14] = {};
  uint8_t limits[4][4][14] = {};
  const char* text = nullptr;
};

TEST_F(DealLimits, CardCountAndTheFirstAttempt) {
  EXPECT_EQ(check(true), 50);
  EXPECT_EQ(check(), 100) << text;
  limits[WEST][CLUBS][0] = 0;  // West's two of clubs
  --limits[WEST][CLUBS][13];
  EXPECT_EQ(check(true), 0);
  EXPECT_STREQ(text, "- W: wrong number of cards: 12\n");
}

TEST_F(DealLimits, TooFewPointsRampAroundTheMinimum) {
  deal_summary west{};
  eval_hand_summary(&sample[WEST], &limits[WEST], west);
  const int slot = know_slot_of(SOUTH, WEST);
  pb_hand& h = get_current_pb().hand[slot];
  h.info[0] = h.info[1] = get_current_pb().hand[slot ^ 1].info[1] = 0;
  struct row {
    int above;  // the minimum above West's points
    int value, failures;
  };
  const row rows[] = {{15, 0, 1}, {10, 50, 0}, {5, 100, 0}};
  for (const row& r : rows) {
    reset_deal_checks();
    h.hcp_min = static_cast<int16_t>(west.points + r.above);
    EXPECT_EQ(check(), r.value) << r.above;
    EXPECT_EQ(get_deal_check_items()[item_of_slot(slot, ITEM_FEW_HCP)].failures, r.failures) << r.above;
  }
  // A low-open minimum asks nothing.
  h.info[0] = 1;
  EXPECT_EQ(check(), 100);
  h.info[0] = 0;
  // A switched-off item asks nothing either.
  h.hcp_min = static_cast<int16_t>(west.points + 15);
  reset_deal_checks();
  for (int k = 0; k < 100; ++k) count_item_failure(item_of_slot(slot, ITEM_FEW_HCP));
  check_impossible(0, 1000, 36, 2880);
  EXPECT_EQ(check(), 100);
}

TEST_F(DealLimits, RelationValuesScaleTheDealAndFailAtFifty) {
  const int slot = know_slot_of(SOUTH, WEST);
  rel_list& rels = get_current_pb().rels[slot];
  deal_summary west{};
  eval_hand_summary(&limits[WEST], nullptr, west);
  // PB = v * (HP - (HP - 0.1)): the value itself in per cent.
  struct row {
    int value, result, failures;
  };
  const row rows[] = {{50, 50, 1}, {51, 51, 0}, {100, 100, 0}};
  for (const row& r : rows) {
    reset_deal_checks();
    rels.items.assign(1, relation({Q_PB, REL_EQ, r.value}, NO_TERM, NO_TERM, {Q_HP, REL_GE, west.points - 1}));
    EXPECT_EQ(check(), r.result) << r.value;
    EXPECT_EQ(get_deal_check_items()[item_of_relation(slot, 0)].failures, r.failures) << r.value;
    if (r.value == 50) {
      EXPECT_NE(std::string(text).find("- W: pb 50 from suit rel [i 113]:  PB ="), std::string::npos) << text;
    }
  }
  rels.items.clear();
}

TEST_F(DealLimits, DeniedHonoursAndImpossibleStoppers) {
  const int slot = know_slot_of(SOUTH, WEST);
  pb_suit& spades = get_current_pb().suit[slot][SPADES];
  spades.no_kq = 1;  // West holds KQJ7
  EXPECT_EQ(check(), 0);
  EXPECT_NE(std::string(text).find("- W Spade: have denied K-Q\n"), std::string::npos) << text;
  spades.no_kq = 0;
  // West shows a stopper of hearts that only the ace would give: South holds
  // the ace, so the knowledge itself is wrong; the item goes off, the deal stays.
  reset_deal_checks();
  get_current_pb().suit[slot][HEARTS].stp = 90;
  EXPECT_EQ(check(), 100);
  EXPECT_NE(std::string(text).find("--- impossible before - ignored and deactived\n"), std::string::npos) << text;
  EXPECT_FALSE(is_item_active(item_of_suit(slot, HEARTS, ITEM_STOPPER)));
  get_current_pb().suit[slot][HEARTS].stp = 0;
}

TEST_F(DealLimits, LeadPreferenceAgainstTheContract) {
  // 4H: would the hand rather have led y than the x it led?
  struct row {
    const char* hand;
    int x, y, prob;
  };
  const row rows[] = {
      {"AKx.xx.xxxx.xxxx", SPADES, HEARTS, 0},    // x holds ace and king
      {"Axx.-.xxxxx.xxxxx", SPADES, HEARTS, 0},   // no card of y
      {"Axx.Kx.xxxx.xxxx", SPADES, HEARTS, 0},    // a trump honour
      {"Axx.xx.xxxx.xxxx", SPADES, HEARTS, 50},   // ace without the queen below the slam
      {"AQx.xx.xxxx.xxxx", SPADES, HEARTS, 50},
      {"AQJ.xx.xxxx.xxxx", SPADES, HEARTS, 0},
      {"Axx.x.xxxxx.xxxx", SPADES, HEARTS, 25},   // a singleton trump
      {"Kxx.xx.xxxx.xxxx", SPADES, HEARTS, 60},
      {"Kxx.x.xxxxx.xxxx", SPADES, HEARTS, 30},
      {"KQx.xx.xxxx.xxxx", SPADES, HEARTS, 0},
      {"Qxx.xx.xxxx.xxxx", SPADES, HEARTS, 50},
      {"xxx.xx.xxxx.xxxx", SPADES, HEARTS, 0},
      {"xx.xxx.x.xxxxxxx", SPADES, DIAMONDS, 50},  // a side singleton with trumps to ruff
      {"KQ.xxx.x.xxxxxxx", SPADES, DIAMONDS, 0},
      {"xxx.-.x.xxxxxxxxx", SPADES, DIAMONDS, 0},  // no trumps
      {"xxx.xx.xxxx.xxxx", SPADES, 4, 0},          // not a suit
  };
  for (const row& r : rows) {
    hand_text h(r.hand);
    deal_summary s{};
    eval_hand_summary(&h.rows, nullptr, s);
    EXPECT_EQ(lead_pref_prob(h.rows, s, r.x, r.y), r.prob) << r.hand << " " << r.x << " " << r.y;
  }
  // As a relation of the lead: the chance the hand led x, for a hand with
  // values; a weak hand leaves it open.
  hand_text kings("Kxx.xx.Kxxx.Kxxx");
  deal_summary s{};
  eval_hand_summary(&kings.rows, nullptr, s);
  ASSERT_GE(s.with_dist, 50);
  EXPECT_EQ(eval_rel_item(kings.rows, s, relation({SPADES, REL_LONGER, 0}, NO_TERM, NO_TERM, {HEARTS, 0, 0})), 40);
  s.with_dist = 40;
  EXPECT_EQ(eval_rel_item(kings.rows, s, relation({SPADES, REL_LONGER, 0}, NO_TERM, NO_TERM, {HEARTS, 0, 0})), 100);
}

}  // namespace
