// Trick estimation without search: trump views and ruff limits, trump
// tricks, the estimate checked against a brute-force search on endings,
// the winning seat and the scenario requests of the deal analysis.
#include <unordered_map>
#include <random>

#include "core/auction.h"
#include "core/memory.h"
#include "playengine/engine.h"
#include "tests/playengine/ending_solver.h"
#include "tests/playengine/suit_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

class Estimate : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    start_psuit_table(1);
    reset_psuit_stacks_for_test();
  }
  void TearDown() override {
    for (int suit = 0; suit < 4; ++suit)
      while (psuit_stack_depth(suit) > 0) release_psuit(pop_psuit(suit));
    EngineTest::TearDown();
  }
  // Three notrump by South, who holds nine top spades; North nine top
  // hearts, East five top diamonds.
  static void nine_top_spades() {
    set_contract_strain(NOTRUMP);
    set_declarer(SOUTH);
    set_contract_level(3);
    hold(SPADES, "", "", "AKQJT9876", "");
    hold(HEARTS, "AKQJT9876", "5432", "", "");
    hold(DIAMONDS, "", "AKQJT", "", "98765");
    hold(CLUBS, "", "", "", "5432");
  }
  // One suit's holdings, North to West, on top of its stack.
  static void hold(int suit, const char* n, const char* e, const char* s, const char* w) {
    suit_holdings h(n, e, s, w);
    push_psuit(psuit_from_hands(suit, h.rows, nullptr, false));
  }
};

TEST_F(Estimate, TheSideWithLongerTrumpsGivesTheViews) {
  set_contract_strain(SPADES);
  struct row {
    const char *n, *e, *s, *w;
    int view_ns, view_ew;
  } rows[] = {
      {"AK32", "QJ9", "T8765", "4", 0, 0},  // North-South 5, East-West 3
      {"AK3", "QJ98", "T76", "542", 1, 1},  // East-West longer
      {"AK32", "QJ98", "T76", "54", 0, 1},  // equal: each its own
  };
  for (const row& r : rows) {
    reset_psuit_stacks_for_test();
    hold(SPADES, r.n, r.e, r.s, r.w);
    trump1(true);
    EXPECT_TRUE(get_estimate_state().trumps_held);
    EXPECT_EQ(get_estimate_state().view[0], r.view_ns) << r.n;
    EXPECT_EQ(get_estimate_state().view[1], r.view_ew) << r.n;
  }
}

TEST_F(Estimate, WithoutTrumpsNoneAreHeld) {
  get_estimate_state().trumps_held = 1;
  set_contract_strain(NOTRUMP);
  trump1(false);
  EXPECT_FALSE(get_estimate_state().trumps_held);
  get_estimate_state().trumps_held = 1;
  set_contract_strain(SPADES);
  hold(SPADES, "", "", "", "");
  trump1(false);
  EXPECT_FALSE(get_estimate_state().trumps_held);
}

TEST_F(Estimate, RuffPotentialOfTheShortHand) {
  set_contract_strain(SPADES);
  hold(SPADES, "AK32", "QJ9", "T8765", "4");
  hold(HEARTS, "AK32", "QJT98", "4", "765");  // South 1, North 4, opponents' longer 5
  hold(DIAMONDS, "AK3", "QJ9", "T87", "6542");
  hold(CLUBS, "AK3", "QJ9", "T87", "6542");
  trump1(false);
  const estimate_state& s = get_estimate_state();
  EXPECT_EQ(s.ruff_potential[SOUTH], 3);
  EXPECT_EQ(s.ruff_potential[NORTH], 0);
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_LE(s.ruff_limit[seat], s.ruff_potential[seat]);
    EXPECT_GE(s.ruff_limit[seat], 0);
  }
}

TEST_F(Estimate, WithoutTrumpsTheTrumpTallyIsLeftAlone) {
  set_contract_strain(NOTRUMP);
  hold(SPADES, "AK", "QJ", "T9", "87");
  trick_tally t = make_tally(1, 2);
  trump_tricks(NORTH, 2, &t);
  EXPECT_EQ(t, make_tally(1, 2));
}

TEST_F(Estimate, NineTopSpadesOnLeadAreNineSureTricks) {
  nine_top_spades();
  trick_tally t = 0;
  trump_tricks(SOUTH, 9, &t);
  uint32_t before = search_work;
  EXPECT_EQ(via_tt(SOUTH, 9, 0, &t) & 0xFF, 1);
  EXPECT_EQ(t, make_tally(9, 0));
  EXPECT_EQ(search_work - before, 9u);
}

