// The choice quiz: its window's geometry and its text form.
#include "shell/general_quiz_plan.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "core/monitor.h"
#include "core/types.h"
#include "lessons/lesson_model.h"
#include "tests/support/engine_fixture.h"

namespace {

// A quiz built in memory: a question and cases of a class, a label and an
// optional explanation.
class quiz_fixture {
 public:
  // Position 255 leaves the place to the layout, which then works it out from the screen input.
  // Without a question the heading stays null, the case of a quiz that has answers alone.
  explicit quiz_fixture(const char* question) {
    quiz_.position = 255;
    if (question) {
      heading_.text = question;
      quiz_.heading = &heading_;
    }
  }
  // Appends one choice and returns the fixture so that calls chain. An explanation is wrapped as
  // the engine holds it: a text, an item pointing at the text, and a step pointing at the item,
  // which becomes the choice's nested step.
  quiz_fixture& add(uint16_t quiz_class, const char* label, const char* explanation = nullptr, bool nl = false) {
    gquiz_choice& c = choices_.emplace_back();
    c.quiz_class = quiz_class;
    c.label = label;
    c.nl = nl;
    if (explanation) {
      texts_.push_back({0, 0, explanation});
      items_.push_back({IK_TEXT, &texts_.back(), nullptr});
      lesson_step& s = steps_.emplace_back();
      s.items = &items_.back();
      c.nested = &s;
    }
    // Walks to the null link at the end of the list. For the first choice that link is quiz_.first
    // itself, so an empty list needs no case of its own.
    gquiz_choice** tail = &quiz_.first;
    while (*tail) tail = &(*tail)->next;
    *tail = &c;
    return *this;
  }
  gquiz_item& quiz() { return quiz_; }
  // Counts every added choice from 0, hints included: after a hint and three answers, choice(3) is
  // the last answer.
  const gquiz_choice* choice(size_t i) const { return &choices_[i]; }

