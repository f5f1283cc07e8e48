// A progress save that fails during play is told to the user in a box (the
// file and the reason), once until a save of the file works again, and it
// opens no monitor window; the end of the run learns of it.
#include <filesystem>
#include <string>

#include "core/config.h"
#include "core/helpers.h"
#include "core/stringstore.h"
#include "core/types.h"
#include "lessons/lesson_navigation.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_quiz_state.h"
#include "lessons/lesson_runner.h"
#include "platform/platform.h"
#include "tests/lessons/lesson_fixture.h"
#include "tests/support/installation.h"

namespace {

class ProgressSaveTold : public LessonTest {
 protected:
  void SetUp() override {
    LessonTest::SetUp();
    dir.write("DATA/keep", "");
    set_player_name(SOUTH, "Tester", 'U');
    read("section [A] 1 = A\nstep 1\nwav S1\nstep 2 /Q\nwav S2\n");
    ASSERT_EQ(errors(), "");
    // The shipped numbered texts, for the boxes' words.
    std::filesystem::create_directories(dir.file("LIB/STRINGS"));
    std::filesystem::copy_file(shipped_installation() + "/LIB/STRINGS/ZV-S-E.INP", dir.file("LIB/STRINGS/ZV-S-E.INP"));
    ASSERT_EQ(load_strings(), 0);
  }
  // A quiz visit of step n, counted and saved at once.
  void visit_step(int n, int64_t time) {
    set_current_step(step(section(0), n - 1), false, false);
    get_quiz_state().score_sum = 100;
    get_quiz_state().failures = 0;
    plat_fake_set_time(time);
    count_step_visit(false);
  }
  // The save cannot make its new file: a folder holds the name.
  void block_saves(bool on) {
    if (on) ASSERT_TRUE(make_dir(dir.file("DATA/Tester.USR.new").c_str()));
    else ASSERT_TRUE(plat_remove_dir(dir.file("DATA/Tester.USR.new").c_str()));
  }
  int boxes() const { return sink.count("message_box 4 "); }
};

TEST_F(ProgressSaveTold, AFailedSaveIsToldOnceUntilASaveWorks) {
  block_saves(true);
  visit_step(1, 1700000000);
  ASSERT_EQ(boxes(), 1);
  const std::string box = sink.with_prefix("message_box 4 ")[0];
  EXPECT_NE(box.find("Error|The file "), std::string::npos) << box;
  EXPECT_NE(box.find("Tester.USR"), std::string::npos) << box;
  std::string path, reason;
  ASSERT_TRUE(last_user_data_save_failed(&path, &reason));
  EXPECT_NE(path.find("Tester.USR"), std::string::npos);
  EXPECT_FALSE(reason.empty());
  EXPECT_NE(box.find(reason), std::string::npos) << box;
  // Told in the box, the line stays off the screen: no monitor window.
  EXPECT_EQ(sink.monitor_text.find("Tester.USR"), std::string::npos) << sink.monitor_text;

  visit_step(2, 1700000100);  // fails again: not told again
  EXPECT_EQ(boxes(), 1);

  block_saves(false);
  visit_step(1, 1700000200);
  EXPECT_EQ(boxes(), 1);
  EXPECT_FALSE(last_user_data_save_failed(&path, &reason));
  // The save that worked wrote the visits the failed ones kept.
  const std::string file = dir.read_text("DATA/Tester.USR");
  EXPECT_NE(file.find("C.1.S.2  1  100 4 1700000100"), std::string::npos) << file;

  block_saves(true);
  visit_step(2, 1700000300);  // the first failure after a save that worked
  EXPECT_EQ(boxes(), 2);
}

TEST_F(ProgressSaveTold, TheLastSaveOfTheRunIsLeftToTheCloseToAsk) {
  visit_step(1, 1700000000);
  block_saves(true);
  visit_step(2, 1700000100);
  ASSERT_EQ(boxes(), 1);
  save_user_data(true);
  EXPECT_EQ(boxes(), 1);  // the close asks, with its own box
  EXPECT_TRUE(last_user_data_save_failed(nullptr, nullptr));
  EXPECT_EQ(dir.read_text("DATA/Tester.USR").find("C.1.S.2  1"), std::string::npos);
}

}  // namespace
