// The general quiz window: its place and buttons, answers judged by the
// lesson engine (a right one closes it, a wrong one keeps it), one window at
// a time.

// The language header comes before <windows.h>, whose language macros share
// its constants' names.
#include "core/language.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "classlib/application.h"
#include "core/monitor.h"
#include "lessons/lesson_model.h"
#include "lessons/lesson_quiz_state.h"
#include "shell/general_quiz_window.h"
#include "shell/screen_metrics.h"
#include "shell/text_window.h"
#include "tests/support/window_fixture.h"

namespace {

// Runs the general quiz window against a quiz built by hand: a heading, one hint and four answers
// in a linked list. Each test opens it with open_general_quiz and then reads the result through
// the global general_quiz_window, which is replaced by a later open and null after a close, so it
// must be fetched again rather than kept.
class GeneralQuizWindow : public LessonWindowTest {
 protected:
  void SetUp() override {
    LessonWindowTest::SetUp();
    heading.text = "Which card?";
    quiz.heading = &heading;
    quiz.position = 255;
    add(QC_HINT, "a hint");
    add(QC_OK, "Ace");
    add(QC_WRONG, "King");
    add(QC_WRONG, "Queen");
    add(QC_WRONG, "Jack");
    set_monitor_entry(4, 1, true, false, false);
  }
  void TearDown() override {
    // Closing comes first, while the quiz, its heading and the choices still exist; they are
    // members of the fixture, so the pointer to the active quiz is cleared as well.
    close_general_quiz();
    get_quiz_state().active_gquiz = nullptr;
    LessonWindowTest::TearDown();
  }
  // Appends at the tail, so the list keeps the order of the calls. The choices link to each other
  // by address, which a deque keeps valid as it grows at the end; a vector could move them.
  void add(uint16_t quiz_class, const char* label) {
    gquiz_choice& c = choices.emplace_back();
    c.quiz_class = quiz_class;
    c.label = label;
    c.seat = 255;
    gquiz_choice** tail = &quiz.first;
    while (*tail) tail = &(*tail)->next;
    *tail = &c;
  }
  // Gives the rectangle in the quiz window's client coordinates, mapping both corners at once. A
  // missing button yields all zeros.
  static RECT child_rect(int id) {
    RECT r{};
    HWND w = GetDlgItem(general_quiz_window->GetHandle(), id);
    if (!w) return r;
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, general_quiz_window->GetHandle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // SendMessageA returns only after the click is handled, so a right answer may have closed the
  // window by then.
  static void click(int id) {
    SendMessageA(general_quiz_window->GetHandle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(general_quiz_window->GetHandle(), id)));
  }

  lesson_text heading{};
  gquiz_item quiz{};
  std::deque<gquiz_choice> choices;
};

TEST_F(GeneralQuizWindow, OpensBesideTheTableWithItsButtons) {
  open_general_quiz(&quiz, nullptr);
  ASSERT_NE(general_quiz_window, nullptr);
  HWND w = general_quiz_window->GetHandle();
  char caption[16] = "";
  GetWindowTextA(w, caption, sizeof caption);
  EXPECT_STREQ(caption, "Quiz");
  EXPECT_EQ(GetParent(w), nullptr) << "a top-level window";
  RECT frame{};
  GetWindowRect(w, &frame);
  const int fx = GetSystemMetrics(SM_CXFRAME), fy = GetSystemMetrics(SM_CYFRAME);
  EXPECT_EQ(frame.left, 2 + fx);
  EXPECT_EQ(frame.top, 2 + 177 + fy + 16);
  EXPECT_EQ(frame.right - frame.left, 2 + 331 + 6 - 2 * fx - 30);
  EXPECT_EQ(general_quiz_window->answer_count, 4);

  // Answers take ids from 920 in list order, two to a row, 77 pixels across and 32 down. The y
  // values hold for a text height of 20: with 16, the first row's 52 becomes 48.
  const struct {
    int id, x, y;
  } buttons[] = {{920, 12, 52}, {921, 89, 52}, {922, 12, 84}, {923, 89, 84}, {981, 82, 132}, {980, 10, 132}};
  const int text_height = general_quiz_window->text_height;
  for (const auto& b : buttons) {
    const RECT r = child_rect(b.id);
    EXPECT_EQ(r.left, b.x) << b.id;
    EXPECT_EQ(r.top, b.y - 20 + text_height) << b.id;
    EXPECT_EQ(r.right - r.left, 56) << b.id;
    EXPECT_EQ(r.bottom - r.top, 22) << b.id;
  }
  EXPECT_EQ(GetDlgItem(w, 924), nullptr);
  ASSERT_NE(general_quiz_window->text_window, nullptr);
  RECT question{}, client{};
  GetWindowRect(general_quiz_window->text_window->GetHandle(), &question);
  MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&question), 2);
  GetClientRect(w, &client);
  EXPECT_EQ(question.left, 4 + 1);
  EXPECT_EQ(question.top, 4 + 1);
  EXPECT_EQ(question.right - question.left, client.right - 2 * 4 - 3);
  EXPECT_EQ(question.bottom - question.top, 4 + text_height);
  EXPECT_EQ(sink.monitor_count(" --> open_general_quiz"), 1);

  // The heading sound asks the sound player to start it; an empty name asks
  // for nothing.
  set_monitor_entry(CH_DEBUG, 1, true, false, false);
  open_general_quiz(&quiz, "Q1");
  EXPECT_EQ(sink.monitor_count("PlaySound Q1"), 1);
  open_general_quiz(&quiz, "");
  // Still the one line from Q1, so the empty name added none.
  EXPECT_EQ(sink.monitor_count("PlaySound "), 1);
}

TEST_F(GeneralQuizWindow, AWrongAnswerKeepsTheWindowARightOneClosesIt) {
  // Needed here because this test clicks answers.
  get_quiz_state().active_gquiz = &quiz;
  open_general_quiz(&quiz, nullptr);
  ASSERT_NE(general_quiz_window, nullptr);
  click(921);  // King
  ASSERT_NE(general_quiz_window, nullptr) << "wrong: stays open";
  EXPECT_EQ(sink.monitor_count(" -- CaseX 1"), 1);
  click(920);  // Ace
  EXPECT_EQ(general_quiz_window, nullptr);
  app.DeleteCondemned();
  EXPECT_EQ(sink.monitor_count("-- after train choice"), 1);
}

TEST_F(GeneralQuizWindow, ASecondQuizReplacesTheFirstAndAQuizWithoutHintHasNoHintButton) {
  open_general_quiz(&quiz, nullptr);
  TGeneralQuizWindow* first = general_quiz_window;
  ASSERT_NE(first, nullptr);
  EXPECT_NE(GetDlgItem(first->GetHandle(), 980), nullptr);
  // The hint was added first, so dropping the head leaves just the four answers.
  quiz.first = quiz.first->next;  // the hint goes
  quiz.heading = nullptr;
  open_general_quiz(&quiz, nullptr);
  ASSERT_NE(general_quiz_window, nullptr);
  EXPECT_EQ(GetDlgItem(general_quiz_window->GetHandle(), 980), nullptr);
  EXPECT_EQ(general_quiz_window->text_window, nullptr);
  // Without a heading no text height is added: 52 - 20 = 32.
  EXPECT_EQ(child_rect(920).top, 32);
  // One trace for each open, the first included, although no window was up then.
  EXPECT_EQ(sink.monitor_count(" --> close_general_quiz"), 2);
  close_general_quiz();
  EXPECT_EQ(general_quiz_window, nullptr);
  close_general_quiz();  // nothing open: only the traces
}

}  // namespace
