// Hand knowledge: the bases at the start of the auction, after dummy and
// after the opening lead, the inference core's ranges and balancing, and the
// copy of the bases that the opening lead goes back to.
#include <cstdlib>
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/cards.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/types.h"
#include "knowledge/hand_know.h"
#include "knowledge/know_inference.h"
#include "knowledge/play_know.h"
#include "tests/support/deal_driver.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// North QJT.AKJ.AKQ.T987, East 8765.T98.T987.AK, South AK32.Q765432.J4.-,
// West 94.-.6532.QJ65432.
const char* const HAND_DEAL = "N:QJT.AKJ.AKQ.T987 8765.T98.T987.AK AK32.Q765432.J4. 94..6532.QJ65432";

class HandKnow : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    give_deal(HAND_DEAL);
  }
  static void auction(int dealer, const char* calls) { ASSERT_TRUE(make_calls(dealer, calls)) << calls; }
  // The probabilities and lengths of a base, to compare two states of it.
  static std::vector<int> picture(const know_base& base) {
    // Point ranges, adjusted values and grades are left out, so two equal pictures say nothing
    // about those.
    std::vector<int> v;
    for (const bid_know& r : base.hand) {
      v.push_back(r.pts);
      for (const suit_know& s : r.suits) {
        v.insert(v.end(), {s.min_len, s.exp_len, s.max_len, s.points});
        v.insert(v.end(), std::begin(s.prob), std::end(s.prob));
      }
    }
    return v;
  }
  static int prob(const know_base& base, int player, int card) {
    return base.hand[player].suits[card_suit(card)].prob[card_rank(card)];
  }
};

TEST_F(HandKnow, TheOwnHandSetsEveryCardProbability) {
  fill_adv_know(SOUTH);
  const know_base& best = *get_best_base(SOUTH);
  const know_base& mirror = *get_mirror_base(SOUTH);
  // The settling leaves the probabilities as the own hand set them.
  for (int card = 0; card < 52; ++card) {
    const bool held = card_owner(card) == SOUTH;
    for (int p = 0; p < 4; ++p) {
      const int own = p == SOUTH;
      // A card South lacks is shared equally by the three other hands: 33 each, 99 in all after
      // rounding.
      EXPECT_EQ(prob(best, p, card), own ? (held ? 100 : 0) : (held ? 0 : 33)) << card << " " << p;
      // In the mirror base South's cards are not certain. A held card is 34 for South and 22 for
      // each other hand, a card not held 22 and 26; both add up to 100.
      EXPECT_EQ(prob(mirror, p, card), own ? (held ? 34 : 22) : (held ? 22 : 26)) << card << " " << p;
    }
  }
  EXPECT_EQ(get_know_viewer(), SOUTH);
  EXPECT_EQ(get_know_source(), SOURCE_OWN_HAND);
}