TEST_F(Estimate, TheHandWithTheBetterEstimateShouldWinTheSuit) {
  set_contract_strain(SPADES);
  struct row {
    const char *n, *s;  // the hearts of North and South; East-West share the rest
    int est_n, est_s, draw, trumps_n, trumps_s;
    uint8_t flags;  // North-South's flag byte afterwards
  } rows[] = {
      {"AJ3", "K42", 3, 2, 0, 0, 0, 2},   // North's estimate higher: North
      {"AJ3", "K42", 2, 3, 0, 0, 0, 4},   // South's: South
      {"AJ3", "K42", 2, 2, 1, 4, 2, 2},   // tie, can draw: the longer trumps
      {"AJ3", "K42", 2, 2, 0, 4, 2, 0},   // tie, cannot draw: none
      {"AJ3", "K42", 2, 2, 1, 3, 3, 0},   // tie, equal trumps: none
      {"AKJ", "Q42", 3, 2, 0, 0, 0, 2},   // North holds the two top cards, South the third
      {"AJ3", "K", 3, 2, 0, 0, 0, 0},     // the short hand holds one card
      {"A53", "J42", 3, 2, 0, 0, 0, 0},   // the opponents hold the second card
  };
  for (const row& r : rows) {
    reset_psuit_stacks_for_test();
    std::string rest;
    for (char c : std::string("AKQJT98765432"))
      if (!std::strchr(r.n, c) && !std::strchr(r.s, c)) rest += c;
    std::string e = rest.substr(0, rest.size() / 2), w = rest.substr(rest.size() / 2);
    hold(HEARTS, r.n, e.c_str(), r.s, w.c_str());
    estimate_state& st = get_estimate_state();
    st.lead_estimate[NORTH] = r.est_n;
    st.lead_estimate[SOUTH] = r.est_s;
    st.can_draw[0] = r.draw;
    st.trump_len[NORTH] = r.trumps_n;
    st.trump_len[SOUTH] = r.trumps_s;
    uint8_t flags[2] = {};
    mark_winning_seat(flags, HEARTS);
    EXPECT_EQ(flags[0], r.flags) << r.n << " " << r.s << " " << r.est_n << r.est_s;
    EXPECT_EQ(flags[1], 0);
  }
}

TEST_F(Estimate, RequestsOfTheDealAnalysis) {
  nine_top_spades();
  scen_request requests[4] = {}, first[4] = {};
  dcl_tops_request q{};
  q.requests = requests;
  q.first = first;
  q.seat = SOUTH;
  q.tricks = 9;
  q.check_tops = 1;
  q.limit = 8;
  EXPECT_EQ(old_dcl_tops(q) & 1, 1);  // nine tops, eight expected: unlikely
  EXPECT_EQ(q.rc, 1);
  EXPECT_EQ(q.tally, make_tally(9, 0));
  EXPECT_FALSE(q.estimating);
  const uint8_t* k = requests[SPADES].key;
  EXPECT_EQ(k[0], 0);      // the kind is set by the first scenario
  EXPECT_EQ(k[1], SOUTH);  // me
  EXPECT_EQ(k[2], 2);      // decisive: both sides cash
  EXPECT_EQ(k[3], 2);
  EXPECT_EQ(k[6 + EAST], 1);   // East counts nothing in spades
  EXPECT_EQ(k[6 + SOUTH], 0);  // the suit's longest hand
  EXPECT_EQ(0, std::memcmp(first[SPADES].key, k, REQUEST_KEY));
  q.limit = 9;
  q.played[SPADES] = 1;
  EXPECT_EQ(old_dcl_tops(q) & 1, 0);  // played suits are not counted
  q.played[SPADES] = 0;
  q.skip_estimate = 1;
  q.check_tops = 0;
  q.rc = 0;
  EXPECT_EQ(old_dcl_tops(q), 0);
  EXPECT_EQ(requests[SPADES].key[2], 1);  // not decisive: plain leads
}

// A sure answer of the estimate must never give the side on lead more
// tricks than it takes against best defence.

TEST_F(Estimate, SureAnswersNeverOverstateTheSideOnLead) {
  set_declarer(SOUTH);
  set_contract_level(2);
  std::mt19937 rng(2024);
  int sure = 0;
  for (int round = 0; round < 1500; ++round) {
    int r = 1 + static_cast<int>(rng() % 5);
    int strain = static_cast<int>(rng() % 5);
    int leader = static_cast<int>(rng() % 4);
    // Deal from a narrow pack (few ranks per suit) so that winners and
    // ruffs are common.
    std::vector<int> pack;
    for (int suit = 0; suit < 4; ++suit)
      for (int rank = RANK_ACE; rank > RANK_ACE - 6; --rank) pack.push_back(make_card(rank, suit));
    std::shuffle(pack.begin(), pack.end(), rng);
    ending::deal d{};
    d.n = r;
    uint8_t rows[4][4][14] = {};
    for (int s = 0; s < 4; ++s)
      for (int k = 0; k < r; ++k) {
        int c = pack[s * r + k];
        d.hand[s][k] = c;
        rows[card_suit(c)][s][card_rank(c)] = 1;
        ++rows[card_suit(c)][s][13];
      }
    reset_psuit_stacks_for_test();
    for (int suit = 0; suit < 4; ++suit) {
      const uint8_t* h[4] = {rows[suit][0], rows[suit][1], rows[suit][2], rows[suit][3]};
      push_psuit(psuit_from_hands(suit, h, nullptr, false));
    }
    set_contract_strain(strain);
    trick_tally t = 0;
    trump_tricks(leader, r, &t);
    int rc = via_tt(leader, r, 0, &t) & 0xFF;
    int side = side_of(leader);
    ASSERT_LE(tally_tricks(t, 0) + tally_tricks(t, 1), r);
    if (rc == 1) {
      ++sure;
      std::unordered_map<uint64_t, int> memo;
      int best = ending::side_best(d, leader, strain, memo);
      ASSERT_LE(tally_tricks(t, side), best) << "round " << round << " strain " << strain << " leader " << leader;
      ASSERT_EQ(tally_tricks(t, 0) + tally_tricks(t, 1), r);
    }
    for (int suit = 0; suit < 4; ++suit) release_psuit(pop_psuit(suit));
  }
  EXPECT_GT(sure, 100);  // the sure cases are exercised, not skipped
}

}  // namespace
