// Moving through the lesson: eligible steps, the next-steps list in order
// and at random, the previous deal's step and the lesson menu.
#include <string>

#include "lessons/lesson_navigation.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_walk.h"
#include "tests/lessons/lesson_fixture.h"
#include "tests/lessons/lesson_sink_fake.h"

namespace {

class LessonNavigation : public LessonTest {
 protected:
  // Five steps with items: a quiz, a tutorial, then three deals.
  void read_five() {
    read("section [A] 1 = A\n"
         "step 1 /Q\nwav S1\n"
         "step 2 /T\nwav S2\n"
         "step 3\nwav S3\n"
         "step 4\nwav S4\n"
         "step 5\nwav S5\n");
    ASSERT_EQ(errors(), "");
  }
  lesson_step* s(int n) { return step(section(0), n - 1); }
  lesson_step*& current() { return get_act_play().step; }
  void count_all() {
    for (int n = 1; n <= 5; ++n) add_step_statistics(s(n), true);
  }
  std::string list() {
    int count = 0;
    lesson_step* const* l = get_next_steps(&count);
    std::string out;
    for (int i = 0; i < count; ++i) out += std::to_string(l[i]->number) + " ";
    return out;
  }
};

// Which step comes next from step 1 by repeat mode: visited and solved
// steps are skipped or offered.
TEST_F(LessonNavigation, RepeatModesChooseTheEligibleSteps) {
  read_five();
  s(2)->visit_state = 1;                      // visited, not solved
  s(3)->visit_state = 1, s(3)->scores[0] = 100;  // visited and solved
  struct row {
    int repeat;
    int from, next;
  } rows[] = {{0, 1, 4}, {2, 1, 2}, {1, 1, 2}, {1, 2, 4}};
  for (const row& r : rows) {
    set_repeat_mode(r.repeat);
    current() = s(r.from);
    EXPECT_TRUE(advance_to_next_step(true)) << r.repeat;
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->number, r.next) << "repeat " << r.repeat << " from " << r.from;
  }
  // A switched-off kind is passed over.
  set_repeat_mode(2);
  set_step_kind_filter(STEP_TUTORIAL, false);
  current() = s(1);
  ASSERT_TRUE(advance_to_next_step(true));
  EXPECT_EQ(current(), s(3));
}

TEST_F(LessonNavigation, StepsWithoutItemsNeverBecomeCurrent) {
  read("section [A] 1 = A\nstep 1\nwav S1\nstep 2\nstep 3\nwav S3\n");
  current() = step(section(0), 0);
  ASSERT_TRUE(advance_to_next_step(true));
  EXPECT_EQ(current(), step(section(0), 2));
  // From the last step the walk starts again at the beginning.
  ASSERT_TRUE(advance_to_next_step(true));
  EXPECT_EQ(current(), step(section(0), 0));
}

TEST_F(LessonNavigation, SearchGivesUpAndKeepsTheCurrentStep) {
  std::string script = "section [A] 1 = A\n";
  for (int n = 1; n <= 10000; ++n) script += "step " + std::to_string(n) + "\n";
  read(script);
  ASSERT_EQ(errors(), "");
  lesson_step* first = step(section(0), 0);
  current() = first;
  EXPECT_FALSE(advance_to_next_step(false));
  EXPECT_EQ(current(), first);
}

// The random picks (k * number + 1000) mod 5 + 1 name steps 1, 5, 2, 5, 4,
// 1; the second 5 goes as a duplicate, the later 1 stays (entry 0 is never
// compared).
TEST_F(LessonNavigation, RandomOrderFillsTheListAndDropsDuplicates) {
  read_five();
  count_all();
  set_step_order(1);
  current() = nullptr;
  EXPECT_TRUE(fill_next_lesson_steps(false));
  EXPECT_EQ(list(), "1 5 2 4 1 ");
  EXPECT_EQ(get_next_steps_now(), 0);
}

TEST_F(LessonNavigation, NoAvailableStepsKeepOnlyThePreviousAndCurrentStep) {
  read_five();  // nothing counted: avail 0
  set_step_order(1);
  set_previous_deal_step(s(3));
  current() = s(2);
  EXPECT_FALSE(fill_next_lesson_steps(false));
  EXPECT_EQ(list(), "3 2 ");
  EXPECT_EQ(get_next_steps_now(), 2);
}

