// The sample lesson of the installation, run headless from its first step
// to its last: texts, a deal shown by show-play, a bid quiz, a lead quiz with
// the lesson's claim and a choice quiz, and the progress file after it.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/auction.h"
#include "core/config.h"
#include "core/cards.h"
#include "core/gamestate.h"
#include "core/goals.h"
#include "core/tricks.h"
#include "core/types.h"
#include "lessons/lesson_blocks.h"
#include "lessons/lesson_navigation.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_quiz_checks.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_shell.h"
#include "lessons/lesson_step_run.h"
#include "platform/platform.h"
#include "tests/lessons/lesson_run_fixture.h"
#include "tests/support/installation.h"

namespace {

constexpr int64_t T = 1700000000;

class SampleLesson : public LessonTest {};

// The file's text with its line ends as line feeds.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  std::erase(text, '\r');
  return text;
}

TEST_F(SampleLesson, RunsFromTheFirstStepToTheLast) {
  fixture_installation installation;
  std::filesystem::create_directories(installation.install() + "/DATA");
  lesson_driver ui;
  set_explain_mode(2, 'U');
  set_player_name(SOUTH, "Tester", 'U');
  plat_fake_set_time(T);
  read_lection();
  load_user_data();
  lesson_node* a = get_first_section(false)->first_child;
  ASSERT_NE(a, nullptr);
  set_current_step(a->first_step, false, false);
  fill_next_lesson_steps(true);

  // Step 1: two explanation texts; Back returns to the first.
  ui.cont();
  EXPECT_EQ(ui.last_text().rfind("Welcome!", 0), 0u) << ui.last_text();
  ui.press_continue();
  EXPECT_EQ(ui.last_text(), "Count 4 for an ace, 3 for a king, 2 for a\nqueen and 1 for a jack.");
  ASSERT_TRUE(ui.press_back());
  EXPECT_EQ(ui.last_text().rfind("Welcome!", 0), 0u) << ui.last_text();
  ui.press_continue();

  // Step 2: why the auction is 3NT, then the show of two tricks.
  ASSERT_TRUE(ui.new_deal());
  ui.cont();
  EXPECT_EQ(get_last_call_index(), 5);
  EXPECT_NE(ui.last_text().find("short of the 33 a slam needs"), std::string::npos) << ui.last_text();
  ASSERT_TRUE(ui.press_continue());
  EXPECT_EQ(ui.last_text(), "South plays 3NT. Watch the first two tricks.");
  ui.timers.clear();
  ui.timer_actions.clear();
  ui.fire_timer();
  ui.fire_timer();
  ui.fire_timer();
  EXPECT_EQ(ui.timers, (std::vector<int>{400, 1000}));
  EXPECT_EQ(ui.timer_actions, (std::vector<int>{TIMER_SHOWPLAY_TRICK, TIMER_SHOWPLAY_TRICK}));
  EXPECT_EQ(get_showplay_move(), 8);
  ASSERT_TRUE(ui.press_continue());
  EXPECT_EQ(ui.last_text(), "Dummy's three diamonds, your four hearts\nand the two black aces: nine tricks.");

  // Step 3: the bid quiz; the praise shows while the opponents wait, and
  // the step ends on a text that says why 2H is right.
  ASSERT_TRUE(ui.new_deal());
  ui.cont();
  EXPECT_EQ(get_last_call_index(), 1);
  ASSERT_TRUE(ui.bidding_box);
  EXPECT_TRUE(ui.call(2 * 16 + HEARTS));
  EXPECT_EQ(ui.last_text(), "Right: three hearts and 7 points make\na simple raise.");
  // The lesson's notification answers for the auction 1H P 2H.
  EXPECT_STREQ(get_bid_notification(2 * 16 + HEARTS), "2H: three or more hearts and 6 to 9 points.");
  ui.pump();
  ui.fire_timer();
  EXPECT_EQ(get_last_call_index(), 7);
  EXPECT_EQ(get_call(4), 4 * 16 + HEARTS);
  EXPECT_EQ(ui.last_text(), "2H: three hearts and 7 points make a\nsimple raise. Partner goes on to game.");
  EXPECT_EQ(get_gstat(), 8);

  // Step 4: the lead quiz; the right lead beats 4S, as the goal asks.
  ASSERT_TRUE(ui.new_deal());
  ui.cont();
  EXPECT_EQ(ui.last_text(), "East plays 4S. What do you lead?");
  ui.press_continue();
  ui.send_command(CM_PLAYCARD, false);
  ASSERT_TRUE(ui.card_asked);
  EXPECT_TRUE(ui.card(make_card(11, HEARTS)));
  EXPECT_EQ(ui.last_text(), "Right: the king from your heart sequence.");
  ui.pump();
  EXPECT_EQ(get_declarer_tricks(), 9);
  EXPECT_TRUE(goal_human_reached(false, true));
  EXPECT_EQ(get_gstat(), 8);

  // Step 5: the choice quiz on a cleared table; the ok text is shown after
  // a wrong answer too.
  ASSERT_TRUE(ui.new_deal());
  EXPECT_EQ(check_train_choice("5C"), 1);
  EXPECT_EQ(check_train_choice("3NT"), 0);
  EXPECT_EQ(ui.last_text(), "Right: nine tricks are easier than eleven.");

  const std::string usr = read_file(installation.install() + "/DATA/Tester.USR");
  EXPECT_NE(usr.find("\nA f C.1.S.5\n"), std::string::npos) << usr;
  // Visit, score and status of each step, at the time of the run; the
  // choice quiz counts its answers (the first one wrong) like the others.
  for (const char* line : {"C.1.S.1  1  0 0 1700000000", "C.1.S.2  1  0 0 1700000000", "C.1.S.3  1  100 4 1700000000",
                           "C.1.S.4  1  100 4 1700000000", "C.1.S.5  1  0 1 1700000000"})
    EXPECT_NE(usr.find(std::string("\n") + line + "  0 0 0  0 0 0\n"), std::string::npos) << line << "\n" << usr;
}

