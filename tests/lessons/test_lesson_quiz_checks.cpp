// Bid quizzes through the headless lesson windows: the check of the user's
// call, the step's score, the wrong-answer feedback, hints and the
// solution.
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/gamestate.h"
#include "core/types.h"
#include "lessons/lesson_quiz_checks.h"
#include "lessons/lesson_quiz_state.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_shell.h"
#include "lessons/lesson_step_run.h"
#include "tests/lessons/lesson_run_fixture.h"

namespace {

constexpr int C_2H = 2 * 16 + HEARTS, C_3H = 3 * 16 + HEARTS, C_2S = 2 * 16 + SPADES;

class BidQuiz : public LessonRunTest {
 protected:
  // North opens 1H, East passes, and the quiz asks South; the auction ends
  // after it.
  void quiz(const std::string& cases) {
    start(std::string("Deal new\nDealer N\n") + FOUR_HANDS + "Bids new\nBids 1H P\nTEXT \"Your bid?\"\nQuiz\n" + cases +
          "\nQuizend\nBids add\nBids P 4H P P P\nTEXT \"done\"");
    ui.cont();
    ASSERT_TRUE(ui.bidding_box);
  }
  // Answers with the calls in turn; the check's results.
  std::vector<int> answer(const std::vector<int>& calls) {
    std::vector<int> results;
    for (int call : calls) results.push_back(check_train_bid(call, nullptr));
    return results;
  }
  const quiz_state& q() { return get_quiz_state(); }
};

TEST_F(BidQuiz, TheStepsScore) {
  const struct {
    const char* cases;
    std::vector<int> calls;
    int score;
    int valuations;
  } rows[] = {
      // Without valuations the score comes from the wrong answers:
      // p = ((1 + 1 - 1) x 100) / 2 = 50, score 50 + 25.
      {"case 2H <O 0\ncase any-bid <F 0", {C_3H, C_2H}, 75, 0},
      {"case 2H <O 0\ncase any-bid <F 0", {C_2H}, 100, 0},
      // Only the first answer to a quiz counts.
      {"case 2H <O 100\ncase 3H <F 50", {C_3H, C_2H}, 50, 100},
      {"case 2H <O 100\ncase 3H <F 50", {C_2H}, 100, 100},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.cases);
    quiz(r.cases);
    const std::vector<int> results = answer(r.calls);
    EXPECT_EQ(results.back(), 0);
    EXPECT_EQ(q().score_sum, r.score);
    EXPECT_EQ(q().valuation_sum, r.valuations);
    EXPECT_EQ(q().failures, static_cast<int>(r.calls.size()) - 1);
  }
}

TEST_F(BidQuiz, TheCommentOfAnAnswerAfterAWrongOne) {
  quiz("case 2H <O 100\ncase 3H <F 50");
  ui.bid_comments.clear();
  answer({C_3H, C_2H});
  ASSERT_EQ(ui.bid_comments.size(), 2u);
  EXPECT_EQ(ui.bid_comments[1], "= 100     S: 50 / 100");
}

TEST_F(BidQuiz, AHintBetweenAnswersLeavesTheQuizWhereItWas) {
  quiz("case 2H <O 100\nTEXT \"right\"\ncase any-bid <F 0\nTEXT \"wrong\"\nhint\nTEXT \"think\"");
  EXPECT_EQ(answer({C_3H}), (std::vector<int>{1}));
  EXPECT_EQ(ui.last_text(), "wrong");
  EXPECT_TRUE(show_train_bid_hint());
  EXPECT_EQ(ui.last_text(), "think");
  int valuation = -1;
  EXPECT_EQ(check_train_bid(C_2H, &valuation), 0);
  EXPECT_EQ(valuation, 100);
  EXPECT_EQ(q().valuation_sum, 100);
  EXPECT_EQ(get_act_recurs_level(), 0);
  EXPECT_EQ(get_act_play().item->kind, IK_BQUIZ);
}

