// The sample deals of a card choice: the seeded order of the hidden cards,
// the length targets, the dealing of the first attempt, the repeatability of
// whole sequences, the steering toward the expected splits, and the
// statistics of the accepted deals.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/cards.h"
#include "core/dealflow.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "knowledge/play_know.h"
#include "playengine/engine.h"
#include "tests/support/deal_driver.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// ---- the order of the hidden cards ------------------------------------------

TEST(DealOrder, AttemptZeroKeepsListOrderAndLeavesTheStateAlone) {
  uint32_t state = 12345;
  int order[26];
  deal_order(0, state, order);
  for (int i = 0; i < 26; ++i) EXPECT_EQ(order[i], i);
  EXPECT_EQ(state, 12345u);
}

TEST(DealOrder, ReseededAttemptsBeginTheSameWhateverTheStateBefore) {
  struct row {
    int attempt;
    std::vector<int> begins;
  };
  const row rows[] = {{1, {4, 15, 25, 20, 6, 23}}, {101, {10, 19, 8, 15}}};
  for (const row& r : rows)
    for (uint32_t before : {1u, 0u, 0xFFFFFFFFu, 987654321u}) {
      uint32_t state = before;
      int order[26];
      deal_order(r.attempt, state, order);
      for (size_t i = 0; i < r.begins.size(); ++i) EXPECT_EQ(order[i], r.begins[i]) << r.attempt << " at " << i;
      if (r.attempt == 1) {
        EXPECT_EQ(state, 3379453548u);
      }
      bool seen[26] = {};
      for (int p : order) {
        ASSERT_TRUE(p >= 0 && p < 26);
        EXPECT_FALSE(seen[p]) << "position " << p << " twice";
        seen[p] = true;
      }
    }
}

TEST(DealOrder, AttemptsBetweenReseedsContinueFromTheState) {
  uint32_t a = 1, b = 77;
  int order[26], other[26];
  deal_order(1, a, order);
  deal_order(2, a, order);
  deal_order(2, b, other);
  EXPECT_NE(std::vector<int>(order, order + 26), std::vector<int>(other, other + 26));
}

// ---- the length targets -------------------------------------------------------

TEST(LengthTargets, FollowTheSharesOfTheExpectedLengths) {
  struct row {
    int k, f0, f1;
    std::vector<int> hand0, hand1;
  };
  const row rows[] = {
      {2, 100, 100, {24, 52, 24}, {24, 52, 24}},
      {2, 120, 80, {19, 52, 29}, {29, 52, 19}},
      {3, 150, 150, {11, 39, 39, 11}, {11, 39, 39, 11}},
      {4, 200, 200, {5, 25, 40, 25, 5}, {5, 25, 40, 25, 5}},
      {5, 250, 250, {2, 14, 34, 34, 14, 2}, {2, 14, 34, 34, 14, 2}},
      {1, 50, 50, {50, 50}, {50, 50}},
      {2, 110, 110, {24, 52, 24}, {24, 52, 24}},  // both lose the excess's half
      {2, 90, 90, {24, 52, 24}, {24, 52, 24}},    // both gain the shortfall's half
      {2, 130, 80, {19, 52, 29}, {29, 52, 19}},   // the longer hand loses the excess
  };
  for (const row& r : rows) {
    distr_target t;
    ASSERT_TRUE(length_targets(r.k, r.f0, r.f1, t)) << r.k << " " << r.f0 << " " << r.f1;
    EXPECT_EQ(t.k, r.k);
    for (int l = 0; l <= r.k; ++l) {
      EXPECT_EQ(t.target[0][l], r.hand0[l]) << r.k << " " << r.f0 << " " << r.f1 << " length " << l;
      EXPECT_EQ(t.target[1][l], r.hand1[l]) << r.k << " " << r.f0 << " " << r.f1 << " length " << l;
    }
  }
  distr_target t;
  EXPECT_FALSE(length_targets(2, 150, 50, t));  // three times the other's share
  EXPECT_FALSE(length_targets(6, 300, 300, t));
  EXPECT_FALSE(length_targets(0, 0, 0, t));
}