// The wrong answers of the bid and the lead quiz, each with the text that
// fits it.
TEST_F(SampleLesson, EachWrongAnswerGetsATextThatFitsIt) {
  fixture_installation installation;
  std::filesystem::create_directories(installation.install() + "/DATA");
  lesson_driver ui;
  set_explain_mode(2, 'U');
  set_player_name(SOUTH, "Tester", 'U');
  plat_fake_set_time(T);
  read_lection();
  load_user_data();
  lesson_node* a = get_first_section(false)->first_child;
  ASSERT_NE(a, nullptr);
  set_current_step(a->first_step->next, false, false);
  fill_next_lesson_steps(true);
  ASSERT_TRUE(ui.new_deal());
  ui.cont();
  ASSERT_TRUE(ui.bidding_box);
  struct wrong {
    int call;
    const char* text;
  };
  for (const wrong& w : {wrong{3 * 16 + HEARTS, "Your hearts fit, but 3H promises 10 to 12"},
                         wrong{4 * 16 + HEARTS, "Your hearts fit, but 4H shows five trumps"},
                         wrong{2 * 16 + CLUBS, "With three hearts, support partner."}}) {
    EXPECT_FALSE(ui.call(w.call));
    EXPECT_EQ(ui.last_text().rfind(w.text, 0), 0u) << w.call << ": " << ui.last_text();
  }

  ASSERT_TRUE(ui.new_deal());
  ui.cont();
  ui.press_continue();
  ui.send_command(CM_PLAYCARD, false);
  ASSERT_TRUE(ui.card_asked);
  for (const int rank : {10, 9})  // the queen and the jack
  {
    EXPECT_FALSE(ui.card(make_card(rank, HEARTS)));
    EXPECT_EQ(ui.last_text(), "A heart is right, but lead the top of\nthe sequence KQJ: the king.");
  }
  EXPECT_FALSE(ui.card(make_card(0, SPADES)));
  EXPECT_EQ(ui.last_text(), "Lead from your strong heart sequence:\nthe king.");
  // The king after wrong leads is praised too.
  EXPECT_TRUE(ui.card(make_card(11, HEARTS)));
  EXPECT_EQ(ui.last_text(), "Right: the king from your heart sequence.");
}

}  // namespace
