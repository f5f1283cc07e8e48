// The lesson at the end of the auction and of the play: the play part taken
// over in one pass, the result items and the after-play question.
#include <string>
#include <vector>

#include "core/config.h"
#include "core/gamestate.h"
#include "lessons/lesson_game_flow.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_quiz_state.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_quiz_checks.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_set_run.h"
#include "lessons/lesson_step_run.h"
#include "tests/lessons/lesson_run_fixture.h"

namespace {

// Runs short lessons through the lesson runner and checks what happens once the bidding or the
// play is over. Starting a lesson runs its items, a continue on the ui object moves it on, and
// that object collects the texts, dialogs and praise for comparison. Quiz scores, the current step
// and the game state are shared outside the tests, so a result depends on the calls made before
// it.
class GameFlow : public LessonRunTest {};

TEST_F(GameFlow, ThePostBiddingPassTakesThePlayItemsWithoutStopping) {
  start("TEXT \"bid\"\nprep-play HK > H2\ngoal -1\nSET AUTOCLAIM 1 1 10\nChoice-Quiz\nheading \"h\"\n"
        "case 3NT <O 100\nQuizend\nTEXT \"x\"");
  ASSERT_EQ(ui.last_text(), "bid");
  // One call works through all that follows the bidding text. The autoclaim setting takes effect,
  // the quiz is not left open and the text x is not shown.
  run_post_bid_steps();
  EXPECT_EQ(ui.texts, (std::vector<std::string>{"bid"}));
  EXPECT_TRUE(have_train_autoclaim());
  EXPECT_FALSE(have_active_gquiz());  // after a goal
  EXPECT_EQ(get_act_play().item, nullptr);
  EXPECT_NE(get_act_play().last_post_bid_item, nullptr);
}

// East makes 1S (exactly unless told); the goal item sets the defenders'
// goal.
class ResultQuery : public GameFlow {
 protected:
  // 1S needs 6 + 1 = 7 tricks, so the default gives a result of 0 and 8 tricks give +1.
  void play(const std::string& items, int declarer_tricks = 7) {
    start(std::string("Deal new\nDealer N\n") + FOUR_HANDS + "SET Contract 1S E\nload-play +" +
          std::to_string(declarer_tricks) + "\n" + items +
          "\nTEXT \"t\"");
    ui.cont();
    ASSERT_EQ(get_gstat(), 8);
  }
};

TEST_F(ResultQuery, TheFirstResultThatHoldsGivesTheDialogsText) {
  play("goal 0\nResult = 0\nTEXT \"exactly\"\nResult >= 0\nTEXT \"made\"");
  // Null pointers ask only whether there is a question. The dialog appears once the pointers are
  // passed.
  EXPECT_TRUE(is_repeat_query(nullptr, nullptr));
  EXPECT_TRUE(ui.more_tricks_texts.empty());
  bool repeat = true, solution = true;
  EXPECT_TRUE(is_repeat_query(&repeat, &solution));
  EXPECT_EQ(ui.more_tricks_texts, (std::vector<std::string>{"exactly"}));
  EXPECT_FALSE(repeat);
  EXPECT_FALSE(solution);
}

TEST_F(ResultQuery, NoResultItemHoldsAndNothingIsAsked) {
  play("goal 0\nResult > 0\nTEXT \"over\"");
  bool repeat = true;
  EXPECT_FALSE(is_repeat_query(&repeat, nullptr));
  EXPECT_TRUE(ui.more_tricks_texts.empty());
}

TEST_F(ResultQuery, AMissedGoalIsAskedAboutWhenMoreTricksAreQueried) {
  set_preference_flags2(get_preference_flags2() | PREF2_QUERY_MORE_TRICKS);
  play("goal 0", 8);  // an overtrick: the defenders missed their goal
  EXPECT_TRUE(is_repeat_query(nullptr, nullptr));
  EXPECT_TRUE(ui.more_tricks_texts.empty());
}

TEST_F(ResultQuery, TheSecondSuccessInARowIsPraised) {
  set_extra_praise(2);
  read(std::string("section [A] 1 = A\nstep 1\nTEXT \"solved\"\nstep 2\nDeal new\nDealer N\n") + FOUR_HANDS +
       "SET Contract 1S E\nload-play +7\ngoal 0\nTEXT \"t\"\n");
  ASSERT_EQ(errors(), "");
  // Both steps are solved with full marks.
  set_current_step(step1(), false, false);
  get_quiz_state().score_sum = 100;
  // The first step is counted by hand. The second success comes from the run itself, so the count
  // is 2 only after both continues.
  count_step_visit(false);
  set_current_step(step(section(0), 1), false, false);
  get_quiz_state().score_sum = 100;
  ui.cont();
  ui.cont();
  ASSERT_EQ(get_consecutive_successes(), 2);
  bool repeat = false;
  is_repeat_query(&repeat, nullptr);
  EXPECT_EQ(ui.praised, (std::vector<int>{2}));
}

}  // namespace
