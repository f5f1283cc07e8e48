// Start-up and shut-down: the start switches, the user folder, the two
// configuration passes around it, and the product suffix and abbreviation.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/cards.h"
#include "core/config.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/scoring.h"
#include "core/startup.h"
#include "core/types.h"
#include "lessons/lesson_settings.h"
#include "platform/platform.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/installation.h"

namespace {

namespace fs = std::filesystem;

std::string slashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

class StartUp : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    inst.use_startup_log();
  }
  // Starts the engine with the words of the command line after the
  // program's name.
  int start(const std::vector<std::string>& words = {}) {
    std::vector<const char*> argv{"velmora"};
    for (const std::string& w : words) argv.push_back(w.c_str());
    return start_up(static_cast<int>(argv.size()), argv.data());
  }
  std::string startup_log() const { return inst.root().read_text("start.txt"); }
  fixture_installation inst;
};

TEST_F(StartUp, TheDefaultInstallationStartsCleanly) {
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(sink.monitor_text, "");  // nothing on Syserr
  // What V-INIT.CFB sets.
  EXPECT_EQ(get_scoring_method(), SCORING_TEAMS);
  EXPECT_EQ(get_memory_model(), 4);
  // The state after start-up.
  EXPECT_TRUE(pools_ready());
  EXPECT_NE(get_game_log_state()->file, nullptr);
  EXPECT_TRUE(fs::exists(inst.log_dir() + "/log-001.bdl"));
  EXPECT_TRUE(is_trace_file_open());
  EXPECT_TRUE(is_logging_enabled());
  for (int seat = 0; seat < 4; ++seat)
    EXPECT_EQ(get_seat_kind(seat), seat == SOUTH ? SK_HUMAN : SK_COMPUTER) << seat;
  EXPECT_EQ(get_dealer(), NORTH);
  EXPECT_EQ(get_vulnerability(), 0);
  EXPECT_EQ(get_card_status(0), 'D');
  EXPECT_EQ(get_init_config_mode(), INIT_CONFIG_NONE);
  EXPECT_STREQ(get_install_dir(), ".");
}

TEST_F(StartUp, TheUserFolderIsMadeInTheDocumentsFolder) {
  ASSERT_EQ(start(), 0);
  const std::string folder = inst.user_folder();
  EXPECT_EQ(slashes(get_user_dir()), folder);
  EXPECT_TRUE(fs::is_directory(folder + "/CONFIG"));
  EXPECT_TRUE(fs::is_directory(folder + "/DATA"));
  EXPECT_EQ(inst.root().read_text("home/Documents/BRIDGE-ZEX/NOTE.TXT"),
            "This folder contains user data for \"\",\n"
            "It can be removed when the program is (permanently) uninstalled.\n");
  // The User channel writes to the start-up log until the game log is open.
  EXPECT_NE(startup_log().find("- user_documents_path = "), std::string::npos);
  EXPECT_EQ(startup_log().find(" ok\n"), std::string::npos);  // all three were made now
}

TEST_F(StartUp, AnExistingUserFolderIsUsedAndItsNoteKept) {
  inst.root().write("home/Documents/BRIDGE-ZEX/NOTE.TXT", "my own note\n");
  inst.root().write("home/Documents/BRIDGE-ZEX/CONFIG/V-AUTO.CFB", "general.scoring = P\n");
  inst.write("CONFIG/V-AUTO.CFB", "general.scoring = R\n");  // not the user's: not read
  ASSERT_EQ(start(), 0);
  EXPECT_EQ(slashes(get_user_dir()), inst.user_folder());
  EXPECT_EQ(inst.root().read_text("home/Documents/BRIDGE-ZEX/NOTE.TXT"), "my own note\n");
  EXPECT_EQ(get_scoring_method(), SCORING_PAIRS);  // the second pass read the user's file
  const std::string log = startup_log();
  EXPECT_NE(log.find("- user_dir "), std::string::npos);
  EXPECT_NE(log.find("- CONFIG "), std::string::npos);
  EXPECT_EQ(log.find("- DATA "), std::string::npos);  // DATA was made now
  EXPECT_TRUE(fs::is_directory(inst.user_folder() + "/DATA"));
}

TEST_F(StartUp, TheConfiguredSuffixAndCaptionNameTheUserFolder) {
  inst.write("CONFIG/V-INIT.CFB", "directory.suffix = qrs\ntrain.caption = \"My Trainer\"\n");
  ASSERT_EQ(start(), 0);
  EXPECT_EQ(slashes(get_user_dir()), inst.documents() + "/BRIDGE-QRS");
  EXPECT_EQ(inst.root().read_text("home/Documents/BRIDGE-QRS/NOTE.TXT").rfind(
                "This folder contains user data for \"My Trainer\",\n", 0),
            0u);
}

