// The trick simulation: candidates from the pairs of the ranked actions,
// and whole positions played out under the budget.
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "core/auction.h"
#include "playengine/engine.h"
#include "tests/playengine/suit_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

// Checks how ranked actions become the candidates of a simulated trick, then plays whole positions
// through simul. A played test pushes one position per suit, sets the budget, calls
// start_tm_select and then simul, and reads the tally. The position stacks, the actions and the
// budget are global, so the fixture resets the stacks and actions before a test and demands
// afterwards that no position is still in use.
class Simul : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    reset_playparams_for_test();
    start_psuit_table(1);
    reset_psuit_stacks_for_test();
    reset_scheme_tab_for_test();
    set_scen_choice_counts(1, 1, 0);
    set_trick_rm_alpha(4, false);
    clear_sim_actions();
  }
  // Empties the four stacks itself, so a test may leave its pushed positions there. The count is
  // read only after the purge, and anything above zero means a position was taken and not given
  // back.
  void TearDown() override {
    for (int suit = 0; suit < 4; ++suit)
      while (psuit_stack_depth(suit) > 0) release_psuit(pop_psuit(suit));
    purge_psuits_when_due();
    EXPECT_EQ(psuit_used_count(), 0);
    EngineTest::TearDown();
  }
  // Writes kinds and values straight into two neighbouring actions, without rules or ranking, so
  // expand_candidates sees exactly these numbers.
  static void pair_of(int first, int kind_a, int value_a, int kind_b, int value_b) {
    sim_actions[first].kind = static_cast<uint8_t>(kind_a);
    sim_actions[first].value = value_a;
    sim_actions[first + 1].kind = static_cast<uint8_t>(kind_b);
    sim_actions[first + 1].value = value_b;
  }
};

TEST_F(Simul, PairsTakeTwoPlacesTheHigherValueFirst) {
  struct row {
    int list[4];
    int expected[4];
    int count;
  } rows[] = {
      {{0, -1, -1, -1}, {0, -1, -1, -1}, 1},   // one action, no follow-up
      {{4, -1, -1, -1}, {5, 4, -1, -1}, 2},    // the follow-up scores higher: played first
      {{8, -1, -1, -1}, {8, 9, -1, -1}, 2},    // a tie keeps the listed action first
      {{0, 4, 8, -1}, {0, 5, 4, -1}, 3},       // a pair moves the later entries down, to the last place
      {{0, 12, 4, 8}, {0, 12, 5, 4}, 4},       // the last entry falls off
      {{0, 12, 2, 4}, {0, 12, 2, -1}, 3},      // a pair in the last place is dropped
  };
  // Row {0, 4, 8, -1} in steps: 0 has no follow-up and takes one place; 4 scores 10 against 20 for
  // 5, so 5 and 4 take the next two; 8 is pushed to the last place, where its pair has no room,
  // which leaves three.
  for (const row& r : rows) {
    clear_sim_actions();
    pair_of(0, ACT_DIR, 10, ACT_NON, 0);
    pair_of(4, ACT_DIR, 10, ACT_FIL, 20);
    pair_of(8, ACT_DIR, 10, ACT_FIL, 10);
    pair_of(12, ACT_DIR, 5, ACT_NON, 0);
    pair_of(2, ACT_DIR, 5, ACT_NON, 0);
    int out[4];
    EXPECT_EQ(expand_candidates(r.list, out), r.count) << r.list[0] << r.list[1] << r.list[2] << r.list[3];
    for (int k = 0; k < 4; ++k) EXPECT_EQ(out[k], r.expected[k]) << "place " << k << " of " << r.list[1];
  }
}

TEST_F(Simul, OneActionWithoutFollowUpPlaysOneCandidate) {
  set_contract_strain(NOTRUMP);
  set_declarer(SOUTH);
  set_contract_level(1);
  suit_holdings s("A", "2", "3", "4"), none("", "", "", "");
  // Void suits are pushed as well, so that each of the four stacks has a position for simul to
  // work on.
  push_psuit(psuit_from_hands(CLUBS, none.rows, nullptr, false));
  push_psuit(psuit_from_hands(DIAMONDS, none.rows, nullptr, false));
  push_psuit(psuit_from_hands(HEARTS, none.rows, nullptr, false));
  push_psuit(psuit_from_hands(SPADES, s.rows, nullptr, false));
  set_sim_budget(10, 12, true);
  start_tm_select(1);
  trick_tally result = 0;
  // Twelve tricks are already shared 6-6. The result counts only the trick played here, won by
  // North's ace, hence 1-0 and not 7-6.
  simul(NORTH, 1, make_tally(6, 6), &result);
  EXPECT_EQ(last_simul_played(), 1);
  EXPECT_EQ(result, make_tally(1, 0));
  EXPECT_EQ(get_sim_budget().d, 0);
  EXPECT_EQ(get_sim_budget().curr, -1);
}

