// Show-play through the headless lesson windows: the pace of the shown
// cards by timer and waits, Continue during a show, the trick lines for
// printing.
#include <string>
#include <vector>

#include "core/gamestate.h"
#include "lessons/lesson_shell.h"
#include "lessons/lesson_step_run.h"
#include "platform/platform.h"
#include "tests/lessons/lesson_run_fixture.h"

namespace {

class ShowPlay : public LessonRunTest {
 protected:
  // Runs up to the show of the line, East declaring 4S: the play
  // explanation before it and the timer that starts it.
  void show(const std::string& line) {
    start(std::string("Deal new\nDealer N\n") + FOUR_HANDS + "SET Contract 4S E\nSET finish\nTEXT \"watch\"\n" + line +
          "\nTEXT \"after\"");
    ui.cont();
    ASSERT_EQ(ui.last_text(), "watch");
    ASSERT_EQ(ui.timer_actions.back(), TIMER_NEXT_ITEMS);
    ui.timers.clear();
    ui.timer_actions.clear();
    plat_fake_reset_slept();
    ui.fire_timer();
  }
  static constexpr const char* TWO_TRICKS = "showplay 1 1 W H2 HA+ H9 H6 N HK+ HT H7 H3";
};

TEST_F(ShowPlay, TricksArePacedByTheTimerAndOneSecondWaits) {
  show(TWO_TRICKS);
  EXPECT_EQ(get_gstat(), 8);
  EXPECT_EQ(ui.timers, (std::vector<int>{400}));
  EXPECT_EQ(ui.timer_actions, (std::vector<int>{TIMER_SHOWPLAY_TRICK}));
  EXPECT_TRUE(showplay_running());

  ui.fire_timer();
  EXPECT_EQ(get_showplay_move(), 4);
  EXPECT_EQ(plat_fake_slept_ms(), 3000u);  // after cards 1-3
  EXPECT_EQ(ui.timers.back(), 1000);       // after the trick

  ui.fire_timer();
  EXPECT_EQ(get_showplay_move(), 8);
  EXPECT_EQ(plat_fake_slept_ms(), 3000u + 500 + 3000);  // North to lead, cards 5-7
  EXPECT_FALSE(showplay_running());
  EXPECT_TRUE(ui.button(BTN_CONTINUE));
  EXPECT_FALSE(ui.fire_timer());

  // The trick lines and the diagram go with the text before the show.
  const print_list& list = get_print_texts().lists[TP_PLAY_EXPLAIN - TP_START];
  ASSERT_STREQ(list.texts[0], "watch");
  EXPECT_STREQ(list.tricks[0], " 1. W:  \\sH2   \\sHA-  \\sH9   \\sH6   \n 2. N:  \\sHK-  \\sHT   \\sH7   \\sH3   \n");
  ASSERT_NE(list.positions[0], nullptr);
  EXPECT_NE(std::string(list.positions[0]).find("W: \\sS2 \\sH5432"), std::string::npos);

  EXPECT_TRUE(ui.press_continue());
  EXPECT_EQ(ui.last_text(), "after");
}

TEST_F(ShowPlay, ContinueDuringTheShowPlaysTheRestAtOnce) {
  show(TWO_TRICKS);
  ui.fire_timer();
  ASSERT_EQ(get_showplay_move(), 4);
  plat_fake_reset_slept();
  EXPECT_TRUE(ui.press_continue());
  EXPECT_EQ(get_showplay_move(), 8);
  EXPECT_EQ(plat_fake_slept_ms(), 0u);
  EXPECT_EQ(ui.last_text(), "after");
}

TEST_F(ShowPlay, StepsAndCardCountsSetThePace) {
  const struct {
    const char* line;
    int mode;
    std::vector<int> timers;
  } rows[] = {
      {"showplay 1 1 W/1 H2 HA+ H9 H6", 2, {}},        // no first wait; one trick, no timer at its end
      {"showplay 1 1 W/1 H2/20 HA+ H9 H6", 2, {1500}},  // 20 / 2 + 5
      {"showplay 1 1 W/1 H2/20 HA+ H9 H6", 3, {2000}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.line) + " mode " + std::to_string(r.mode));
    set_explain_mode(r.mode, 'U');
    show(r.line);
    EXPECT_EQ(ui.timers, r.timers);
  }
}

TEST_F(ShowPlay, HighAndLowCodesPlayTheSeatsHighestAndLowestCard) {
  show("showplay 1 1 W/1 H%H HA+ H%L H%L");
  EXPECT_STREQ(get_print_texts().lists[TP_PLAY_EXPLAIN - TP_START].tricks[0], " 1. W:  \\sH5   \\sHA-  \\sH9   \\sH6   \n");
}

}  // namespace