TEST_F(BidQuiz, TheAcceptedCallRunsItsTextAndTheAuctionGoesOn) {
  quiz("case 2H <O 100\nTEXT \"right\"");
  ASSERT_TRUE(ui.call(C_2H));
  EXPECT_EQ(ui.last_text(), "right");
  ui.pump();
  ui.fire_timer();
  EXPECT_EQ(get_last_call_index(), 7);
  EXPECT_EQ(get_call(4), 4 * 16 + HEARTS);
  EXPECT_EQ(get_gstat(), 4);
  EXPECT_EQ(ui.last_text(), "done");
}

TEST_F(BidQuiz, WrongCallsTakeTheNumberedBlocksInTurn) {
  set_nr_wrongb_expr(2);
  write("L-SUM.BBE", "$WRONG1 \"%s? %d%n\"\n$WRONG2 \"Not %s.\"\n");
  quiz("case 2H <O 100");
  ui.texts.clear();
  answer({C_3H, C_2S, C_3H});
  EXPECT_EQ(ui.texts, (std::vector<std::string>{"3 \\sH ? %d%n", "Not 2 \\sS .", "3 \\sH ? %d%n"}));
}

TEST_F(BidQuiz, WithoutAPendingQuizEveryCallIsRefused) {
  start(std::string("Deal new\nDealer N\n") + FOUR_HANDS + "Bids new\nBids 1H P\nTEXT \"Your bid?\"");
  ui.cont();
  EXPECT_EQ(check_train_bid(C_2H, nullptr), 1);
  EXPECT_EQ(ui.last_text(), "Please try another bid.");
}

TEST_F(BidQuiz, TheSolutionCountsAsAFailure) {
  quiz("case 2H <O 100\ncase any-bid <F 0\nhint");
  EXPECT_FALSE(can_show_quiz_solution());
  answer({C_3H});
  EXPECT_TRUE(can_show_quiz_solution());
  EXPECT_EQ(get_train_ok_bid(), C_2H);
  EXPECT_EQ(q().failures, 2);
  // A hint case without items gives the no-hint feedback.
  EXPECT_FALSE(show_train_bid_hint());
  EXPECT_EQ(ui.last_text(), "No hint available!");
}

// A bid quiz that ends the step is counted with its answer, not when it
// opens; a step left with the quiz open counts as not answered.
TEST_F(BidQuiz, AQuizThatEndsTheStepCountsWithItsAnswer) {
  const std::string quiz_step = std::string("Deal new\nDealer N\n") + FOUR_HANDS +
                                "Bids new\nBids 1H P\nTEXT \"Your bid?\"\nQuiz\ncase 2H <O 0\ncase any-bid <F 0\nQuizend\n";
  read("section [A] 1 = A\nstep 1 /Q\n" + quiz_step + "step 2\nTEXT \"next step\"\n");
  ASSERT_EQ(errors(), "");
  lesson_step* s1 = step1();
  ui.start_step(s1);
  ui.cont();
  ASSERT_TRUE(ui.bidding_box);
  EXPECT_EQ(s1->visit_state, 0);
  answer({C_3H, C_2S});
  EXPECT_EQ(s1->visit_state, 0);
  EXPECT_EQ(answer({C_2H}).back(), 0);
  EXPECT_EQ(s1->visit_state, 1);
  EXPECT_EQ(s1->scores[0], 50);  // p = ((1 + 1 - 2) x 100) / 2 = 0
  EXPECT_EQ(s1->statuses[0], 1);

  // The next step, then the quiz again, left for the next step without an
  // answer.
  ui.start_step(step(section(0), 1));
  ui.start_step(s1);
  ui.cont();
  ASSERT_TRUE(ui.bidding_box);
  EXPECT_EQ(s1->visit_state, 1);
  ui.start_step(step(section(0), 1));
  EXPECT_EQ(s1->visit_state, 2);
  EXPECT_EQ(s1->scores[0], 0);
  EXPECT_EQ(s1->statuses[0], 1);
  EXPECT_EQ(s1->scores[1], 50);
}

}  // namespace