TEST_F(LessonNavigation, SequentialListAndNextCommand) {
  read_five();
  count_all();
  current() = s(2);
  EXPECT_TRUE(fill_next_lesson_steps(true));
  EXPECT_EQ(list(), "2 3 4 5 1 2 ");  // entry 0 is never compared
  EXPECT_EQ(current(), s(2));  // the position is kept
  EXPECT_EQ(get_next_steps_now(), 1);

  // Setting the order to its value keeps the list; another value empties it.
  set_step_order(0);
  EXPECT_EQ(list(), "2 3 4 5 1 2 ");  // entry 0 is never compared
  set_repeat_mode(0);
  EXPECT_EQ(list(), "");
  set_repeat_mode(2);

  fill_next_lesson_steps(true);
  ASSERT_TRUE(set_next_lesson_step());
  EXPECT_EQ(current(), s(3));
  EXPECT_EQ(get_act_play().item, s(3)->items);
  EXPECT_EQ(get_act_play().start, 1);
  ASSERT_TRUE(set_next_lesson_step());
  EXPECT_EQ(current(), s(4));

  get_act_play().counted = 1;
  get_act_play().item = nullptr;
  ASSERT_TRUE(restart_current_step(true));
  EXPECT_EQ(current(), s(4));
  EXPECT_EQ(get_act_play().counted, 1);
  EXPECT_EQ(get_act_play().item, s(4)->items);
}

// "Next deal" from the first step of a section of n steps offers every
// step in turn, however short the section.
TEST_F(LessonNavigation, NextCommandOffersEveryStepInTurn) {
  for (int n = 2; n <= 6; ++n) {
    std::string script = "section [A] 1 = A\n";
    std::string expected;
    for (int k = 1; k <= n; ++k) {
      script += "step " + std::to_string(k) + "\nwav S\n";
      expected += std::to_string(k % n + 1) + " ";
    }
    read(script);
    ASSERT_EQ(errors(), "");
    reset_step_progress(true);
    for (lesson_step* st = section(0)->first_step; st; st = st->next) add_step_statistics(st, true);
    clear_next_steps();
    set_current_step(s(1), false, false);
    std::string offered;
    for (int k = 0; k < n; ++k) {
      ASSERT_TRUE(set_next_lesson_step());
      offered += std::to_string(current()->number) + " ";
    }
    EXPECT_EQ(offered, expected) << n << " steps";
  }
}

TEST_F(LessonNavigation, PreviousDealStep) {
  read_five();
  current() = s(3);
  EXPECT_TRUE(go_to_previous_deal_step(true));
  EXPECT_EQ(get_previous_deal_step(), s(2));  // only this changes
  EXPECT_EQ(current(), s(3));

  EXPECT_TRUE(go_to_previous_deal_step(false));
  EXPECT_EQ(current(), s(2));
  current() = s(1);
  set_previous_deal_step(nullptr);
  EXPECT_FALSE(go_to_previous_deal_step(false));
}

TEST_F(LessonNavigation, SectionJumpStopsAtTheStepNumber) {
  read("section [A] 1 = A\nstep 1\nwav S\n"
       "section [B] 1 = B\nstep 1\nwav S\nstep 2\nwav S\nstep 3\nwav S\n");
  EXPECT_FALSE(set_current_section(nullptr, 1));
  ASSERT_TRUE(set_current_section(section(1), 2));
  EXPECT_EQ(current(), step(section(1), 1));
  EXPECT_TRUE(is_current_section(section(1)));
  EXPECT_FALSE(is_current_section(section(0)));
  EXPECT_TRUE(is_current_step_node(step(section(1), 1)));
}

TEST_F(LessonNavigation, LessonMenuFollowsTheCurrentAndNextStep) {
  scoped_lesson_sink ui;
  ui.fake.main_window = true;
  read_five();
  set_current_step(s(1), false, false);
  EXPECT_EQ(ui.fake.menu[CM_REPEATQUIZ], "Repeat quiz\tF5");
  EXPECT_EQ(ui.fake.menu[CM_NEWDEAL], "&Next tutorial\tF2");
  EXPECT_EQ(current(), s(1));  // the probe leaves the position
  set_current_step(s(2), false, false);
  EXPECT_EQ(ui.fake.menu[CM_REPEATQUIZ], "Repeat tutorial\tF5");
  EXPECT_EQ(ui.fake.menu[CM_NEWDEAL], "&Next deal\tF2");
}

}  // namespace
