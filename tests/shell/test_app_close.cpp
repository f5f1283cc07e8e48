// What the program saves when it closes: the configuration only when
// autosave is on and it changed (after the question when asked for), the
// preferences and the progress always, and only on the first two close
// tests; the fast exit saves the progress only.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/bridge.h"
#include "core/config.h"
#include "core/monitor.h"
#include "core/startup.h"
#include "shell/app_close.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/installation.h"

namespace {

namespace fs = std::filesystem;

class AppClose : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    reset_app_close_for_test();
    inst.use_startup_log();
    const char* argv[] = {"velmora"};
    ASSERT_EQ(start_up(1, argv), 0);
    set_monitor_entry(CH_DEBUG, 1, true, false, false);
    set_monitor_entry(CH_BID_PLAY, 1, true, false, false);
    sink.clear();
  }
  void TearDown() override {
    shut_down();
    EngineTest::TearDown();
  }
  static void change_strength() {
    config_line line;
    ASSERT_TRUE(split_config_line("strength.N/S = 50", &line));
    ASSERT_TRUE(interpret_config_key(line.keys[0], line.keys[1], line.keys[2], line.keys[3], line.value,
                                     line.value2));
  }
  void set_autosave(bool on, bool ask) {
    uint32_t flags = get_preference_flags() & ~(PREF_AUTOSAVE_PREFS | PREF_ASK_BEFORE_AUTOSAVE_PREFS);
    if (on) flags |= PREF_AUTOSAVE_PREFS;
    if (ask) flags |= PREF_ASK_BEFORE_AUTOSAVE_PREFS;
    set_preference_flags(flags);
  }
  bool user_file(const char* name) const { return fs::exists(inst.user_folder() + "/CONFIG/" + name); }
  // Saves of the progress at the end of the run.
  int saves() const { return sink.monitor_count("--> save_user_data fe 1\n"); }
  fixture_installation inst;
};

TEST_F(AppClose, UnchangedSavesPreferencesAndProgressOnly) {
  EXPECT_TRUE(app_close_test());
  EXPECT_TRUE(user_file("V-PREFER.CFB"));
  EXPECT_FALSE(user_file("V-AUTO.CFB"));
  EXPECT_EQ(saves(), 1);
  EXPECT_TRUE(sink.monitor_has("..TApp::CanClose 0\n"));
  EXPECT_EQ(sink.count("message_box"), 0);
}

TEST_F(AppClose, ChangedWithAutosaveWritesWithoutAsking) {
  change_strength();
  EXPECT_TRUE(app_close_test());
  EXPECT_TRUE(user_file("V-AUTO.CFB"));
  EXPECT_EQ(sink.count("message_box"), 0);
}

TEST_F(AppClose, AutosaveOffWritesNoConfiguration) {
  set_autosave(false, true);
  change_strength();
  EXPECT_TRUE(app_close_test());
  EXPECT_FALSE(user_file("V-AUTO.CFB"));
  EXPECT_TRUE(user_file("V-PREFER.CFB"));
  EXPECT_EQ(saves(), 1);
  EXPECT_EQ(sink.count("message_box"), 0);
}

TEST_F(AppClose, CancelKeepsTheProgramAndTheNextCloseAsksAgain) {
  set_autosave(true, true);
  change_strength();
  sink.message_box_answer = IDX_CANCEL;
  EXPECT_FALSE(app_close_test());
  EXPECT_FALSE(user_file("V-AUTO.CFB"));
  EXPECT_FALSE(user_file("V-PREFER.CFB"));
  EXPECT_EQ(saves(), 0);
  EXPECT_EQ(sink.monitor_count("..TApp::CanClose 0\n"), 1);
  const auto boxes = sink.with_prefix("message_box 2 ");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Question|"), std::string::npos) << boxes[0];

  sink.message_box_answer = IDX_YES;
  EXPECT_TRUE(app_close_test());
  EXPECT_EQ(sink.monitor_count("..TApp::CanClose 0\n"), 2);
  EXPECT_EQ(sink.count("message_box 2 "), 2);
  EXPECT_TRUE(user_file("V-AUTO.CFB"));
  EXPECT_TRUE(user_file("V-PREFER.CFB"));
  EXPECT_EQ(saves(), 1);
}

TEST_F(AppClose, NoWritesNoConfigurationButTheRest) {
  set_autosave(true, true);
  change_strength();
  sink.message_box_answer = IDX_NO;
  EXPECT_TRUE(app_close_test());
  EXPECT_FALSE(user_file("V-AUTO.CFB"));
  EXPECT_TRUE(user_file("V-PREFER.CFB"));
  EXPECT_EQ(saves(), 1);
}

TEST_F(AppClose, OnlyTheFirstTwoCloseTestsSave) {
  EXPECT_TRUE(app_close_test());
  EXPECT_TRUE(app_close_test());
  fs::remove(inst.user_folder() + "/CONFIG/V-PREFER.CFB");
  change_strength();
  EXPECT_TRUE(app_close_test());
  EXPECT_TRUE(sink.monitor_has("..TApp::CanClose 2\n"));
  EXPECT_FALSE(user_file("V-PREFER.CFB"));
  EXPECT_FALSE(user_file("V-AUTO.CFB"));
  EXPECT_EQ(saves(), 2);
}

TEST_F(AppClose, FastExitSavesTheProgressOnly) {
  change_strength();
  app_fast_exit_saves();
  EXPECT_TRUE(sink.monitor_has("..FastExit\n"));
  EXPECT_EQ(saves(), 1);
  EXPECT_FALSE(user_file("V-PREFER.CFB"));
  EXPECT_FALSE(user_file("V-AUTO.CFB"));
}

}  // namespace
