// Trick estimation without search: trump views and ruff limits.
#include "core/auction.h"
#include "core/memory.h"
#include "playengine/engine.h"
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

}  // namespace