TEST_F(HandKnow, SettledLengthsAndPointsOfTheOwnHandAndTheOthers) {
  fill_adv_know(SOUTH);
  const know_base& best = *get_best_base(SOUTH);
  // Lengths and points are held in tenths, with clubs first: 70 is seven hearts, and the deck's 40
  // points are 400.
  const int south_lengths[4] = {0, 20, 70, 40};
  const int south_points[4] = {0, 8, 20, 72};  // J, Q, AK
  for (int suit = 0; suit < 4; ++suit) {
    const suit_know& s = best.hand[SOUTH].suits[suit];
    EXPECT_EQ(s.min_len, south_lengths[suit]) << suit;
    EXPECT_EQ(s.exp_len, south_lengths[suit]) << suit;
    EXPECT_EQ(s.max_len, south_lengths[suit]) << suit;
    EXPECT_EQ(s.len_grade, GRADE_EXACT) << suit;
    EXPECT_EQ(s.points, south_points[suit]) << suit;
    EXPECT_EQ(s.pts_grade, GRADE_EXACT) << suit;
  }
  // An exact hand's range is its adjusted value, and its points stay near it.
  const bid_know& south = best.hand[SOUTH];
  EXPECT_EQ(south.pts_low, south.adj_pts);
  EXPECT_EQ(south.pts_high, south.adj_pts);
  EXPECT_LE(std::abs(south.pts - south.adj_pts), 10);
  for (int p : {NORTH, EAST, WEST}) {
    const bid_know& r = best.hand[p];
    // Nine spades are out. At 33 percent each they make 2.97 cards, held as 30, and a single hand
    // could have all nine, hence the maximum of 90.
    EXPECT_EQ(r.suits[SPADES].exp_len, 30) << p;
    EXPECT_EQ(r.suits[SPADES].min_len, 0) << p;
    EXPECT_EQ(r.suits[SPADES].max_len, 90) << p;
    EXPECT_EQ(r.suits[CLUBS].exp_len, 43) << p;    // 129 in all: too close to move
    EXPECT_EQ(r.suits[DIAMONDS].exp_len, 36) << p;  // 128 in all
    EXPECT_EQ(r.suits[HEARTS].max_len, 60) << p;
  }
  const know_base& mirror = *get_mirror_base(SOUTH);
  // 34 and three times 32 make 130, the thirteen spades of the deck.
  EXPECT_EQ(mirror.hand[SOUTH].suits[SPADES].exp_len, 34);
  for (int p : {NORTH, EAST, WEST}) EXPECT_EQ(mirror.hand[p].suits[SPADES].exp_len, 32) << p;
  // The deck holds 40 points: the others share what the own hand lacks.
  int total = 0;
  for (const bid_know& r : best.hand) total += r.pts;
  EXPECT_NEAR(total, 400, 2);
}

TEST_F(HandKnow, DummyIsKnownExactlyAndTheOthersShareItsPart) {
  auction(SOUTH, "1S P P P");
  ASSERT_EQ(get_dummy(), NORTH);
  fill_adv_know(SOUTH);
  know_after_dummy(SOUTH);
  const know_base& best = *get_best_base(SOUTH);
  for (int suit = 0; suit < 4; ++suit) {
    const suit_know& s = best.hand[NORTH].suits[suit];
    EXPECT_EQ(s.min_len, s.max_len) << suit;
    EXPECT_EQ(s.exp_len, s.max_len) << suit;
    EXPECT_EQ(s.len_grade, GRADE_EXACT) << suit;
  }
  for (int card = 0; card < 52; ++card) {
    const int owner = card_owner(card);
    EXPECT_EQ(prob(best, NORTH, card), owner == NORTH ? 100 : 0) << card;
    if (owner == SOUTH || owner == NORTH) {
      EXPECT_EQ(prob(best, EAST, card), 0) << card;
      EXPECT_EQ(prob(best, WEST, card), 0) << card;
    } else {
      EXPECT_EQ(prob(best, EAST, card), 49) << card;  // 33 and half of North's 33
      EXPECT_EQ(prob(best, WEST, card), 49) << card;
    }
  }
  // Four spades in South and three in North leave six for East and West.
  EXPECT_EQ(best.hand[EAST].suits[SPADES].max_len, 60);
  EXPECT_EQ(best.hand[WEST].suits[SPADES].max_len, 60);
  // The source is counted on from the last call of the auction: 3 beyond it once dummy is seen, 2
  // after the opening lead in the tests further down.
  EXPECT_EQ(get_know_source(), get_last_call_index() + 3);
}

// North's base already holds its own cards exactly, so seeing dummy has nothing to add.
TEST_F(HandKnow, DummyAsViewerIsLeftAlone) {
  auction(SOUTH, "1S P P P");
  fill_adv_know(NORTH);
  const std::vector<int> before = picture(*get_best_base(NORTH));
  know_after_dummy(NORTH);
  EXPECT_EQ(picture(*get_best_base(NORTH)), before);
}

