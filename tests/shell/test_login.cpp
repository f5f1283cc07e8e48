// The login dialog's rules: its settings, template, place and logo, and
// what a start does with the typed name.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/bridge.h"
#include "core/config.h"
#include "core/startup.h"
#include "core/types.h"
#include "shell/login.h"
#include "shell/shell_settings.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/installation.h"

namespace {

namespace fs = std::filesystem;

TEST(LoginSettings, SizeAndGreetingLinesAreChecked) {
  reset_shell_settings_for_test();
  struct row {
    int value, stored;
  } rows[] = {{-5, 0}, {0, 0}, {1, 1}, {7, 1}};
  for (const row& r : rows) {
    set_about_dialog(r.value);
    EXPECT_EQ(get_about_dialog(), r.stored) << r.value;
  }
  set_greeting(1, "one");
  set_greeting(6, "six");
  set_greeting(3, "three");
  EXPECT_STREQ(get_greeting(1), "");
  EXPECT_STREQ(get_greeting(6), "");
  EXPECT_STREQ(get_greeting(3), "three");
  EXPECT_STREQ(get_logo(), "AUTHOR");
  reset_shell_settings_for_test();
}

// The number is 140, plus 2 for dialog size 1, plus 1 for a known name: size 1 with a known name
// gives 143.
TEST(LoginDialog, TemplateByDialogSizeAndKnownName) {
  EXPECT_EQ(login_template(0, false), 140);
  EXPECT_EQ(login_template(0, true), 141);
  EXPECT_EQ(login_template(1, false), 142);
  EXPECT_EQ(login_template(1, true), 143);
}

// The expected x is half the free width less 10: (1280 - 466) / 2 - 10 = 397. Width 1257 leaves
// 23, halved to 11 in integers, hence 1. The height gets no such shift: (1024 - 330) / 2 = 347.
TEST(LoginDialog, CentredALittleLeftOrAtTheLeftEdge) {
  struct row {
    int w, x;
  } rows[] = {{466, 397}, {1257, 1}, {1256, 2}};
  for (const row& r : rows) EXPECT_EQ(login_position(1280, 1024, r.w, 330).x, r.x) << r.w;
  EXPECT_EQ(login_position(1280, 1024, 466, 330).y, 347);
}

// 3 and 14 differ in parity, so the second logo is used; 22 and 14 are both even, so it is not.
// The last three calls each withdraw one other condition while the parity still fits.
TEST(LoginDialog, SecondLogoOnDaysOfTheOtherParity) {
  EXPECT_TRUE(login_uses_second_logo(true, "LOGO2", true, 3, 14));
  EXPECT_FALSE(login_uses_second_logo(true, "LOGO2", true, 22, 14));
  EXPECT_FALSE(login_uses_second_logo(false, "LOGO2", true, 3, 14));
  EXPECT_FALSE(login_uses_second_logo(true, "", true, 3, 14));
  EXPECT_FALSE(login_uses_second_logo(true, "LOGO2", false, 3, 14));
}

// INIT_CONFIG_FIRST_START gives 0 whatever the two flags say; in the other rows the flags decide
// the command.
TEST(LoginDialog, TheStartCommandByProgressAndButton) {
  struct row {
    bool new_user, contents;
    int mode, command;
  } rows[] = {{false, false, INIT_CONFIG_NONE, 1105}, {false, true, INIT_CONFIG_NONE, 1103},
              {true, false, INIT_CONFIG_MENU, 1107},  {true, true, INIT_CONFIG_NONE, 1109},
              {true, false, INIT_CONFIG_FIRST_START, 0}, {false, true, INIT_CONFIG_FIRST_START, 0}};
  for (const row& r : rows)
    EXPECT_EQ(login_command(r.new_user, r.contents, r.mode), r.command) << r.new_user << r.contents << r.mode;
}

class LoginStart : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    inst.use_startup_log();
    const char* argv[] = {"velmora"};
    ASSERT_EQ(start_up(1, argv), 0);
    // Raised beforehand so that a test can tell a start that ends the dialog, which lowers it,
    // from one that leaves it open.
    set_no_login_flag(true);
    // Drops what the startup recorded, so that message counts cover the test's own calls only.
    sink.clear();
  }
  void TearDown() override {
    shut_down();
    EngineTest::TearDown();
  }
  // The file's existence is the evidence that a start has written the user's configuration.
  bool user_config() const { return fs::exists(inst.user_folder() + "/CONFIG/V-AUTO.CFB"); }
  fixture_installation inst;
};

TEST_F(LoginStart, AnEmptyNameKeepsTheDialogOpen) {
  const login_result r = login_start("", false, "");
  EXPECT_FALSE(r.ends);
  EXPECT_EQ(r.command, 0);
  ASSERT_EQ(sink.count("message_box 4 "), 1);
  EXPECT_TRUE(get_no_login_flag());
}

TEST_F(LoginStart, ANewNameIsStoredAndTheNewUserIntroduced) {
  const login_result r = login_start("Anna Karenina Arkadyevna Oblonskaya", false, "");
  EXPECT_TRUE(r.ends);
  EXPECT_TRUE(r.new_user);
  EXPECT_EQ(r.command, 1107);
  EXPECT_STREQ(get_player_name(SOUTH, false), "Anna Karenina Arkadyevn");  // 23 characters
  EXPECT_TRUE(has_custom_player_name(SOUTH));
  EXPECT_TRUE(user_config());
  EXPECT_FALSE(get_no_login_flag());
  // 1109 is what login_command gives for a new user with contents set, so the new-user state still
  // holds when the typed and known names match.
  EXPECT_EQ(login_start("Anna", true, "Anna").command, 1109);
}

TEST_F(LoginStart, TheKnownNameWritesNothing) {
  set_player_name(SOUTH, "Anna", 'U');
  EXPECT_TRUE(login_start("Anna", true, "Anna").ends);
  EXPECT_FALSE(user_config());
}

}  // namespace