// Each way to the installation folder as the user folder: the user's files
// are then read from the installation's CONFIG folder.
TEST_F(StartUp, WithoutAUsableDocumentsFolderTheInstallationServes) {
  struct folder_case {
    const char* what;
    const char* init;      // V-INIT.CFB
    bool homepath;         // HOMEPATH names the home folder
    bool documents;        // the Documents folder exists
    int long_home;         // characters of an extra level in the home folder
  } cases[] = {
      {"data kept in the installation", "directory.store_in_userdir = 0\n", true, true, 0},
      {"HOMEPATH unset", "", false, true, 0},
      {"no Documents folder", "", true, false, 0},
      {"a user folder too long for its files", "", true, true, 1},
  };
  for (const folder_case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_engine_for_test();
    fixture_installation here;
    here.write("CONFIG/V-INIT.CFB", c.init);
    here.write("CONFIG/V-AUTO.CFB", "general.scoring = P\n");
    std::string home = here.home();
    if (c.long_home) {
      // The Documents folder fits a path, the user folder with its log files does not.
      const size_t documents = std::string("/Documents").size();
      home += "/" + std::string(PLAT_PATH_MAX - 20 - home.size() - 1 - documents, 'h');
      fs::create_directories(home + "/Documents");
      plat_setenv("HOMEPATH", home.c_str());
    }
    if (!c.homepath) plat_setenv("HOMEPATH", nullptr);
    if (!c.documents) fs::remove(here.documents());
    EXPECT_EQ(start(), 0);
    EXPECT_STREQ(get_user_dir(), ".");
    EXPECT_EQ(get_scoring_method(), SCORING_PAIRS);
    EXPECT_FALSE(fs::exists(home + "/Documents/BRIDGE-ZEX"));
    EXPECT_EQ(get_game_log_state()->number, 1);
    reset_engine_for_test();
  }
}

TEST_F(StartUp, AMissingInitFileLeavesTheBuiltInSettingsAndStartUpGoesOn) {
  fs::remove(inst.install() + "/CONFIG/V-INIT.CFB");
  set_scoring_method(SCORING_RUBBER, 'I');
  EXPECT_EQ(start(), 1);
  EXPECT_TRUE(sink.monitor_has("- file missing: "));
  EXPECT_TRUE(sink.monitor_has("V-INIT.CFB"));
  // Everything after the first pass was done.
  EXPECT_EQ(slashes(get_user_dir()), inst.user_folder());
  EXPECT_NE(get_game_log_state()->file, nullptr);
  EXPECT_TRUE(pools_ready());
  EXPECT_EQ(get_seat_kind(SOUTH), SK_HUMAN);
  EXPECT_EQ(get_scoring_method(), SCORING_RUBBER);
}

TEST_F(StartUp, TheSwitchesOfTheCommandLine) {
  struct switch_case {
    std::vector<std::string> words;
    bool logging;
    int switches;
    int number;
    int init_mode;
    bool check_mode;
  } cases[] = {
      {{}, true, 0, 0, INIT_CONFIG_NONE, false},
      {{"/q"}, false, 0, 0, INIT_CONFIG_NONE, false},
      {{"/a", "x", "/q"}, false, 0, 0, INIT_CONFIG_NONE, false},   // x is skipped
      {{"/ax", "x", "/q"}, true, 0, 0, INIT_CONFIG_NONE, false},   // a longer a skips nothing
      {{"/a"}, true, 0, 0, INIT_CONFIG_NONE, false},               // nothing left to skip
      {{"name", "/q"}, true, 0, 0, INIT_CONFIG_NONE, false},       // a name ends the switches
      {{"/z", "/q"}, true, 0, 0, INIT_CONFIG_NONE, false},         // so does an unknown letter
      {{"-", "/q"}, true, 0, 0, INIT_CONFIG_NONE, false},
      {{"/i"}, true, 0, 0, INIT_CONFIG_FORCED, false},
      {{"-V", "-Q"}, false, 0, 0, INIT_CONFIG_NONE, true},
      {{"/n"}, true, 0, 2, INIT_CONFIG_NONE, false},
      {{"/n5"}, true, 0, 5, INIT_CONFIG_NONE, false},
      {{"/n99999999999"}, true, 0, 2147483647, INIT_CONFIG_NONE, false},
      {{"/l"}, true, 0x1, 0, INIT_CONFIG_NONE, false},
      {{"/lb"}, true, 0x1, 0, INIT_CONFIG_NONE, false},
      {{"/lp"}, true, 0x4, 0, INIT_CONFIG_NONE, false},
      {{"/lx", "/q"}, false, 0, 0, INIT_CONFIG_NONE, false},
      {{"/s"}, true, 0x2, 0, INIT_CONFIG_NONE, false},
      {{"/sb"}, true, 0x2, 0, INIT_CONFIG_NONE, false},
      {{"-Sp", "/L"}, true, 0x9, 0, INIT_CONFIG_NONE, false},
  };
  for (const switch_case& c : cases) {
    std::string line;
    for (const std::string& w : c.words) line += w + " ";
    SCOPED_TRACE(line);
    reset_engine_for_test();
    fixture_installation here;
    start(c.words);
    EXPECT_EQ(is_logging_enabled(), c.logging);
    EXPECT_EQ(get_start_switches(), c.switches);
    EXPECT_EQ(get_start_number(), c.number);
    EXPECT_EQ(get_init_config_mode(), c.init_mode);
    EXPECT_EQ(is_lesson_check_mode(), c.check_mode);
    reset_engine_for_test();
  }
}