// The expected length moves with the kind of suit led. Against a suit contract a side spot cuts 25
// to 10, while a trump spot leaves 30 alone. In notrump the same 30 grows to 40 with one long
// suit, but only to 35 with two or in the slam row. A length of 65 stays as it is.
TEST_F(HandKnow, TheLeadersLengthOfTheLedSuit) {
  struct row {
    const char* name;
    // The two lengths are in tenths. The rank counts from 0 for the two, so 4 is the six. A
    // partner length of 45 instead of 30 makes the lead count as partner's suit.
    int old, partner, rank;
    bool suit_contract, trumps, long_suit;
    int long_count, level;
    // Set when the leader does not hold the card just below the one led. For a side king this
    // decides between three cards (30) and a singleton (10).
    bool below_not_held;
    int length;
  } rows[] = {
      {"side ace", 20, 30, RANK_ACE, true, false, false, 0, 4, false, 20},
      {"side spot", 25, 30, 4, true, false, false, 0, 4, false, 10},
      {"side king, queen held", 25, 30, RANK_KING, true, false, false, 0, 4, false, 30},
      {"side king, queen not held", 25, 30, RANK_KING, true, false, false, 0, 4, true, 10},
      {"from a singleton", 8, 30, RANK_ACE, false, false, false, 0, 3, false, 10},
      {"trump spot", 30, 30, 4, true, true, false, 0, 4, false, 30},
      {"long suit of declarer's side", 35, 30, 4, true, false, true, 1, 4, false, 35},
      {"partner's suit", 30, 45, 4, true, false, false, 0, 4, false, 29},
      {"partner's suit, partner shorter", 50, 45, 4, true, false, false, 0, 4, false, 50},
      {"partner's suit, king without queen", 25, 45, RANK_KING, true, false, false, 0, 4, true, 18},
      {"notrump", 30, 30, 4, false, false, false, 1, 3, false, 40},
      {"notrump, two long suits", 30, 30, 4, false, false, false, 2, 3, false, 35},
      {"notrump slam", 30, 30, 4, false, false, false, 0, 6, false, 35},
      {"long", 65, 30, 4, false, false, false, 0, 3, false, 65},
  };
  for (const row& r : rows)
    EXPECT_EQ(opening_lead_length(r.old, r.partner, r.rank, r.suit_contract, r.trumps, r.long_suit, r.long_count,
                                  r.level, r.below_not_held),
              r.length)
        << r.name;
}

// The led card lifts the points of the hand: 15 becomes 42 with the ace, 100 becomes 110 with the
// king. A spot from a singleton leaves the suit without points. The seven (rank 5) shows 35 from
// length 40, or from length 30 in notrump, but only 25 from length 30 against a suit contract.
TEST_F(HandKnow, ThePointsTheLeadShows) {
  struct row {
    const char* name;
    int rank, length, pts, points;
    bool suit_contract;
    int new_pts, new_points;
  } rows[] = {
      {"ace", RANK_ACE, 20, 15, 20, true, 42, 63},
      {"king", RANK_KING, 30, 100, 30, true, 110, 52},
      {"spot from a singleton", 4, 10, 80, 30, true, 80, 0},
      {"seven from length", 5, 40, 80, 20, true, 80, 35},
      {"seven from four in notrump", 5, 30, 80, 20, false, 80, 35},
      {"seven from three", 5, 30, 80, 20, true, 80, 25},
      {"eight", 6, 50, 80, 20, true, 80, 25},
  };
  for (const row& r : rows) {
    bid_know leader = default_bid_know();
    leader.pts = static_cast<int16_t>(r.pts);
    leader.suits[SPADES].points = static_cast<int16_t>(r.points);
    opening_lead_points(leader, SPADES, r.rank, r.length, r.suit_contract);
    EXPECT_EQ(leader.suits[SPADES].exp_len, r.length) << r.name;
    EXPECT_EQ(leader.pts, r.new_pts) << r.name;
    EXPECT_EQ(leader.suits[SPADES].points, r.new_points) << r.name;
  }
}

