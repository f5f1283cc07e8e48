// Continue, Repeat and Back of the explanation window, and the end of a
// lesson sound, through the headless lesson windows.
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/gamestate.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_shell.h"
#include "lessons/lesson_sound.h"
#include "lessons/lesson_step_run.h"
#include "tests/lessons/lesson_run_fixture.h"

namespace {

// Presses Continue, Repeat and Back in running lesson steps and checks the texts, sounds, timers
// and button states that the headless windows record. A test starts a step from item lines, then
// ends sounds and fires timers by hand, so it can look at the state in between. The order of these
// calls matters: a Continue during a sound shows its next text only once the timer has fired.
class Buttons : public LessonRunTest {
 protected:
  void SetUp() override {
    LessonRunTest::SetUp();
    dir.write("TRAIN/SOUNDS/A.E/S01/ONE.WAV", "RIFF");
    dir.write("TRAIN/SOUNDS/A.E/S01/TWO.WAV", "RIFF");
    // Must follow the base SetUp, which sets mode 2; some tests go back to 2 themselves.
    set_explain_mode(3, 'U');
  }
};

TEST_F(Buttons, ContinueWhileASoundPlaysStopsItAndGoesOnFromTheTimer) {
  EXPECT_TRUE(start("wav ONE\nTEXT \"one\"\nTEXT \"two\""));
  ASSERT_TRUE(ui.sound_open);
  ASSERT_TRUE(ui.button(BTN_CONTINUE));
  // Returns false because nothing has run yet: the sound is closed, a timer of 100 is set for the
  // next items, and the old text stays until it fires.
  EXPECT_FALSE(ui.press_continue());
  EXPECT_EQ(ui.closed, (std::vector<std::string>{"reset", "chkn"}));
  EXPECT_EQ(ui.timers.back(), 100);
  EXPECT_EQ(ui.timer_actions.back(), TIMER_NEXT_ITEMS);
  EXPECT_EQ(ui.last_text(), "one");
  ui.fire_timer();
  EXPECT_EQ(ui.last_text(), "two");
}

TEST_F(Buttons, ContinueOnTheLastItemStartsNothing) {
  set_explain_mode(2, 'U');
  EXPECT_TRUE(start("TEXT \"one\"\nSET pause"));
  ui.enabled[BTN_CONTINUE] = true;  // as the step's last item would leave it
  ui.enabled[BTN_BACK] = true;
  EXPECT_TRUE(ui.press_continue());  // the pause stops the run
  EXPECT_EQ(get_act_play().item->kind, IK_SET);
  ui.enabled[BTN_CONTINUE] = true;
  // Nothing follows the pause, so both buttons go off. The step stays the first, although start()
  // always adds a second one.
  EXPECT_FALSE(ui.press_continue());
  EXPECT_FALSE(ui.button(BTN_CONTINUE));
  EXPECT_FALSE(ui.button(BTN_BACK));
  EXPECT_EQ(get_act_play().step, step1());
  EXPECT_EQ(ui.last_text(), "one");
}

TEST_F(Buttons, RepeatStopsTheSoundAndASecondRepeatPlaysItAgain) {
  EXPECT_TRUE(start("wav ONE\nTEXT \"one\"\nTEXT \"two\""));
  ASSERT_EQ(ui.sounds.size(), 1u);
  // The first press only closes the sound; the second plays the same file from the list again,
  // hence two equal entries.
  ui.press_repeat();
  EXPECT_FALSE(ui.sound_open);
  EXPECT_EQ(ui.closed.back(), "rep");
  ui.press_repeat();
  EXPECT_TRUE(ui.sound_open);
  EXPECT_EQ(ui.sounds, (std::vector<std::string>(2, ".\\TRAIN\\SOUNDS\\A.E\\S01\\ONE.WAV")));
}

TEST_F(Buttons, ContinueOnABidsItemStoppedAtASoundEntersTheRest) {
  dir.write("TRAIN/SOUNDS/A.E/S01/B3.WAV", "RIFF");
  start(std::string("Deal new\nDealer N\n") + FOUR_HANDS + "Bids new\nBids 1C P 1H <1> P 2H\n<1> wav B3\nTEXT \"t\"");
  ui.cont();
  // Call indexes start at 0: the marker <1> halts after 1C P 1H, at index 2, and the two calls
  // behind it bring the index to 4.
  ASSERT_EQ(get_last_call_index(), 2);
  ui.end_sound();
  EXPECT_TRUE(ui.button(BTN_CONTINUE));
  ui.press_continue();
  EXPECT_EQ(get_last_call_index(), 4);
}

TEST_F(Buttons, BackShowsTheFirstTextOfThePartAgain) {
  set_explain_mode(2, 'U');
  EXPECT_TRUE(start("explanation\nTEXT \"one\"\nTEXT \"two\"\nTEXT \"three\""));
  EXPECT_FALSE(ui.button(BTN_BACK));
  EXPECT_FALSE(ui.press_back());
  ui.press_continue();
  EXPECT_EQ(ui.last_text(), "two");
  EXPECT_TRUE(ui.press_back());
  EXPECT_EQ(ui.last_text(), "one");
  EXPECT_FALSE(ui.button(BTN_BACK));
  ui.press_continue();
  ui.press_continue();
  EXPECT_EQ(ui.last_text(), "three");
  // Back goes one text back from where the run stands, here to the second and not to the start.
  EXPECT_TRUE(ui.press_back());
  EXPECT_EQ(ui.last_text(), "two");
}

TEST_F(Buttons, BackReplaysTheSoundBeforeTheText) {
  EXPECT_TRUE(start("explanation\nwav ONE\nTEXT \"one\"\nwav TWO\nTEXT \"two\""));
  ui.end_sound();
  ui.press_continue();
  EXPECT_EQ(ui.last_text(), "two");
  ui.end_sound();
  ASSERT_TRUE(ui.button(BTN_BACK));
  ui.press_back();
  EXPECT_EQ(ui.last_text(), "one");
  EXPECT_EQ(ui.sounds.back(), ".\\TRAIN\\SOUNDS\\A.E\\S01\\ONE.WAV");
}

TEST_F(Buttons, TheFirstNoticeAfterAReplacementBelongsToTheReplacedSound) {
  EXPECT_TRUE(start("explanation\nwav ONE\nTEXT \"one\"\nwav TWO\nTEXT \"two\""));
  // Continue while ONE plays; TWO, a sound of an answer run, starts from the
  // timer before ONE's end notice arrives.
  ui.press_continue();
  // Has to be set before the timer fires, since TWO gets its kind when it starts.
  get_run_modes().frok = true;
  ui.fire_timer();
  ASSERT_EQ(get_wav_kind(), 4);
  ASSERT_EQ(get_run_modes().replaced_wav_kind, 2);
  // Cleared so that a button found on afterwards was switched on by the notice itself.
  ui.enabled.clear();
  wav_finished();  // ONE's notice: an item sound's end decides Back
  EXPECT_TRUE(ui.button(BTN_BACK));
  // TWO is still playing; the first notice only uses up the remembered kind of ONE and sets it
  // back to 0.
  EXPECT_TRUE(get_run_modes().sound_playing);
  EXPECT_EQ(get_run_modes().replaced_wav_kind, 0);
  ui.enabled.clear();
  wav_finished();  // TWO's: an answer sound outside the end of the play
  EXPECT_FALSE(ui.button(BTN_BACK));
  EXPECT_FALSE(get_run_modes().sound_playing);
}

}  // namespace