TEST_F(StartUp, TheSwitchIKeepsTheForcedConfigurationOverTheInitFile) {
  inst.write("CONFIG/V-INIT.CFB", "is_init_config = 0\n");
  start({"/i"});
  EXPECT_EQ(get_init_config_mode(), INIT_CONFIG_FORCED);
  reset_engine_for_test();
  fixture_installation again;
  again.write("CONFIG/V-INIT.CFB", "is_init_config = 0\n");
  start();
  EXPECT_EQ(get_init_config_mode(), INIT_CONFIG_FIRST_START);
}

TEST_F(StartUp, TheUsersFilesOverrideTheSeatsAtStart) {
  inst.root().write("home/Documents/BRIDGE-ZEX/CONFIG/V-PREFER.CFB",
                    "general.role.S = C\npreference.pbn_logging = 1\n");
  start();
  EXPECT_EQ(get_seat_kind(SOUTH), SK_COMPUTER);
  EXPECT_TRUE(get_game_log_state()->pbn_logging);
}

TEST_F(StartUp, ShutDownActsOnce) {
  set_monitor_entry(CH_DEBUG, 1, true, false, false);
  start();
  monitor_print(CH_SYSERR, "one line for the log\n");
  shut_down();
  EXPECT_EQ(get_game_log_state()->file, nullptr);
  EXPECT_FALSE(is_trace_file_open());
  // The Syserr line went to the game log and to the trace file: both are kept.
  EXPECT_TRUE(fs::exists(inst.log_dir() + "/log-001.bdl"));
  EXPECT_TRUE(fs::exists(inst.log_dir() + "/log-001.brr"));
  sink.clear();
  EXPECT_EQ(shut_down(), 0);
  EXPECT_EQ(sink.monitor_text, "");
}

TEST_F(StartUp, ShutDownRemovesAnEmptyLogAndTraceFile) {
  set_monitor_entry(CH_DEBUG, 1, true, false, false);
  start();
  EXPECT_EQ(shut_down(), 0);
  EXPECT_NE(sink.monitor_text.find("poolfix: "), std::string::npos);
  EXPECT_FALSE(fs::exists(inst.log_dir() + "/log-001.bdl"));
  EXPECT_FALSE(fs::exists(inst.log_dir() + "/log-001.brr"));
}

TEST_F(StartUp, TheAbbreviationAndTheSuffix) {
  struct abbrev_case {
    const char* text;
    const char* abbrev;
    const char* prefix;
  } cases[] = {
      {"abc+xyz", "ABC", "XY"},
      {"abc", "ABC", "AB"},
      {"abc+xy", "ABC", "AB"},   // too short for a prefix of its own
      {"abc-xyz", "ABC", "AB"},  // no '+'
      {"abcd", "ABC", "AB"},
      {"", "ABC", "AB"},         // an empty text changes nothing
  };
  EXPECT_STREQ(get_product_abbrev(), "ZEX");
  EXPECT_STREQ(get_eval_line_prefix(), "ZE");
  for (const abbrev_case& c : cases) {
    SCOPED_TRACE(c.text);
    set_abbrev(c.text);
    EXPECT_STREQ(get_product_abbrev(), c.abbrev);
    EXPECT_STREQ(get_eval_line_prefix(), c.prefix);
  }
  // The suffix is the abbreviation until one is set.
  EXPECT_STREQ(get_product_suffix(), "ABC");
  set_product_suffix("de");
  EXPECT_STREQ(get_product_suffix(), "DE");
  set_product_suffix("wxyz");
  EXPECT_STREQ(get_product_suffix(), "WXY");
  set_product_suffix("");
  EXPECT_STREQ(get_product_suffix(), "ABC");
}

}  // namespace