class OpeningLead : public HandKnow {
 protected:
  // North declares; East leads a spade.
  void lead_against(const char* calls) {
    // The tests below do not call fill_adv_know themselves: bidding and leading through the driver
    // fills the bases and relation lists they look at. A failed assertion ends only this helper.
    set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
    set_dealer(NORTH);
    driver_deal_hands(HAND_DEAL);
    ASSERT_TRUE(driver_bid(calls));
    ASSERT_TRUE(driver_play(card_of("s5")));
  }
  static std::vector<std::string> relation_texts(int viewer, int player) {
    std::vector<std::string> out;
    for (const rel_item& item : get_rel_list(viewer, player)->items) out.push_back(prob_term_text(item));
    return out;
  }
};

TEST_F(OpeningLead, ASideSuitLeadAgainstASuitContract) {
  // The lead is read by message 43.
  lead_against("4H P P P");
  // Hearts are trumps and get no relation. The two side suits are compared on the condition of
  // three or more spades.
  EXPECT_EQ(relation_texts(NORTH, EAST),
            (std::vector<std::string>{" S >= 3 -> S >a> C ", " S >= 3 -> S >a> D "}));
  EXPECT_EQ(get_know_source(), get_last_call_index() + 2);
  // The lead is read once more only after the lists are emptied.
  forget_know_snapshots();
  EXPECT_EQ(get_rel_list(NORTH, EAST)->count(), 0u);
}

TEST_F(OpeningLead, ALeadAgainstNotrump) {
  // The lead is read by message 43.
  lead_against("3NT P P P");
  // Without a trump suit hearts are compared as well, and the condition on the spade length is
  // gone.
  EXPECT_EQ(relation_texts(NORTH, EAST),
            (std::vector<std::string>{" S >a> C ", " S >a> D ", " S >a> H "}));
  const bid_know& east = *get_best_know(NORTH, EAST);
  EXPECT_GT(east.suits[SPADES].exp_len, 30);  // a spot card from a suit of 3 in notrump: longer
  EXPECT_LE(get_know_repetitions(), 5);
  // The settling may end before the fifth round only when few changes are left, so the limit of 20
  // is checked just for that case.
  if (get_know_repetitions() < 5) {
    EXPECT_LT(get_know_changes(), 20);
  }
}

TEST_F(OpeningLead, TheLeaderLearnsNothingFromItsOwnLead) {
  lead_against("4H P P P");
  const std::vector<int> before = picture(*get_best_base(EAST));
  // East is both leader and viewer here, so the reading must leave its base alone and enter no
  // relation in its list about itself.
  know_after_attack(EAST);
  EXPECT_EQ(picture(*get_best_base(EAST)), before);
  EXPECT_EQ(get_rel_list(EAST, EAST)->count(), 0u);
}

// A low rises to the total less the other highs, and a high falls to the total less the other
// lows. Row one: 130 less 90 fixes the last value at 40. Row two: 130 less 40 caps the open values
// at 90. Row three: 130 less 10, 20 and 30 lifts the last low to 70.
TEST_F(HandKnow, RangesHoldTheTotal) {
  struct row {
    int low[4], high[4];
    int new_low[4], new_high[4];
  } rows[] = {
      {{40, 30, 20, 0}, {40, 30, 20, 130}, {40, 30, 20, 40}, {40, 30, 20, 40}},
      {{40, 0, 0, 0}, {40, 130, 130, 130}, {40, 0, 0, 0}, {40, 90, 90, 90}},
      {{0, 0, 0, 0}, {10, 20, 30, 130}, {0, 0, 0, 70}, {10, 20, 30, 130}},
  };
  for (const row& r : rows) {
    int16_t low[4], high[4];
    int16_t *lp[4], *hp[4];
    for (int i = 0; i < 4; ++i) {
      low[i] = static_cast<int16_t>(r.low[i]);
      high[i] = static_cast<int16_t>(r.high[i]);
      lp[i] = &low[i];
      hp[i] = &high[i];
    }
    settle_ranges(130, lp, hp, nullptr, nullptr);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(low[i], r.new_low[i]) << i;
      EXPECT_EQ(high[i], r.new_high[i]) << i;
    }
  }
}

