// The simulation's work budget and the ranking of its actions.
#include "playengine/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

// Checks how a level, a trick and sight of all hands turn into a work budget, and how summed rule
// values rank the simulation's actions. Budget, actions and rules are global state, so the fixture
// clears the actions and resets the parameters before each test. The ranking tests set an action's
// kind, add rules to it and call rank_actions, which fills in the sums and pair values.
class SimBudget : public EngineTest {
 protected:
  // The alpha limit goes back to 4 because a test raises it and the second budget depends on it.
  void SetUp() override {
    EngineTest::SetUp();
    reset_playparams_for_test();
    clear_sim_actions();
    set_trick_rm_alpha(4, false);
  }
};

TEST_F(SimBudget, BudgetsByLevelAndTrick) {
  struct row {
    int level, trick;
    bool sees;
    uint32_t budget;
  } rows[] = {
      {0, 0, false, 300},     {5, 0, false, 5000},     {12, 5, false, 14080}, {26, 3, false, 51840},
      {20, 0, false, 36000},  {20, 0, true, 108000},   {9, 2, false, 9000},   {10, 0, false, 12000},
      {18, 12, false, 18000},  // 30000 at 60 per cent
  };
  for (const row& r : rows) {
    set_sim_budget(r.level, r.trick, r.sees);
    EXPECT_EQ(get_sim_budget().budget, r.budget) << r.level << " " << r.trick;
    EXPECT_EQ(sim_budget_for(r.trick, r.sees), r.budget);
    EXPECT_EQ(get_sim_level(), r.level);
  }
}

TEST_F(SimBudget, TheShortFormAndTheSecondBudget) {
  set_sim_budget(26, 0, false);
  EXPECT_EQ(sim_budget_text(), "10+6 # 54000 (a 4)");
  // At limit 4 the second budget is twice the first, 2 x 54000; at 5 it is eight times, 432000.
  EXPECT_EQ(get_sim_budget().second, 108000u);
  EXPECT_EQ(get_sim_budget().curr, -1);
  set_trick_rm_alpha(5, false);
  set_sim_budget(26, 0, false);
  EXPECT_EQ(get_sim_budget().second, 432000u);
  // The exact search's tables hold five tricks: a limit of 6 is kept at 5.
  set_trick_rm_alpha(6, true);
  EXPECT_EQ(get_trick_rm_alpha(), 5);
  set_sim_budget(26, 0, false);
  EXPECT_EQ(get_sim_budget().second, 432000u);
}

TEST_F(SimBudget, AlternativesAllowedAtTopAndBottom) {
  set_sim_budget(40, 0, true);
  EXPECT_EQ(get_sim_budget().mbot, 10);
  EXPECT_EQ(get_sim_budget().m_top, 30);
  set_sim_budget(40, 0, false);
  EXPECT_EQ(get_sim_budget().mbot, 8);
  EXPECT_EQ(get_sim_budget().m_top, 24);
  set_sim_budget(7, 0, false);
  EXPECT_EQ(get_sim_budget().mbot, 0);
  EXPECT_EQ(get_sim_budget().m_top, 7);
}

TEST_F(SimBudget, RulesSumPastSixteenBitsAndATHirteenthIsRefused) {
  sim_actions[0].kind = ACT_DIR;
  // The sum, 33700, is above 32767 and would overflow a signed 16-bit value.
  for (int v : {4000, 14300, 14300, 1100}) add_sim_rule(0, 1, v);
  int list[8];
  rank_actions(list, true);
  EXPECT_EQ(sim_actions[0].value, 33700);
  for (int k = 4; k < 12; ++k) add_sim_rule(0, 1, 0);
  EXPECT_EQ(sim_rules[0].count, 12);
  // Twelve rules are already held, so this one is dropped; counting it would give 34200.
  add_sim_rule(0, 1, 500);
  EXPECT_EQ(sim_rules[0].count, 12);
  rank_actions(list, true);
  EXPECT_EQ(sim_actions[0].value, 33700);
}

TEST_F(SimBudget, ActionsAreRankedByTheWorseValueOfTheirPair) {
  // Spades k 0 and 1: 300 and 900; hearts k 0: 500 alone; clubs k 2 (IND): 100.
  sim_actions[12].kind = ACT_DIR;
  sim_actions[13].kind = ACT_FIL;
  add_sim_rule(12, 1, 300);
  add_sim_rule(13, 1, 900);
  sim_actions[8].kind = ACT_DIR;
  add_sim_rule(8, 1, 500);
  sim_actions[2].kind = ACT_IND;
  add_sim_rule(2, 1, 100);
  int list[8];
  // Lower values rank first, hearts at 500 before the spade pair at 900. The result is 4 although
  // two actions are listed; -1 marks the end.
  EXPECT_EQ(rank_actions(list, true), 4);
  EXPECT_EQ(list[0], 8);
  EXPECT_EQ(list[1], 12);
  EXPECT_EQ(list[2], -1);
  EXPECT_EQ(sim_actions[12].pair_value, 900);
  EXPECT_EQ(sim_actions[13].pair_value, 900);
  EXPECT_EQ(rank_actions(list, false), 8);
  EXPECT_EQ(list[0], 2);  // IND listed when all eight may be
  // Equal pair values keep the listed order (clubs before spades).
  sim_rules[12].count = 0;
  // With the counts emptied the next sums start afresh: 100 for each spade action, not 400 and
  // 1000.
  sim_rules[13].count = 0;
  add_sim_rule(12, 1, 100);
  add_sim_rule(13, 1, 100);
  rank_actions(list, false);
  EXPECT_EQ(list[0], 2);
  EXPECT_EQ(list[1], 12);
  EXPECT_EQ(list[2], 8);
}

}  // namespace
