// Card and choice quizzes through the headless lesson windows.
#include <string>
#include <vector>

#include "core/cards.h"
#include "core/dealflow.h"
#include "core/gamestate.h"
#include "core/tricks.h"
#include "core/types.h"
#include "lessons/lesson_conditions.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_quiz_checks.h"
#include "lessons/lesson_quiz_state.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_shell.h"
#include "lessons/lesson_step_run.h"
#include "tests/lessons/lesson_run_fixture.h"
#include "tests/support/deal_driver.h"

namespace {

const char* const CARD_QUIZ_HANDS =
    "Cards N S:73 H:T85 D:AT72 C:AQT4\n"
    "Cards E S:AKJ96 H:A73 D:Q4 C:K73\n"
    "Cards S S:52 H:KQJ4 D:9863 C:852\n"
    "Cards W S:QT84 H:962 D:KJ5 C:J96\n";

const int HK = make_card(11, HEARTS), S2 = make_card(0, SPADES);

class CardQuiz : public LessonRunTest {
 protected:
  // East declares 4S and South is on lead; the quiz is registered.
  void quiz(const std::string& cases) {
    start(std::string("Deal new\nDealer E\n") + CARD_QUIZ_HANDS + "SET Contract 4S E\nTEXT \"Your lead?\"\nCard-Quiz\n" +
          cases + "\nQuizend\nTEXT \"after\"");
    ui.cont();
    ASSERT_EQ(ui.last_text(), "Your lead?");
    ui.cont();
    ASSERT_EQ(get_act_play().item->kind, IK_PQUIZ);
    end_bidding('Y');
  }
};

TEST_F(CardQuiz, TheLeadQuizChecksTheUsersCard) {
  quiz("case HK <O 100\nTEXT \"good\"\ncase any-card <F 0\nTEXT \"no\"");
  EXPECT_EQ(check_train_card(S2, nullptr, nullptr), 0);  // no quiz active yet
  ASSERT_TRUE(have_play_quiz("BP"));
  EXPECT_EQ(check_train_card(S2, nullptr, nullptr), 1);
  EXPECT_EQ(ui.last_text(), "no");
  lesson_cond failed{20, {0}};
  EXPECT_TRUE(eval_if(&failed));

  bool played = true;
  int delay = -1;
  EXPECT_EQ(check_train_card(HK, &played, &delay), 0);
  EXPECT_FALSE(played);  // with valuations the play window plays it
  EXPECT_FALSE(have_active_pquiz());
  EXPECT_FALSE(eval_if(&failed));
  EXPECT_EQ(get_quiz_state().last_ok_card, HK);
  EXPECT_EQ(get_quiz_state().score_sum, 0);
}

TEST_F(CardQuiz, AQuizWithoutConditionAppliesToTheOpeningLeadOnly) {
  quiz("case HK <O 100\ncase any-card <F 0");
  EXPECT_TRUE(have_play_quiz("BP"));
  ASSERT_TRUE(driver_play(S2));
  EXPECT_FALSE(have_play_quiz("BP"));
}

TEST_F(CardQuiz, TheSolutionAndAWrongCardsFeedback) {
  set_explain_mode(3, 'U');
  quiz("case HK <O 100\ncase any-card <F 0");
  ASSERT_TRUE(have_play_quiz("BP"));
  ui.sounds.clear();
  EXPECT_EQ(check_train_card(S2, nullptr, nullptr), 1);
  EXPECT_EQ(ui.last_text(), "Sorry, the choice \\sS 2 has no comments\n- please choose a different card!");
  EXPECT_EQ(ui.sounds, (std::vector<std::string>{".\\TEMP\\GENERAL.E\\WRONGC.WAV"}));
  EXPECT_EQ(get_train_ok_card(), HK);
  EXPECT_EQ(get_quiz_state().failures, 2);
}

// The card quiz of a lead through the game flow: the play opens with the
// next-card command, the user's lead is checked, West's prepared card
// follows and the lesson claims the rest.
TEST_F(CardQuiz, TheLeadAndTheLessonsClaimThroughTheGameFlow) {
  start(std::string("Deal new\nDealer E\n") + CARD_QUIZ_HANDS +
        "SET Contract 4S E\nTEXT \"Your lead?\"\nCard-Quiz\ncase HK <O 100\ncase any-card <F 0\nQuizend\n"
        "goal -1\nprep-play HK > H2\nSET AUTOCLAIM 1 1 10");
  ui.cont();
  ui.cont();
  ASSERT_EQ(get_act_play().item->kind, IK_PQUIZ);
  ui.send_command(CM_PLAYCARD, false);
  EXPECT_EQ(get_gstat(), 5);
  EXPECT_EQ(get_current_player(), SOUTH);
  ASSERT_TRUE(ui.card_asked);
  EXPECT_FALSE(ui.card(S2));
  ASSERT_TRUE(ui.card(HK));
  ui.pump();
  EXPECT_EQ(get_gstat(), 8);
  EXPECT_EQ(get_declarer_tricks(), 10);
  const lesson_step* s = step1();
  EXPECT_EQ(s->visit_state, 1);
  EXPECT_EQ(s->scores[0], 0);  // the wrong lead counted first
}

// The hint command without a hint: the feedback with its general sound in
// a Play step when sounds are on, the text alone in a Quiz step or in
// explain mode 2.
TEST_F(CardQuiz, AHintRequestWithoutAHint) {
  const struct {
    int mode;
    bool quiz_step;
    std::vector<std::string> sounds;
  } rows[] = {
      {3, false, {".\\TEMP\\GENERAL.E\\NOHINT.WAV"}},
      {3, true, {}},
      {2, false, {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.mode) + (r.quiz_step ? " quiz" : " play"));
    set_explain_mode(r.mode, 'U');
    quiz("case HK <O 100\ncase any-card <F 0");
    step1()->kind = r.quiz_step ? STEP_QUIZ : STEP_PLAY;
    ui.send_command(CM_PLAYCARD, false);
    ui.sounds.clear();
    EXPECT_FALSE(ui.hint());
    EXPECT_EQ(ui.last_text(), "No hint available!");
    EXPECT_EQ(ui.sounds, r.sounds);
  }
}

TEST_F(CardQuiz, TheSolutionMarksTheRightLead) {
  quiz("case HK <O 100\ncase any-card <F 0");
  ui.send_command(CM_PLAYCARD, false);
  EXPECT_EQ(ui.solution(), HK);
  EXPECT_EQ(get_quiz_state().failures, 1);
  EXPECT_TRUE(ui.card_asked);  // the user still plays it
}

class ChoiceQuiz : public LessonRunTest {};

TEST_F(ChoiceQuiz, AnOkAnswerAfterAWrongOneIsAcceptedWithoutItsText) {
  start("Choice-Quiz /CLEAR\nheading \"Which contract?\"\ncase 3NT <O 100\nTEXT \"yes\"\ncase 5C <F 0\nhint\n"
        "TEXT \"count\"\nQuizend\nTEXT \"after\"");
  ASSERT_TRUE(have_active_gquiz());
  EXPECT_EQ(ui.quizzes_opened, 1);
  EXPECT_EQ(check_train_choice("5C"), 1);
  EXPECT_EQ(ui.last_text(), "Sorry, the choice 5C has no comments\n- please choose something different!");
  EXPECT_TRUE(show_train_choice_quiz_hint());
  EXPECT_EQ(ui.last_text(), "count");
  EXPECT_EQ(check_train_choice("3NT"), 0);
  EXPECT_NE(ui.last_text(), "yes");
  EXPECT_FALSE(have_active_gquiz());
  EXPECT_EQ(check_train_choice("3NT"), 0);  // no quiz: nothing to refuse
}

TEST_F(ChoiceQuiz, AnEmbeddedQuizWithoutContinueAnswersThree) {
  start("Choice-Quiz /EMBEDDED\nheading \"Which contract?\"\ncase 3NT <O 100\ncase 5C <F 0\nQuizend");
  EXPECT_EQ(check_train_choice("5C"), 1);
  EXPECT_EQ(check_train_choice("3NT"), 3);
}

// A choice quiz that ends its step counts when it is answered, like a bid
// or card quiz: a right first answer solves the step, a wrong one counts,
// and leaving the step with the quiz open counts it as not answered.
TEST_F(ChoiceQuiz, TheAnswersCountForTheStep) {
  read("section [A] 1 = A\nstep 1 /Q\nChoice-Quiz\nheading \"Which contract?\"\ncase 3NT <O 0\ncase 5C <F 0\n"
       "Quizend\nstep 2\nTEXT \"next step\"\n");
  ASSERT_EQ(errors(), "");
  lesson_step* s1 = step1();
  const struct {
    std::vector<const char*> answers;  // empty: left with F2
    int score, status;
  } rows[] = {{{"3NT"}, 100, 4}, {{"5C", "3NT"}, 75, 1}, {{}, 0, 1}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.answers.size());
    s1->visit_state = 0;
    s1->scores[0] = s1->statuses[0] = 0;
    ui.start_step(s1);
    ASSERT_TRUE(have_active_gquiz());
    EXPECT_EQ(s1->visit_state, 0);  // not counted as it opens
    for (const char* a : r.answers) ui.choose(a);
    ui.start_step(step(section(0), 1));  // leaving after an answer counts nothing more
    EXPECT_EQ(s1->visit_state, 1);
    EXPECT_EQ(s1->scores[0], r.score);
    EXPECT_EQ(s1->statuses[0], r.status);
    EXPECT_EQ(is_step_solved(s1), r.score == 100);
  }
}

}  // namespace