TEST_F(Simul, AFullLevelStackTakesNoMoreAlternatives) {
  set_contract_strain(NOTRUMP);
  set_declarer(SOUTH);
  set_contract_level(1);
  suit_holdings spades("AK", "Q2", "J3", "T4"), hearts("AK", "Q2", "J3", "T4");
  suit_holdings none("", "", "", "");
  push_psuit(psuit_from_hands(CLUBS, none.rows, nullptr, false));
  push_psuit(psuit_from_hands(DIAMONDS, none.rows, nullptr, false));
  push_psuit(psuit_from_hands(HEARTS, hearts.rows, nullptr, false));
  push_psuit(psuit_from_hands(SPADES, spades.rows, nullptr, false));
  struct row {
    int free, most;  // free records; most candidates played
  } rows[] = {{SIM_LEVELS, 4}, {1, 1}, {0, 1}};
  for (const row& r : rows) {
    set_sim_budget(40, 9, true);
    // Pretends that all but r.free of the level records are taken. With one or none free a single
    // candidate must still be played, so the position always gets a result.
    edit_sim_budget().d = SIM_LEVELS - r.free;
    start_tm_select(4);
    trick_tally result = 0;
    simul(NORTH, 4, make_tally(0, 0), &result);
    EXPECT_GE(last_simul_played(), 1) << r.free;
    EXPECT_LE(last_simul_played(), r.most) << r.free;
    // The depth must return to the value it had on entry, which is not zero here.
    EXPECT_EQ(get_sim_budget().d, SIM_LEVELS - r.free);
    EXPECT_EQ(tally_tricks(result, 0) + tally_tricks(result, 1), 4);
  }
}

// Seeded positions of six to nine tricks with every hand known: each plays
// out under its budget, the tally covers every trick, and every position
// and level is given back.
TEST_F(Simul, SeededPositionsPlayOutAndGiveEverythingBack) {
  // The fixed seed repeats the same positions on every run with one standard library; std::shuffle
  // may order them differently in another.
  std::mt19937 rng(1917);
  int several = 0;
  for (int d = 0; d < 1000; ++d) {
    // SetUp runs once for all thousand positions, so the tables are reset here for each of them.
    init_psuit_tab();
    reset_psuit_stacks_for_test();
    reset_scheme_tab_for_test();
    int tricks = 6 + static_cast<int>(rng() % 4);
    std::vector<int> pack(52);
    for (int c = 0; c < 52; ++c) pack[c] = c;
    std::shuffle(pack.begin(), pack.end(), rng);
    // Indexed by suit, seat and rank, with the number of cards held in place 13. It must start at
    // zero for each deal because the counts are added up.
    uint8_t h[4][4][14] = {};
    for (int seat = 0; seat < 4; ++seat)
      for (int k = 0; k < tricks; ++k) {
        // Each seat draws from its own 13 cards of the shuffled pack, so no card is dealt twice.
        // With 7 tricks East takes places 13 to 19, and the rest of the pack stays out of play.
        int c = pack[seat * 13 + k];
        h[card_suit(c)][seat][card_rank(c)] = 1;
        ++h[card_suit(c)][seat][13];
      }
    int strain = static_cast<int>(rng() % 5);
    int declarer = static_cast<int>(rng() % 4);
    set_contract_strain(strain);
    set_declarer(declarer);
    set_contract_level(1 + static_cast<int>(rng() % 7));
    cur_play.declarer = declarer;
    for (int suit = 0; suit < 4; ++suit) {
      const uint8_t* rows[4] = {h[suit][0], h[suit][1], h[suit][2], h[suit][3]};
      push_psuit(psuit_from_hands(suit, rows, nullptr, false));
    }
    set_sim_budget(static_cast<int>(rng() % 30), 13 - tricks, rng() % 2 == 0);
    int leader = static_cast<int>(rng() % 4);
    trick_tally result = 0;
    start_tm_select(tricks);
    simul(leader, tricks, make_tally(0, 0), &result);
    // A fatal failure inside a called function does not end this test by itself, so the loop stops
    // here.
    if (HasFatalFailure()) return;
    ASSERT_EQ(tally_tricks(result, 0) + tally_tricks(result, 1), tricks) << "position " << d;
    ASSERT_EQ(get_sim_budget().d, 0);
    ASSERT_EQ(get_sim_budget().curr, -1);
    several += last_simul_played() > 1;
    // One position per suit was pushed, so one is popped; any extra one left by simul shows up in
    // the count below.
    for (int suit = 3; suit >= 0; --suit) release_psuit(pop_psuit(suit));
    purge_psuits_when_due();
    ASSERT_EQ(psuit_used_count(), 0) << "position " << d;
  }
  EXPECT_GT(several, 0);  // alternatives were played, not only first candidates
}

}  // namespace