TEST_F(HandKnow, Balancing) {
  // The vectors come in by value and are copied into arrays that the balancing changes through
  // pointers, so each run starts afresh. The function's own result goes to the deficit, and the
  // changed values are returned.
  auto run = [](bool wide, int total, int kind, std::vector<int> v, std::vector<int> g, int* deficit) {
    int16_t values[4];
    int16_t* vp[4];
    uint8_t grades[4];
    for (int i = 0; i < 4; ++i) {
      values[i] = static_cast<int16_t>(v[i]);
      vp[i] = &values[i];
      grades[i] = static_cast<uint8_t>(g[i]);
    }
    *deficit = wide ? balance_values_wide(total, kind, vp, grades, nullptr)
                    : balance_values(total, kind, vp, grades, nullptr);
    return std::vector<int>(values, values + 4);
  };
  int d = 0;
  // A deficit of 2 or less moves nothing.
  EXPECT_EQ(run(true, 130, BAL_SUIT_LENGTHS, {40, 30, 30, 28}, {40, 40, 40, 40}, &d),
            (std::vector<int>{40, 30, 30, 28}));
  EXPECT_EQ(d, 2);
  // Exact values never move, whatever is missing.
  for (bool wide : {true, false}) {
    // Grade 160 marks a length as exact. The values add up to 120, so a deficit of 10 is reported
    // although no value may take it.
    EXPECT_EQ(run(wide, 130, BAL_HAND_LENGTHS, {40, 30, 30, 20}, {160, 160, 160, 160}, &d),
              (std::vector<int>{40, 30, 30, 20}));
    EXPECT_EQ(d, 10);
  }
  // The less sure values take the deficit; the exact one keeps its value.
  const std::vector<int> moved = run(true, 130, BAL_SUIT_LENGTHS, {40, 30, 30, 20}, {160, 40, 40, 40}, &d);
  EXPECT_EQ(moved[0], 40);
  EXPECT_GT(moved[1], 30);
  // The three open values start at 80 together and must reach 90; one tenth is allowed for
  // rounding.
  EXPECT_NEAR(moved[1] + moved[2] + moved[3], 90, 1);
  // Surer values move less than the least sure.
  const std::vector<int> graded = run(true, 400, BAL_HAND_POINTS, {100, 100, 100, 60}, {40, 40, 50, 80}, &d);
  // The values add up to 360 of 400. A higher grade means a surer value, so grade 50 gains less
  // than grade 40. For hand points the top grade is 80, where the lengths above used 160.
  EXPECT_EQ(d, 40);
  EXPECT_GT(graded[0] - 100, graded[2] - 100);
  EXPECT_EQ(graded[3], 60);  // at the top grade
}

TEST_F(HandKnow, ThreeKnownHandsFixTheFourth) {
  auction(SOUTH, "1S P P P");
  fill_adv_know(SOUTH);
  know_base& best = *get_best_base(SOUTH);
  // North and East known card by card, as dummy is.
  for (int p : {NORTH, EAST}) {
    bid_know& r = best.hand[p];
    // Drops what the base held about this hand, so that only the cards set below count.
    r = default_bid_know();
    for (int card = 0; card < 52; ++card) r.suits[card_suit(card)].prob[card_rank(card)] = card_owner(card) == p ? 100 : 0;
    settle_know_base(best, 4, p);
  }
  // With three hands exact, West's follows by subtraction: 130 less 30, 40 and 40 leaves 20, two
  // spades. The points close in the same way, so both ends of West's range meet.
  settle_know_base(best, 4, NO_SEAT);
  const bid_know& west = best.hand[WEST];
  const int lengths[4] = {70, 40, 0, 20};
  for (int suit = 0; suit < 4; ++suit) {
    EXPECT_EQ(west.suits[suit].min_len, lengths[suit]) << suit;
    EXPECT_EQ(west.suits[suit].max_len, lengths[suit]) << suit;
  }
  int known = 0;
  for (int p : {NORTH, EAST, SOUTH}) known += best.hand[p].pts;
  EXPECT_EQ(west.pts_low, 400 - known);
  EXPECT_EQ(west.pts_high, 400 - known);
}

