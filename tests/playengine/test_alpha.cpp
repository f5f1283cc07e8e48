// The exact end-play search against a plain minimax, its equivalent cards
// and its failure.
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "core/auction.h"
#include "playengine/engine.h"
#include "tests/playengine/ending_solver.h"
#include "tests/playengine/suit_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

// The tests push one position per suit onto the suit stacks, do_init_alpha lays out the four hands
// from them, and alpha_trick returns the tricks of both sides as a tally. Small spade endings pin
// the finesse, the equivalence of touching cards and the fatal exit, then 2000 seeded endings are
// solved a second time by the minimax. The stacks, the position table and the filled flag are
// shared engine state, so positions are popped and released before the table is purged.
class Alpha : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    start_psuit_table(1);
    reset_psuit_stacks_for_test();
    set_trick_rm_alpha(5, false);
  }
  void TearDown() override {
    set_alpha_hands_filled(false);
    // The loop goes by stack depth, so it copes with whatever a test left pushed, nothing
    // included.
    for (int suit = 0; suit < 4; ++suit)
      while (psuit_stack_depth(suit) > 0) release_psuit(pop_psuit(suit));
    purge_psuits_when_due();  // no position left referenced (else exit 17)
    EngineTest::TearDown();
  }
  // Spades only: the four holdings, North to West.
  static void spades(const char* n, const char* e, const char* s, const char* w) {
    suit_holdings none("", "", "", ""), h(n, e, s, w);
    // The side suits get positions with four voids, so each suit has an entry on its stack even
    // though only spades are held.
    for (int suit = CLUBS; suit < SPADES; ++suit) push_psuit(psuit_from_hands(suit, none.rows, nullptr, false));
    push_psuit(psuit_from_hands(SPADES, h.rows, nullptr, false));
  }
  // The search as the trick search enters it.
  static trick_tally search(int leader, int cards) {
    start_tm_select(cards);
    do_init_alpha(cards);
    set_alpha_hands_filled(true);
    trick_tally t = alpha_trick(leader, cards, 0, nullptr);
    set_alpha_hands_filled(false);
    return t;
  }
};

TEST_F(Alpha, TheFinesseAgainstEachPlaceOfTheKing) {
  set_contract_strain(NOTRUMP);
  // South leads the two: if West plays the knave, North's queen wins and the ace follows; if West
  // plays the king, the ace takes it and the queen is high.
  spades("AQ", "54", "32", "KJ");
  EXPECT_EQ(search(SOUTH, 2), make_tally(2, 0));
  // The first layout has to go before the next is pushed, or its four positions would stay
  // underneath on the stacks.
  for (int suit = 3; suit >= 0; --suit) release_psuit(pop_psuit(suit));
  // With the king behind the ace-queen, East beats the queen or keeps the king until the ace is
  // gone, so each side gets one trick.
  spades("AQ", "K5", "32", "J4");
  EXPECT_EQ(search(SOUTH, 2), make_tally(1, 1));
}

TEST_F(Alpha, TouchingCardsShareOneEntryAndTheLastTrickIsSettled) {
  set_contract_strain(NOTRUMP);
  spades("QJ", "K2", "T9", "A3");
  do_init_alpha(2);
  const alpha_hands& h = get_alpha_hands();
  // North's block: the knave first, then the queen, equivalent to it.
  EXPECT_EQ(h.entry[NORTH][0].card, make_card(RANK_JACK, SPADES));
  EXPECT_EQ(h.entry[NORTH][1].card, make_card(RANK_QUEEN, SPADES));
  EXPECT_EQ(h.entry[NORTH][1].equivalent, make_card(RANK_JACK, SPADES));
  EXPECT_EQ(h.entry[EAST][1].equivalent, NO_CARD);  // the queen and knave lie between
  EXPECT_EQ(h.entry[EAST][0].low, 1);               // the two: the lower half
  EXPECT_EQ(h.entry[WEST][1].low, 0);               // the ace
  uint32_t before = search_work;
  trick_tally last = alpha_trick(NORTH, 1, 0, nullptr);  // one trick: the lowest cards
  EXPECT_EQ(last, make_tally(1, 0));                     // the knave beats two, nine and three
  EXPECT_EQ(search_work - before, 1u);
}

TEST_F(Alpha, ASeatWithoutACardIsFatal) {
  set_contract_strain(NOTRUMP);
  spades("A", "K", "Q", "");
  do_init_alpha(1);
  EXPECT_FATAL_EXIT(alpha_trick(NORTH, 2, 0, nullptr), 18);
  EXPECT_TRUE(sink.monitor_has("alpha choice inconsistency W, fatal\n")) << sink.monitor_text;
}

TEST_F(Alpha, EqualsAPlainMinimaxOnSeededEndings) {
  set_declarer(SOUTH);
  set_contract_level(1);
  set_trick_rm_alpha(5, false);
  std::mt19937 rng(8128);
  for (int round = 0; round < 2000; ++round) {
    init_psuit_tab();
    reset_psuit_stacks_for_test();
    int n = 1 + static_cast<int>(rng() % 5);
    // Strain and leader run through all 20 pairs in 20 rounds, 100 times each in all: round 7 has
    // strain 2 and leader 1.
    int strain = round % 5, leader = (round / 5) % 4;
    std::vector<int> pack(52);
    for (int c = 0; c < 52; ++c) pack[c] = c;
    std::shuffle(pack.begin(), pack.end(), rng);
    ending::deal d{};
    d.n = n;
    uint8_t rows[4][4][14] = {};
    for (int s = 0; s < 4; ++s)
      for (int k = 0; k < n; ++k) {
        // Seat s takes n cards in a row from the shuffled pack, with n = 3 seat 2 gets places 6 to
        // 8, so no card is dealt twice.
        int c = pack[s * n + k];
        d.hand[s][k] = c;
        rows[card_suit(c)][s][card_rank(c)] = 1;
        ++rows[card_suit(c)][s][13];
      }
    for (int suit = 0; suit < 4; ++suit) {
      const uint8_t* h[4] = {rows[suit][0], rows[suit][1], rows[suit][2], rows[suit][3]};
      push_psuit(psuit_from_hands(suit, h, nullptr, false));
    }
    set_contract_strain(strain);
    start_tm_select(n);
    do_init_alpha(n);
    // The search works on the shared hands; this copy shows afterwards that it put back every
    // byte.
    alpha_hands before = get_alpha_hands();
    set_alpha_hands_filled(true);
    trick_tally t = alpha_trick(leader, n, 0, nullptr);
    set_alpha_hands_filled(false);
    // The memo must be new each round, because its key holds the leader and the cards left but not
    // the strain.
    std::unordered_map<uint64_t, int> memo;
    int best = ending::side_best(d, leader, strain, memo);
    ASSERT_EQ(tally_tricks(t, side_of(leader)), best) << "round " << round;
    ASSERT_EQ(tally_tricks(t, 0) + tally_tricks(t, 1), n) << "round " << round;
    ASSERT_EQ(std::memcmp(&before, &get_alpha_hands(), sizeof before), 0) << "round " << round;
    for (int suit = 3; suit >= 0; --suit) release_psuit(pop_psuit(suit));
    purge_psuits_when_due();
    ASSERT_EQ(psuit_used_count(), 0);
  }
  EXPECT_EQ(tm_top(), 0);
}

}  // namespace
