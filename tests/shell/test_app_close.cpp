// What the program saves when it closes: the configuration only when
// autosave is on and it changed (after the question when asked for), the
// preferences and the progress always, and only on the first two close
// tests; the fast exit saves the progress only.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/bridge.h"
#include "core/config.h"
#include "core/helpers.h"
#include "core/monitor.h"
#include "platform/platform.h"
#include "core/startup.h"
#include "core/stringstore.h"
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

// A settings file whose save fails at the end asks: Yes tries again (here
// after the file's name was freed, so it is written), No quits without it
// and the rest is still saved. A file kept because it could not be read
// was told at the start: never asked for.
TEST_F(AppClose, AFailedSaveAsksToTryAgainOrToQuitWithoutIt) {
  const std::string prefer = inst.user_folder() + "/CONFIG/V-PREFER.CFB";
  ASSERT_EQ(load_strings(), 0);
  struct row {
    const char* what;
    std::vector<int> answers;
    bool freed_at_first_box;  // the name is free again while the first box is open
    bool kept;
    int questions;
    bool written;
  } rows[] = {
      {"no quits without it", {IDX_NO}, false, false, 1, false},
      {"yes then no", {IDX_YES, IDX_NO}, false, false, 2, false},
      {"yes after the name was freed", {IDX_YES}, true, false, 1, true},
      {"kept unreadable", {IDX_NO}, false, true, 0, false},
  };
  for (const row& r : rows) {
    reset_app_close_for_test();
    reset_kept_files_for_test();
    sink.clear();
    fs::remove_all(prefer);
    fs::remove_all(inst.user_folder() + "/CONFIG/V-AUTO.CFB");
    // A folder by the new file's name: the save cannot make it.
    ASSERT_TRUE(make_dir((prefer + ".new").c_str())) << r.what;
    if (r.kept) keep_unreadable_file(prefer.c_str(), "in use");
    sink.message_box_answers = r.answers;
    sink.on_message_box = [&] {
      if (r.freed_at_first_box) plat_remove_dir((prefer + ".new").c_str());
    };
    change_strength();  // V-AUTO.CFB is saved too, and works
    EXPECT_TRUE(app_close_test()) << r.what;
    sink.on_message_box = nullptr;
    const auto questions = sink.with_prefix("message_box 2 ");
    EXPECT_EQ(static_cast<int>(questions.size()), r.questions) << r.what;
    for (const std::string& q : questions) {
      EXPECT_NE(q.find("Question|"), std::string::npos) << q;
      EXPECT_NE(q.find("V-PREFER.CFB"), std::string::npos) << q;
      EXPECT_NE(q.find("Yes tries to save it again; No quits without saving it."), std::string::npos) << q;
    }
    EXPECT_EQ(fs::is_regular_file(prefer), r.written) << r.what;
    EXPECT_TRUE(user_file("V-AUTO.CFB")) << r.what;
    EXPECT_EQ(saves(), 1) << r.what;
    // No line of it opens the monitor window.
    EXPECT_EQ(sink.monitor_text.find("cannot save"), std::string::npos) << r.what;
    plat_remove_dir((prefer + ".new").c_str());
  }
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