 private:
  gquiz_item quiz_ = {};
  lesson_text heading_ = {};
  // Deques, because the list and the nested steps hold pointers to the elements, and adding at the
  // end of a deque leaves earlier elements where they are. A vector could move them.
  std::deque<gquiz_choice> choices_;
  std::deque<lesson_text> texts_;
  std::deque<lesson_item> items_;
  std::deque<lesson_step> steps_;
};

// The base screen that tests alter one field at a time. The table is 304 wide and 277 high, so a
// quiz window 188 high fits beside it without moving up.
gquiz_layout_input quiz_screen() {
  gquiz_layout_input in = {};
  in.char_width = 7, in.char_height = 16, in.screen_mode = 3, in.expl_position = 2, in.game_state = 1;
  in.declarer = SOUTH;
  in.window_rect[0] = 2, in.window_rect[1] = 2, in.window_rect[2] = 900, in.window_rect[3] = 700;
  in.table_rect[0] = 331, in.table_rect[1] = 177, in.table_rect[2] = 635, in.table_rect[3] = 454;
  in.frame_x = in.frame_y = 4;
  in.line_height = 19;
  in.button_height = 22;
  return in;
}

// The first answer is the right one and the rest are wrong. The label array holds twelve entries,
// so n must not exceed 12.
quiz_fixture answers(const char* question, int n, bool hint = false) {
  static const char* labels[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
  quiz_fixture f(question);
  if (hint) f.add(QC_HINT, "hint");
  for (int i = 0; i < n; ++i) f.add(i == 0 ? QC_OK : QC_WRONG, labels[i]);
  return f;
}

TEST(GeneralQuizLayout, FourAnswersInTwoColumnsBesideTheTable) {
  quiz_fixture f = answers("Which card?", 4, true);
  const gquiz_layout g = general_quiz_layout(quiz_screen(), f.quiz());
  EXPECT_EQ(g.position, 3);
  EXPECT_EQ(g.text_height, 20);
  EXPECT_EQ(g.x, 6);
  EXPECT_EQ(g.y, 199);
  EXPECT_EQ(g.width, 301);
  EXPECT_EQ(g.height, 188);
  EXPECT_TRUE(g.has_hint);
  // Answers fill row by row: columns are 77 apart and rows 32, the first row starting 32 below the
  // question's 20.
  const int xs[] = {12, 89, 12, 89}, ys[] = {52, 52, 84, 84};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(g.answer_x[k], xs[k]) << k;
    EXPECT_EQ(g.answer_y[k], ys[k]) << k;
  }
  EXPECT_EQ(g.button_width, 56);
  EXPECT_EQ(g.help_x, 82);
  EXPECT_EQ(g.help_y, 132);
  EXPECT_EQ(g.hint_x, 10);
  EXPECT_EQ(g.hint_y, 132);
}

TEST(GeneralQuizLayout, AnswerCountsQuestionlessQuizzesAndPositions) {
  // Ten answers in three columns need four rows. The tenth stands alone in the fourth, at 52 + 3 *
  // 32 = 148, and the two rows more than the four-answer quiz add 64 to the height, 188 + 64 =
  // 252.
  quiz_fixture ten = answers("Q", 12);  // only the first ten count
  gquiz_layout g = general_quiz_layout(quiz_screen(), ten.quiz());
  EXPECT_EQ(g.answer_count, 10);
  EXPECT_EQ(g.answer_x[9], 12);
  EXPECT_EQ(g.answer_y[9], 148);
  EXPECT_EQ(g.height, 252);
  EXPECT_EQ(quiz_answer(ten.quiz(), 9)->label, std::string("j"));
  EXPECT_EQ(quiz_answer(ten.quiz(), 10), nullptr);

  quiz_fixture five = answers("Q", 5);
  g = general_quiz_layout(quiz_screen(), five.quiz());
  EXPECT_EQ(g.answer_x[2], 166) << "three columns";
  EXPECT_EQ(g.answer_y[3], 20 + 64);

  quiz_fixture bare = answers(nullptr, 2);
  g = general_quiz_layout(quiz_screen(), bare.quiz());
  EXPECT_EQ(g.text_height, 0);
  EXPECT_EQ(g.answer_y[0], 32);

  quiz_fixture f = answers("Which card?", 4);
  f.quiz().position = 0;
  g = general_quiz_layout(quiz_screen(), f.quiz());
  EXPECT_EQ(g.x, 332);
  EXPECT_EQ(g.y, 34);
  f.quiz().position = 1;
  EXPECT_EQ(general_quiz_layout(quiz_screen(), f.quiz()).x, 647);

  f.quiz().position = 255;
  gquiz_layout_input in = quiz_screen();
  // With 255 the place follows the screen input; the same state and declarer give 1 or 3 as
  // expl_position changes.
  in.expl_position = 3, in.game_state = 6, in.declarer = EAST;
  EXPECT_EQ(general_quiz_layout(in, f.quiz()).position, 1);
  in.expl_position = 1;
  EXPECT_EQ(general_quiz_layout(in, f.quiz()).position, 3);

  // Taller than the table: moves up, never above the screen.
  in = quiz_screen();
  // The table is now 100 high and the window 188, so the window rises by the 88 that do not fit.
  in.table_rect[3] = 177 + 100;
  g = general_quiz_layout(in, f.quiz());
  EXPECT_EQ(g.y, 199 - 88);
  in.table_rect[3] = 177 + 10;
  f.quiz().position = 0;
  EXPECT_EQ(general_quiz_layout(in, f.quiz()).y, 0);
  in = quiz_screen();
  in.window_rect[1] = -50;
  EXPECT_EQ(general_quiz_layout(in, f.quiz()).y, 0);
}

TEST(GeneralQuizLayout, AWideQuestionWidensTheWindowLeftward) {
  const std::string long_question(60, 'x');
  quiz_fixture f = answers(long_question.c_str(), 4);
  const gquiz_layout g = general_quiz_layout(quiz_screen(), f.quiz());
  // 60 letters of width 7 make 420, plus 10. Growing leftward from x 6 by 430 - 301 would pass the
  // screen's edge, so x stops at 0.
  EXPECT_EQ(g.width, 430);
  EXPECT_EQ(g.x, 0);
  // Widths count in half characters and the widest line wins. The first has 4 for ab, 4 for cd, 3
  // for the blank and the \s code together and 2 for the feed, 13 in all; abcdef has 12.
  EXPECT_EQ(question_half_width("ab cd\\s\nabcdef"), 13);  // the line feed counts 2
  EXPECT_EQ(question_half_width("ab\n"), 6);
}

class GeneralQuizText : public EngineTest {};

// Two ten-letter labels share a row and the third starts a new one after a blank line. The chosen
// answer is marked cf when wrong and co when right, and its explanation takes the place of the
// last two line feeds.
TEST_F(GeneralQuizText, AnswersWrapPastTwentySixAndTheChoiceIsMarked) {
  quiz_fixture f(nullptr);
  f.add(QC_HINT, "never shown").add(QC_OK, "abcdefghij").add(QC_WRONG, "klmnopqrst");
  f.add(QC_WRONG, "uvwxyzabcd", "Too low.");
  EXPECT_EQ(general_quiz_text(f.quiz(), nullptr, 0, 1),
            " \\q{abcdefghij}    \\q{klmnopqrst}   \n\n \\q{uvwxyzabcd}   \n\\v15\n\n\n");
  EXPECT_EQ(general_quiz_text(f.quiz(), f.choice(3), 0, 1),
            " \\q{abcdefghij}    \\q{klmnopqrst}   \n\n \\q:cf{uvwxyzabcd}   \n\\v15\nToo low.");
  EXPECT_EQ(general_quiz_text(f.quiz(), f.choice(1), 0, 1).substr(0, 20), " \\q:co{abcdefghij}  ");
  EXPECT_EQ(general_quiz_text(f.quiz(), f.choice(3), 1, 1),
            " \\q{abcdefghij}    \\q{klmnopqrst}   \n\n \\q:cf{uvwxyzabcd}   \n\\v15\n")
      << "explain mode 1: no explanation";

  // The nl flag starts a new row although both labels are short. Mode 1 drops the question's words
  // and the closing feeds but keeps the spacing code.
  quiz_fixture nl("Lead?");
  nl.add(QC_OK, "a").add(QC_WRONG, "b", nullptr, true);
  EXPECT_EQ(general_quiz_text(nl.quiz(), nullptr, 0, 1), "Lead?\\v15\n \\q{a}   \n\n \\q{b}   \n\\v15\n\n\n");
  EXPECT_EQ(general_quiz_text(nl.quiz(), nullptr, 1, 1), "\\v15\n \\q{a}   \n\n \\q{b}   \n\\v15\n");
}

TEST_F(GeneralQuizText, ShortTextsSitLowLongTextsAreCut) {
  quiz_fixture f("Lead?");
  f.add(QC_OK, "a");
  const std::string low = general_quiz_text(f.quiz(), nullptr, 0, 2);
  // The number of leading feeds is left open, at least one; what follows them must equal the
  // unshifted text.
  const size_t feeds = low.find_first_not_of('\n');
  EXPECT_GE(feeds, 1u);
  EXPECT_EQ(low.substr(feeds), "Lead?\\v15\n \\q{a}   \n\\v15\n\n\n");

  const std::string huge(3000, 'q');
  quiz_fixture big(huge.c_str());
  big.add(QC_OK, "a");
  // The limit holds for the whole text, so a question of 3000 letters leaves no room for the
  // answers.
  EXPECT_EQ(general_quiz_text(big.quiz(), nullptr, 0, 1).size(), 1999u);
  EXPECT_EQ(general_quiz_text(big.quiz(), nullptr, 0, 2).size(), 1999u);

  // A label that closes its own choice code stays as it is and is logged.
  quiz_fixture odd(nullptr);
  odd.add(QC_OK, "x}y");
  // Set before the call, since the check below counts the line that the call logs.
  set_monitor_entry(CH_SYSERR, 1, true, false, false);
  EXPECT_EQ(general_quiz_text(odd.quiz(), nullptr, 0, 1).substr(0, 11), " \\q{x}y}   ");
  EXPECT_EQ(sink.monitor_count("breaks its choice code"), 1);
}

}  // namespace