// ---- sampling in a real position ------------------------------------------------

// South declares four spades and holds eleven spades with dummy: East and
// West hold the three and the two. West has led a heart, dummy and East have
// followed, and South is to play.
const char* const SAMPLE_DEAL = "N:T7654.432.432.32 3.KQJT.KQJT.KQJT AKQJ98.A5.A5.A54 2.9876.9876.9876";

class SampleDeals : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(play_up_to("h9 h2 hT", 3));
    ASSERT_EQ(get_current_player(), SOUTH);
    begin_choice(SOUTH);
  }
  // The deal again, for East after West's lead and dummy's card.
  void east_to_play() {
    clear_current_saved();
    EngineTest::TearDown();
    EngineTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(play_up_to("h9 h2", 2));
    begin_choice(EAST);
  }
  // The deal bid to four spades by South, every seat a Human seat, and the
  // count cards played.
  static void play_up_to(const char* cards, int count) {
    if (pool_fix2_used() == 0) alloc_pool_fix();
    memory_model(2, 'U');
    set_dealer(NORTH);
    set_seat_kinds(SK_HUMAN, SK_HUMAN, SK_HUMAN, SK_HUMAN);
    driver_deal_hands(SAMPLE_DEAL);
    ASSERT_TRUE(driver_bid("P P 1S P 4S P P P"));
    ASSERT_EQ(driver_play_cards(cards), count);
  }
  void TearDown() override {
    clear_current_saved();
    EngineTest::TearDown();
  }

  // What find_card sets up before its sampling.
  void begin_choice(int seat) {
    set_active_player(seat, 13);
    cur_play = play_context{};
    cur_play.seat = seat;
    cur_play.visible = seat == get_dummy() ? get_declarer() : get_dummy();
    cur_play.declares = side_of(seat) == get_declaring_side();
    clear_deal_stats();
    save_current_know();
    std::memset(known, 0, sizeof known);
    std::memset(gone, 0, sizeof gone);
    count = 0;
    for (int c = 0; c < 52; ++c) {
      const int owner = card_owner(c);
      const char state = get_card_status(c);
      if (state == 'H' && (owner == seat || owner == cur_play.visible)) enter(known, owner, c);
      else if (state == 'H') hidden[count++] = c;
    }
    std::memcpy(gone, known, sizeof gone);
    for (int c = 0; c < 52; ++c)
      if (get_card_status(c) == 'T' || get_card_status(c) == 'P') enter(gone, card_owner(c), c);
    hidden0 = know_player_of_slot(seat, 0);
    hidden1 = know_player_of_slot(seat, 1);
  }
  static void enter(hand_block& b, int seat, int c) {
    b[seat][card_suit(c)][card_rank(c)] = 1;
    ++b[seat][card_suit(c)][13];
  }
  // One attempt, as find_card makes it; returns the trace text.
  std::string attempt(int n, bool refused = false) {
    const char* text = nullptr;
    generate_deal(n, hidden, count, hidden0, hidden1, refused, known, sample, gone, limits, &text);
    restore_current_know();
    return text ? text : "";
  }

  hand_block known{}, gone{}, sample{}, limits{};
  int hidden[26]{};
  int count = 0;
  int hidden0 = NO_SEAT, hidden1 = NO_SEAT;
};

TEST_F(SampleDeals, EveryHiddenCardGoesToOneHiddenHandInBothBlocks) {
  ASSERT_EQ(count, 24);
  ASSERT_EQ(hidden0, WEST);
  for (int n = 0; n < 40; ++n) {
    attempt(n);
    for (int c = 0; c < 52; ++c) {
      int holders = 0;
      for (int s = 0; s < 4; ++s) holders += sample[s][card_suit(c)][card_rank(c)];
      EXPECT_EQ(holders, get_card_status(c) == 'H' ? 1 : 0) << n << " " << card_text(c);
    }
    for (int s = 0; s < 4; ++s)
      for (int suit = 0; suit < 4; ++suit) {
        const bool is_hidden = s == hidden0 || s == hidden1;
        if (!is_hidden) {
          EXPECT_EQ(std::memcmp(sample[s][suit], known[s][suit], 14), 0);
        }
        // limits is the whole deal: the played cards stay with their seats.
        for (int r = 0; r < 13; ++r)
          EXPECT_EQ(limits[s][suit][r], sample[s][suit][r] | gone[s][suit][r]) << n;
      }
  }
}

