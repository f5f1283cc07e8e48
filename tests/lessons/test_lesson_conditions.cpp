// Conditions decided at run time: the auction, the contract, the quiz
// answers, the step order and chains of alternatives.
#include <string>

#include "core/auction.h"
#include "core/gamestate.h"
#include "core/types.h"
#include "lessons/lesson_conditions.h"
#include "lessons/lesson_quiz_state.h"
#include "lessons/lesson_settings.h"
#include "tests/support/engine_fixture.h"

namespace {

constexpr int code(int level, int strain) { return level * 16 + strain; }

class LessonConditions : public EngineTest {
 protected:
  static lesson_cond cond(int kind, int value = 0) {
    lesson_cond c{};
    c.kind = kind;
    c.operand.value = value;
    return c;
  }
  bool eval(int kind, int value = 0) {
    const lesson_cond c = cond(kind, value);
    return eval_if(&c);
  }
};

TEST_F(LessonConditions, NullAndUnknownConditionsAreFalse) {
  EXPECT_FALSE(eval_if(nullptr));
  EXPECT_FALSE(eval(99));
  EXPECT_TRUE(sink.monitor_has("lesson: unexpected ifcond\n"));
}

// Kind 3 and 4: whether South made the call.
TEST_F(LessonConditions, CallsOfSouth) {
  set_dealer(NORTH);
  reset_auction();
  EXPECT_FALSE(eval(3, code(2, HEARTS)));  // no call at all
  EXPECT_TRUE(eval(4, code(2, HEARTS)));
  ASSERT_TRUE(make_call(1, CLUBS, 0));   // N
  ASSERT_TRUE(make_call(2, HEARTS, 0));  // E
  EXPECT_FALSE(eval(3, code(2, HEARTS)));  // East's call does not count
  ASSERT_TRUE(make_call(2, SPADES, 0));  // S
  ASSERT_TRUE(make_call(0, CALL_PASS, 0));
  ASSERT_TRUE(make_call(3, HEARTS, 0));
  EXPECT_TRUE(eval(3, code(2, SPADES)));
  EXPECT_FALSE(eval(4, code(2, SPADES)));
}

TEST_F(LessonConditions, ContractDeclarerQuizAnswersAndOrder) {
  set_declarer(EAST);
  set_contract_level(4);
  set_contract_strain(SPADES);
  quiz_state& q = get_quiz_state();
  q.last_ok_call = code(1, NOTRUMP);
  q.last_ok_card = 12;
  q.play_quiz_failed = true;
  struct row {
    int kind, value;
    bool expected;
  } rows[] = {
      {9, 67, true},    {9, 66, false},  {10, EAST, true},      {10, WEST, false},
      {1, 20, true},    {2, 20, false},  {2, code(1, CLUBS), true}, {11, 12, true},
      {11, 13, false},  {20, 0, true},   {21, 0, false},        {24, 0, false},
      {25, 0, true},    {30, 1, true},   {31, 1, false},        {40, 2, false},
      {41, 2, true},
  };
  for (const row& r : rows) EXPECT_EQ(eval(r.kind, r.value), r.expected) << r.kind << " " << r.value;
  set_step_order(1);
  EXPECT_TRUE(eval(24));
  // The step reset's fresh quiz state answers no call and no card.
  q = quiz_state{};
  EXPECT_FALSE(eval(1, code(1, NOTRUMP)));
  EXPECT_TRUE(eval(2, code(1, NOTRUMP)));
}

TEST_F(LessonConditions, ChainHoldsWhenOneAlternativeHoldsWhole) {
  lesson_cond no = cond(24), yes = cond(30, 1), yes2 = cond(25);
  cond_node second_b{&yes2, nullptr}, second_a{&yes, &second_b}, first_a{&no, nullptr};
  cond_alternative second{&second_a, nullptr}, first{&first_a, &second};
  EXPECT_TRUE(eval_cond_chain(&first));
  EXPECT_FALSE(eval_cond_chain(nullptr));
  second_b.condition = &no;  // one false condition spoils its alternative
  EXPECT_FALSE(eval_cond_chain(&first));
  cond_alternative empty{nullptr, nullptr};
  EXPECT_TRUE(eval_cond_chain(&empty));
}

}  // namespace
