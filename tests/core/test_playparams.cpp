// Play-rule parameters: lookups per side, play-rule files, configuration
// lines, the game-log print and the sums of fired rules.
#include <filesystem>
#include <string>

#include "core/language.h"
#include "core/monitor.h"
#include "playengine/playparams.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Checks a table of play parameters that holds one value per side. Changes reach it by name,
// through a direct call, a rule file or a configuration line, and are read back by index after a
// side has been selected. Selection and current folder outlive the call that sets them, so the
// fixture restores the folder. Messages collect in the sink, which is cleared wherever a test
// compares one message exactly.
constexpr int J_TRY_LOW = 60;

class PlayParams : public EngineTest {
 protected:
  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  // An empty saved_dir_ means this test did not change it.
  void TearDown() override {
    if (!saved_dir_.empty()) std::filesystem::current_path(saved_dir_);
    EngineTest::TearDown();
  }
  // Writes playrule/<name> in a fresh folder and makes it the current folder.
  void write_rule_file(const std::string& name, const std::string& text) {
    dir_.write("playrule/" + name, text);
    // Saved on the first call alone: a second call would otherwise record the temporary folder as
    // the place to return to.
    if (saved_dir_.empty()) saved_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  // The side stays selected after the return, so a later bare get_play_param reads the side of the
  // last value() call.
  int value(int side, int index) {
    select_param_side(side);
    return get_play_param(index);
  }
  std::string printed() {
    std::string out;
    // The line count comes back as the result and the text through the argument, so lines_ is
    // current only after printed() has run.
    lines_ = print_params(out, '.');
    return out;
  }
  temp_dir dir_;
  std::filesystem::path saved_dir_;
  int lines_ = -1;
};

TEST_F(PlayParams, DefaultsAndInvalidIndices) {
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(lines_, 0);
  EXPECT_EQ(value(0, 1), 1000);
  EXPECT_EQ(value(1, 29), -2000);
  EXPECT_EQ(value(1, J_TRY_LOW), 20);
  EXPECT_EQ(value(0, 119), 0);
  EXPECT_STREQ(play_param_name(118), "J_DISCARD_WRONG_SIGNAL");
  EXPECT_STREQ(play_param_name(119), "NEW");
  // These are the neighbours of the valid range 1 to 119. A rejected read gives 0, just as the
  // valid index 119 does here, so the message is what tells them apart.
  for (int bad : {0, 120, -1}) {
    sink.clear();
    EXPECT_EQ(get_play_param(bad), 0);
    EXPECT_EQ(sink.monitor_text, "p-param param " + std::to_string(bad) + " invalid\n");
  }
}

TEST_F(PlayParams, SidesKeepTheirOwnValues) {
  // The trace of successful changes is read below, so the debug channel is switched on before the
  // first of them.
  set_monitor_entry(CH_DEBUG, 1, true, false, false);
  EXPECT_TRUE(set_one_param_value(0, "J_TRY_LOW", 25));
  EXPECT_EQ(sink.monitor_text, "set_one_param_value for N/S: J_TRY_LOW = 25\n");
  EXPECT_TRUE(set_one_param_value(3, "J_TRY_LOW", 20));  // any side but 0 is East-West
  EXPECT_EQ(value(0, J_TRY_LOW), 25);
  EXPECT_EQ(value(1, J_TRY_LOW), 20);
  EXPECT_EQ(get_play_param(J_TRY_LOW), 20) << "the selection stays until the next one";
  // East-West was set to 20, its default, and does not appear: the print lists differences from
  // the defaults, not the parameters that were written.
  EXPECT_EQ(printed(), ".Params     : J_TRY_LOW.NS=25\n");
  EXPECT_EQ(lines_, 1);

  set_one_param_value(1, "TU6", 70000);  // cut to 16 bits
  // 70000 is 65536 + 4464, so 4464 remains. The digit in a name is no offset either: TU3 has index
  // 22, TU6 index 24.
  EXPECT_EQ(value(1, 24), 70000 - 65536);

  sink.clear();
  // A direct call needs the exact case, unlike a rule file, whose names are upper-cased first.
  EXPECT_FALSE(set_one_param_value(0, "j_try_low", 1));
  EXPECT_NE(sink.monitor_text.find("Unknown playparam <j_try_low>, ignored\n"),
            std::string::npos);
  EXPECT_EQ(value(0, J_TRY_LOW), 25);
}

TEST_F(PlayParams, FiveChangesPrintOnTwoLines) {
  set_one_param_value(0, "LD1_N", 1);
  set_one_param_value(1, "LD1_N", 2);
  set_one_param_value(1, "TAP", 3);
  set_one_param_value(0, "J_TRUMP_04", 4);
  set_one_param_value(0, "J_TRY_LOW", 5);
  set_one_param_value(0, "J_DISCARD_WRONG_SIGNAL", 6);
  set_one_param_value(0, "NUL", 7);  // neither placeholder is ever printed
  set_one_param_value(0, "NEW", 8);
  // Both values of LD1_N share one entry, so the first line holds four parameters and the fifth
  // starts the second.
  EXPECT_EQ(printed(),
            ".Params     : LD1_N.NS=1.EW=2 TAP.EW=3 J_TRUMP_04.NS=4 J_TRY_LOW.NS=5\n"
            ".           : J_DISCARD_WRONG_SIGNAL.NS=6\n");
  EXPECT_EQ(lines_, 2);
  EXPECT_EQ(value(0, 0), 0) << "NUL stays unreadable";
  // NEW is stored and readable although the print leaves it out.
  EXPECT_EQ(value(0, 119), 8);
}

TEST_F(PlayParams, RuleFile) {
  set_monitor_entry(CH_DEBUG, 1, true, false, false);
  write_rule_file("mine.txt",
                  "# a comment line\n"
                  "{\"NAME\": \"J_TRY_LOW\", \"VALUENS\": 25, \"VALUEEW\": 15}\n"
                  "* another comment\n"
                  "name:tu0\n"                // keywords in any case, names upper-cased
                  "ValueNS: -12,COMMENT, \"VALUEEW\": 99\n"
                  "\"VALUEEW\": 7\n"          // the name stays in force on the next line
                  "NAME: \"LD2_S\"\n"
                  "VALUEEW\n"                 // last on its line: 0
                  "NAME: TU1\n"               // a token that begins with a blank names nothing
                  "{\"NAME\": \"NO_SUCH\", \"VALUENS\": 3}\n"
                  "{\"NAME\": \"NUL\", \"VALUENS\": 9}\n");
  // Unknown names inside the file do not make the load fail; they are reported and the remaining
  // lines still count.
  EXPECT_TRUE(load_param_file("mine.txt"));
  EXPECT_EQ(value(0, J_TRY_LOW), 25);
  EXPECT_EQ(value(1, J_TRY_LOW), 15);
  EXPECT_EQ(value(0, 19), -12);
  EXPECT_EQ(value(1, 19), 7);
  // The keyword without a value stored 0 for East-West, while North-South, not mentioned, keeps
  // its default of 100 below.
  EXPECT_EQ(value(1, 4), 0);
  EXPECT_EQ(value(0, 4), 100);
  EXPECT_EQ(value(0, 0), 0);
  EXPECT_EQ(value(0, 20), 1000);
  EXPECT_NE(sink.monitor_text.find("load_param_file mine.txt\n"), std::string::npos);
  EXPECT_NE(sink.monitor_text.find("set_one_param_value for E/W: J_TRY_LOW = 15\n"),
            std::string::npos);
  EXPECT_NE(sink.monitor_text.find("Unknown playparam <NO_SUCH>, ignored\n"), std::string::npos);
  // The table could not show this, since the next line of the file overwrites the value with 7;
  // hence the search in the trace.
  EXPECT_EQ(sink.monitor_text.find("= 99"), std::string::npos) << "COMMENT ends the line";
}

TEST_F(PlayParams, LongLinesAreReadInPieces) {
  // 159 characters, then the rest of the line as a line of its own.
  std::string filler(159 - 9, ' ');
  // "NAME:TU1," is 9 characters and the filler 150, so the first piece ends just before VALUENS.
  // The 5 still reaches TU1 because a name stays in force across lines.
  write_rule_file("long", "NAME:TU1," + filler + "VALUENS: 5\n");
  EXPECT_TRUE(load_param_file("long"));
  select_param_side(0);
  EXPECT_EQ(get_play_param(20), 5);
}

TEST_F(PlayParams, OnlyPlainFileNamesAreOpened) {
  write_rule_file("ok", "NAME:TU1,VALUENS:5\n");
  // This file really exists one level above playrule, so following "../outside" would set TU1 to
  // 6. The default of 1000 after the loop shows that no such path was opened.
  dir_.write("outside", "NAME:TU1,VALUENS:6\n");
  for (const char* name : {"../outside", "playrule/../../outside", "sub/ok", "sub\\ok", "C:ok",
                           "/etc/passwd", "..", ""}) {
    sink.clear();
    EXPECT_FALSE(load_param_file(name)) << name;
    EXPECT_NE(sink.monitor_text.find("is not a plain file name"), std::string::npos) << name;
  }
  EXPECT_EQ(value(0, 20), 1000);

  sink.clear();
  EXPECT_FALSE(load_param_file("missing"));
  // A plain name without a file brings up a message box, where a refused name leaves a monitor
  // line.
  EXPECT_EQ(sink.count("message_box 4"), 1);
  EXPECT_TRUE(load_param_file("ok"));
  EXPECT_EQ(value(0, 20), 5);
}

TEST_F(PlayParams, ConfigurationLines) {
  write_rule_file("cfg", "{\"NAME\": \"TU2\", \"VALUEEW\": 11}\n");
  // For a file entry the name comes in the third argument and the second may be null.
  EXPECT_TRUE(set_param_from_config("File", nullptr, "cfg"));
  EXPECT_EQ(value(1, 21), 11);

  EXPECT_TRUE(set_param_from_config("N", "J_TRY_LOW", "30"));
  EXPECT_TRUE(set_param_from_config("E/W", "J_TRY_LOW", "31"));
  EXPECT_TRUE(set_param_from_config("n", "TU3", "x"));  // no digits: 0
  // A side is named by N or E, or by the pair; the partner's letter alone is refused and changes
  // nothing.
  EXPECT_FALSE(set_param_from_config("S", "J_TRY_LOW", "1"));
  EXPECT_FALSE(set_param_from_config("W", "J_TRY_LOW", "1"));
  EXPECT_FALSE(set_param_from_config("", "J_TRY_LOW", "1"));
  EXPECT_EQ(value(0, J_TRY_LOW), 30);
  EXPECT_EQ(value(1, J_TRY_LOW), 31);
  EXPECT_EQ(value(0, 22), 0);

  // The letters of the interface language and the English ones.
  set_ui_language(LANG_GERMAN);
  EXPECT_TRUE(set_param_from_config("O", "J_TRY_LOW", "40"));
  EXPECT_TRUE(set_param_from_config("E", "J_TRY_LOW", "41"));
  EXPECT_EQ(value(1, J_TRY_LOW), 41);
  set_ui_language(LANG_FRENCH);
  EXPECT_FALSE(set_param_from_config("O", "J_TRY_LOW", "42"));  // French O is West
  EXPECT_EQ(value(1, J_TRY_LOW), 41);
}

TEST_F(PlayParams, SumsOfFiredRules) {
  // Zeroed so that the eight unused pairs add nothing when the count is raised to 40 below.
  param_mod_list list{};
  list.count = 4;
  list.mods[0] = {19, 30000};
  list.mods[1] = {20, 30000};
  list.mods[2] = {120, 5};  // invalid: left out and reported
  list.mods[3] = {29, -2000};
  // 30000 + 30000 - 2000 exceeds 32767, the 16-bit limit; the 5 of the invalid rule is missing
  // from it.
  EXPECT_EQ(sum_param_mods(list), 58000) << "no wrap at 16 bits";
  EXPECT_EQ(sink.monitor_text, "p-param (sum): invalid rule 120 (i 2)\n");

  list.count = 40;  // never read beyond the twelve pairs
  EXPECT_EQ(sum_param_mods(list), 58000);

  set_monitor_entry(CH_PLAY_GENER, 1, true, false, false);
  sink.clear();
  list.count = 2;
  print_param_mods(CH_PLAY_GENER, list);
  EXPECT_EQ(sink.monitor_text, "TU0 30000 TU1 30000 ");
}

}  // namespace