TEST_F(SampleDeals, TheFirstAttemptDealsInListOrderWithTheMiddleThresholds) {
  // Every hidden card even: the thresholds 60, 39, 59, 40, 61, 41 send it to
  // hand 1 at even positions and to hand 0 at odd ones.
  play_know& r = get_current_pb();
  for (int h = 0; h < 2; ++h)
    for (int s = 0; s < 4; ++s)
      for (int k = 0; k < 13; ++k)
        if (r.suit[h][s].prob[k]) r.suit[h][s].prob[k] = 50;
  save_current_know();
  attempt(0);
  // The six thresholds; later cards' chances move with the cards dealt
  // before them.
  for (int i = 0; i < 6; ++i) {
    const int c = hidden[i];
    const int expected = i % 2 == 0 ? hidden1 : hidden0;
    EXPECT_EQ(sample[expected][card_suit(c)][card_rank(c)], 1) << i << " " << card_text(c);
  }
}

TEST_F(SampleDeals, TwoCardChoicesFromOnePositionMakeTheSameDeals) {
  std::vector<std::string> first;
  for (int pass = 0; pass < 2; ++pass) {
    begin_choice(SOUTH);
    if (pass == 1) {
      // Another choice in between leaves the generator elsewhere.
      for (int n = 0; n < 7; ++n) attempt(n);
      begin_choice(SOUTH);
    }
    for (int n = 0; n < 230; ++n) {  // across the reseeds of 1, 101 and 201
      attempt(n, n % 5 == 0);
      if (n % 3 != 0) count_deal_stats(sample, SOUTH);
      std::string hands(reinterpret_cast<const char*>(&sample[0][0][0]), sizeof sample);
      if (pass == 0) first.push_back(hands);
      else EXPECT_EQ(hands, first[n]) << "attempt " << n;
    }
  }
}

TEST_F(SampleDeals, TheSplitOfATwoCardSuitFollowsItsTargets) {
  set_monitor_entry(CH_PLAY_GENER, 2, true, false, false);
  // Neutral knowledge: every unseen card as likely in either hand.
  play_know& r = get_current_pb();
  for (int h = 0; h < 2; ++h)
    for (int s = 0; s < 4; ++s) {
      pb_suit& x = r.suit[h][s];
      x.exp = static_cast<int16_t>(5 * r.miss[s]);
      x.exp100 = static_cast<int16_t>(50 * r.miss[s]);
      for (int k = 0; k < 13; ++k)
        if (x.prob[k]) x.prob[k] = 50;
    }
  save_current_know();
  int west_two = 0, east_two = 0, one_one = 0, deals = 0;
  bool forced = false;
  for (int n = 0; deals < 200 && n < 20000; ++n) {
    const std::string text = attempt(n);
    if (n == 0) {
      EXPECT_EQ(get_distr_target(SPADES).k, 2);
      EXPECT_NE(text.find("*** distr S  (f0 100 f1 100): W: 0/24  1/52  2/24  E: 0/24  1/52  2/24 \n"), std::string::npos) << text;
    }
    if (deals < 21) {
      EXPECT_EQ(text.find("predeal"), std::string::npos) << "after " << deals << " deals: " << text;
    }
    forced = forced || text.find("force ") != std::string::npos;
    count_deal_stats(sample, SOUTH);
    ++deals;
    const int w = sample[WEST][SPADES][13], e = sample[EAST][SPADES][13];
    one_one += w == 1 && e == 1;
    west_two += w == 2;
    east_two += e == 2;
  }
  ASSERT_EQ(deals, 200);
  EXPECT_TRUE(forced);
  EXPECT_NEAR(one_one * 100 / deals, 52, 5);
  EXPECT_NEAR(west_two * 100 / deals, 24, 5);
  EXPECT_NEAR(east_two * 100 / deals, 24, 5);
  // The statistics agree with the deals counted.
  const deal_stats* st = get_deal_stats();
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->n, 200u);
  EXPECT_EQ(st->c[know_slot_of(SOUTH, WEST)][SPADES][DS_LEN + 2], (west_two * 100 + 100) / 200);
}