TEST_F(HandKnow, ASuitTheHandHardlyHoldsLosesItsPointsAndCards) {
  auction(SOUTH, "1S P P P");
  fill_adv_know(SOUTH);
  know_base& best = *get_best_base(SOUTH);
  suit_know& clubs = best.hand[WEST].suits[CLUBS];
  // 1 is a tenth of a card, not one card. The settling takes that as holding no club at all and
  // clears the suit.
  clubs.exp_len = 1;
  clubs.max_len = 1;
  resettle_know_base(best, 3, WEST);
  for (int rank = 0; rank < 13; ++rank) EXPECT_EQ(clubs.prob[rank], 0) << rank;
  EXPECT_EQ(clubs.adj_points, 0);
  EXPECT_EQ(clubs.adj_fine, 0);
  EXPECT_EQ(clubs.points, 0);
  EXPECT_LE(get_know_repetitions(), 5);
}

TEST_F(HandKnow, TheOpeningLeaderGoesBackToItsBasesOfTheAuction) {
  auction(SOUTH, "1S P P P");
  fill_adv_know(WEST);
  const std::vector<int> best = picture(*get_best_base(WEST));
  const std::vector<int> mirror = picture(*get_mirror_base(WEST));
  know_after_dummy(WEST);
  // Dummy must really have changed the base, or the restore below would prove nothing.
  ASSERT_NE(picture(*get_best_base(WEST)), best);
  restore_know_base(WEST);
  EXPECT_EQ(picture(*get_best_base(WEST)), best);
  EXPECT_EQ(picture(*get_mirror_base(WEST)), mirror);
  // The picture leaves out the point ranges, so East's is checked separately: it must still be
  // open after the restore.
  EXPECT_LT(get_best_know(WEST, EAST)->pts_low, get_best_know(WEST, EAST)->pts_high);

  // A new deal: no copy to go back to, so nothing changes.
  forget_know_snapshots();
  know_after_dummy(WEST);
  // This picture includes what dummy showed, and the restore must keep it instead of going back to
  // the auction.
  const std::vector<int> after = picture(*get_best_base(WEST));
  restore_know_base(WEST);
  EXPECT_EQ(picture(*get_best_base(WEST)), after);
}

TEST_F(HandKnow, AScriptedDealFillsEverySeatsKnowledge) {
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
  set_dealer(NORTH);
  driver_deal_hands(HAND_DEAL);
  ASSERT_TRUE(driver_bid("P P 1S P P P"));
  ASSERT_EQ(get_declarer(), SOUTH);
  // No test code fills the bases here: the driven auction alone must leave each seat with exact
  // lengths for its own hand.
  for (int seat = 0; seat < 4; ++seat)
    for (int suit = 0; suit < 4; ++suit)
      EXPECT_EQ(get_best_know(seat, seat)->suits[suit].len_grade, GRADE_EXACT) << seat << " " << suit;
  ASSERT_TRUE(driver_play(card_of("s9")));  // West's lead shows dummy
  // North is left out as a viewer, being dummy itself. For the three others its cards turn
  // certain, 100 or 0, with the lead.
  for (int viewer : {EAST, SOUTH, WEST})
    for (int card = 0; card < 52; ++card)
      EXPECT_EQ(prob(*get_best_base(viewer), NORTH, card), card_owner(card) == NORTH ? 100 : 0) << viewer << " " << card;
}

}  // namespace