TEST_F(SampleDeals, TheStatisticsTurnIntoPerCentOnceFromTwentyDeals) {
  // West (slot 0 of South) holds the spade ace in 7 of 20 deals, 4 spades in
  // 5 of them and 3 in the others (65 cards), and a singleton heart king in 2.
  const int slot = know_slot_of(SOUTH, WEST);
  for (int d = 0; d < 20; ++d) {
    hand_block b{};
    const int spades = d < 5 ? 4 : 3;
    for (int r = 0; r < spades; ++r) b[WEST][SPADES][d < 7 ? RANK_ACE - r : r] = 1;
    b[WEST][SPADES][13] = static_cast<uint8_t>(spades);
    if (d < 2) b[WEST][HEARTS][RANK_KING] = 1, b[WEST][HEARTS][13] = 1;
    b[NORTH][CLUBS][RANK_ACE] = 1, b[NORTH][CLUBS][13] = 1;  // dummy: not counted
    EXPECT_EQ(get_deal_stats(), nullptr) << d;
    EXPECT_EQ(single_honour_share(slot, HEARTS, RANK_KING), d < 10 ? -1 : (200 + d / 2) / d) << d;
    count_deal_stats(b, SOUTH);
  }
  EXPECT_EQ(single_honour_share(slot, HEARTS, RANK_QUEEN), 0);
  EXPECT_EQ(single_honour_share(slot, HEARTS, RANK_ACE), -1);
  const deal_stats* st = get_deal_stats();
  ASSERT_NE(st, nullptr);
  const uint16_t* v = st->c[slot][SPADES];
  EXPECT_EQ(v[RANK_ACE], 35);       // 7 of 20
  EXPECT_EQ(v[DS_LEN_SUM], 33);     // 65 cards: 3.3 a deal, in tenths
  EXPECT_EQ(v[DS_LEN + 4], 25);     // 5 of 20
  EXPECT_EQ(v[DS_LEN + 3], 75);
  EXPECT_EQ(v[DS_LEN_RANK + 13 * 4 + RANK_ACE], 5);  // length and card stay counts
  EXPECT_EQ(st->c[slot][HEARTS][DS_SINGLE_KING], 2);
  EXPECT_EQ(st->c[slot][HEARTS][DS_LEN + 1], 10);
  // East held nothing: every suit void.
  for (int s = 0; s < 4; ++s)
    for (int i = 0; i < DS_COUNTERS; ++i) EXPECT_EQ(st->c[1 - slot][s][i], i == DS_LEN ? 100 : 0) << s << " " << i;
  // A second call changes nothing; counting now would mix counts and per cent.
  EXPECT_EQ(get_deal_stats()->c[slot][SPADES][RANK_ACE], 35);
  EXPECT_EQ(single_honour_share(slot, HEARTS, RANK_KING), 10) << "2 of 20, read from the count";
  sink.clear();
  count_deal_stats(sample, SOUTH);
  EXPECT_EQ(get_deal_stats()->n, 20u);
  EXPECT_TRUE(sink.monitor_has("count_deal_stats")) << sink.monitor_text;
}

TEST_F(SampleDeals, ASecondTryNeverFollowsASecondTry) {
  // A defender: declarer's honours may be forced to either hidden hand.
  east_to_play();
  set_monitor_entry(CH_PLAY_GENER, 2, true, false, false);
  bool last = false, any = false;
  for (int n = 0; n < 600; ++n) {
    const std::string text = attempt(n, true);  // every deal refused
    const bool second = text.find("2.try") != std::string::npos;
    EXPECT_FALSE(second && last) << "attempt " << n;
    any = any || second;
    last = second;
    if (n % 2 == 0) count_deal_stats(sample, SOUTH);
  }
  EXPECT_TRUE(any);
}

}  // namespace
