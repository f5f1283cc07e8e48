// The configuration writers on an installation in a fresh folder: the
// preferences file, the user's configuration file and its reference copy,
// single keys of V-INIT.CFB, and failed writes that keep the old file.
#include <cstdio>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/bridge.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/help.h"
#include "core/memory.h"
#include "core/timing.h"
#include "core/types.h"
#include "graphics/graphics_settings.h"
#include "knowledge/conventions.h"
#include "lessons/lesson_settings.h"
#include "playengine/strength.h"
#include "tests/support/current_folder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The writers' output is compared as whole text, so blank lines count: here one follows the
// version, while in the configuration header one precedes it. Name and version come from the
// product constants, so a new version does not break the tests.
const std::string PREFER_HEADER = std::string("# ") + VELMORA_PRODUCT_NAME +
                                  " - stored preferences\n.version = " + VELMORA_PRODUCT_VERSION +
                                  "\n\n";
const std::string CONFIG_HEADER = std::string("# ") + VELMORA_PRODUCT_NAME +
                                  " configuration file\n\n.version = " + VELMORA_PRODUCT_VERSION +
                                  "\n";

constexpr const char* INIT = "CONFIG/V-INIT.CFB";
constexpr const char* AUTO = "CONFIG/V-AUTO.CFB";
constexpr const char* PREFER = "CONFIG/V-PREFER.CFB";

// As the folder is new for each test and also the current one, the same relative names serve for
// dir and for the engine's own file access.
class ConfigWriter : public EngineTest {
 protected:
  temp_dir dir;
  current_folder here{dir.path()};

  // The installation's file and both passes, as at start-up.
  void start(const std::string& init_text) {
    dir.write(INIT, init_text);
    ASSERT_TRUE(load_config_files(true));
    // The roles are set between the two passes with the letter of the installation, so role lines
    // in the user's files, read next, have the last word.
    for (int seat = 0; seat < 4; ++seat) set_seat_kind(seat, seat == SOUTH ? SK_HUMAN : SK_COMPUTER, 'I');
    ASSERT_TRUE(load_config_files(false));
  }
  // Everything back to its state at load, as for the next run.
  void restart() {
    // The files in dir stay as they are, which is what makes this the next run and not a new
    // installation. The sink has to be hooked in again after the reset, or later messages would
    // not be recorded.
    reset_engine_for_test();
    set_window_sink(&sink);
  }
  // Takes one line the way of the reader, split and then interpreted, without a file. If the split
  // fails, the interpreter is not called, so it does not see a half-filled result.
  bool apply(const std::string& line) {
    config_line s;
    return split_config_line(line.c_str(), &s) &&
           interpret_config_key(s.keys[0], s.keys[1], s.keys[2], s.keys[3], s.value, s.value2);
  }
  // What mode 8 writes: the configuration text as it stands.
  std::string config_text() {
    const std::string path = dir.file("text.cfb");
    FILE* file = std::fopen(path.c_str(), "w");
    // ASSERT macros need a function that returns nothing, so this one records the failure with
    // EXPECT and leaves by hand.
    EXPECT_NE(file, nullptr);
    if (!file) return "";
    EXPECT_TRUE(write_config_file(file, "now", CONFIG_WRITE_TO_FILE));
    std::fclose(file);
    return dir.read_text("text.cfb");
  }
  // A folder in the place of the file beside a target: writing fails.
  void block_writes_of(const std::string& name) { fs::create_directories(dir.file(name + ".new")); }
};

TEST_F(ConfigWriter, PreferencesAtInstallationValuesWriteOnlyTheHintNumber) {
  // These values come from the installation's file, so they are no choices of the user and stay
  // out of the preferences. The hint number is written even at 0.
  start("preference.show_alert = 0\npreference.moved_cards = 0\npreference.herz_statt_coeur = 1\n"
        "screen.cards_pref = C\ntrain.explain_mode = B\ntrain.sound_cache = 5\n");
  ASSERT_TRUE(write_preferences());
  EXPECT_EQ(dir.read_text(PREFER), PREFER_HEADER + "preference.prog_hint_nr = 0\n");
}

TEST_F(ConfigWriter, PreferenceLinesKeepTheirOrderAndReadBack) {
  start("");
  // The setters run in another order than the lines below, so the expected text shows that the
  // writer has an order of its own.
  set_delay(20, 'U');
  set_preference_flags(get_preference_flags() | PREF_SC_PASS | PREF_MAY_ASK);
  set_preference_flags2(get_preference_flags2() | PREF2_NO_SYMBOLS | PREF2_WARN_WRONG_BID);
  // A flag that the user switches off needs its line as well: it appears as show_vuln = 0, since
  // leaving it out would bring the installation's value back.
  set_preference_flags(get_preference_flags() & ~PREF_SHOW_VULN);
  set_bidbox_size('L');
  set_prog_hint_nr(3);
  // The speed 40 is written as moved_cards = 1.40. The splitter parts this at the point, so it
  // reads back as the two values 1 and 40.
  SetAnimationSpeed(40, 'C');
  ASSERT_TRUE(apply("preference.score_for_ew = 1"));
  set_explain_mode(get_explain_mode_code('S'), 'U');
  set_sound_cache(5, 'U');
  set_screen_cx(1024);
  set_cards_pref('A');
  // The blank and the point in this path would part it into several words, so the writer puts it
  // in quotation marks.
  set_editor_txt("C:\\Tools\\my edit.exe");
  dir.write("CONFIG/COLOR/Dark.COL", "# a dark table\n");
  // The file keeps the bare name, as colorfile = Dark, without the folder and the ending.
  read_color_file("Dark");
  const std::string expected = PREFER_HEADER +
                               "preference.delay = 20\n"
                               "preference.SC_pass = 1\n"
                               "preference.may_ask = 1\n"
                               "preference.bidbox_size = L\n"
                               "preference.prog_hint_nr = 3\n"
                               "preference.show_vuln = 0\n"
                               "preference.score_for_ew = 1\n"
                               "preference.moved_cards = 1.40\n"
                               "preference.warn_wrong_bid = 1\n"
                               "preference.no_symbols = 1\n"
                               "train.explain_mode = S\n"
                               "train.sound_cache = 5\n"
                               "screen.cx = 1024\n"
                               "screen.cards_pref = A\n"
                               "screen.editor_txt = \"C:\\Tools\\my edit.exe\"\n"
                               "colorfile = Dark\n";
  ASSERT_TRUE(write_preferences());
  EXPECT_EQ(dir.read_text(PREFER), expected);

  // The next run reads the same preferences and leaves the file alone.
  restart();
  start("");
  EXPECT_EQ(sink.monitor_text, "");
  // With the write blocked, success can only mean that the new text was compared with the file and
  // found equal.
  block_writes_of(PREFER);
  EXPECT_TRUE(write_preferences());
  EXPECT_EQ(dir.read_text(PREFER), expected);
}

TEST_F(ConfigWriter, RunThatChangesNothingRewritesNeitherUserFile) {
  // Both texts must match the writers' output to the character, including the blank after Declarer
  // and the order of the keys; otherwise the files would count as different.
  const std::string prefer = PREFER_HEADER + "preference.SC_all = 1\npreference.prog_hint_nr = 4\n";
  const std::string autocfg = CONFIG_HEADER + "general.cheating = Declarer \nmemory.model = 2\n";
  dir.write(PREFER, prefer);
  dir.write(AUTO, autocfg);
  start("memory.model = 3\n");
  block_writes_of(PREFER);
  block_writes_of(AUTO);

  EXPECT_FALSE(config_changed());
  EXPECT_TRUE(write_preferences()) << "an equal file is not written";
  EXPECT_EQ(dir.read(PREFER), prefer);

  // A changed setting would be written, and the blocked write keeps the old files.
  set_prog_hint_nr(5);
  // The hint number goes from 4 to 5, so this time the texts differ, the write is tried and the
  // block makes it fail.
  EXPECT_FALSE(write_preferences());
  EXPECT_EQ(dir.read(PREFER), prefer);
  memory_model(4, 'U');
  EXPECT_TRUE(config_changed());
  EXPECT_FALSE(write_config_file(nullptr, "", CONFIG_WRITE_USER_END));
  EXPECT_EQ(dir.read(AUTO), autocfg);
  // If the failed write took a new reference copy, the change would look saved and a later attempt
  // could be skipped.
  EXPECT_TRUE(config_changed()) << "a failed write keeps the reference copy";
}

TEST_F(ConfigWriter, UserConfigurationReadsBackTheSame) {
  // These two lines set the measure for the user's file: memory.model is changed from 3 to 5 below
  // and gets a line, while the N/S strength stays at 40 and gets none.
  start("memory.model = 3\nstrength.N/S = 40\n");
  set_cheating(CHEAT_DEFENDERS, 'U');
  set_player_name(EAST, "Ann Lee", 'U');
  set_player_name(WEST, "J.R. Smith", 'U');
  set_player_name(NORTH, "Bob", 'P');  // not the user's choice: not written
  ASSERT_TRUE(apply("preference.south_player = 0"));
  set_analyse_bids(1);
  memory_model(5, 'U');
  // Parts missing from the text are filled in, and the writer puts all of them down: 60,c12 comes
  // out as 60,c12,q6,r0,t1.
  parse_strength(1, "60,c12", 9, 'U');
  ASSERT_TRUE(set_lead_conv_from_code(0, CONTRACT_SUIT, "-hiK-lo2-ln4-lwY-3cM-"));
  ASSERT_TRUE(set_signal_conv_from_code(1, "-ldC-lwN-paA-pwN-dcS-maL-mcL-pcN-dsV-dnH-"));
  EXPECT_TRUE(config_changed());

  ASSERT_TRUE(write_config_file(nullptr, "My settings", CONFIG_WRITE_USER));
  EXPECT_FALSE(config_changed()) << "mode 0 takes a new reference copy";
  // Blanks in names are written as underscores. Ann_Lee then needs no quotation marks, but the
  // points in J.R._Smith would still part it, so that name is quoted.
  const std::string body =
      "general.cheating = Opponent \n"
      "preference.east_player_name = Ann_Lee\n"
      "preference.west_player_name = \"J.R._Smith\"\n"
      "preference.south_player = 0\n"
      "general.analyse_bids = 1\n"
      "memory.model = 5\n"
      "strength.E/W = 60,c12,q6,r0,t1\n"
      "conv.lead.N/S.Suit = -hiK-lo2-ln4-lwY-3cM-\n"
      "conv.signals.E/W = -ldC-lwN-paA-pwN-dcS-maL-mcL-pcN-dsV-dnH-\n";
  EXPECT_EQ(dir.read_text(AUTO), CONFIG_HEADER + ".description.eng = \"My settings\"\n\n" + body);
  // The same settings with another description give the same body, so the body can be compared
  // across runs whatever the description says.
  const std::string before = config_text();
  EXPECT_EQ(before, CONFIG_HEADER + ".description.eng = \"now\"\n\n" + body);

  restart();
  start("memory.model = 3\nstrength.N/S = 40\n");
  EXPECT_EQ(sink.monitor_text, "");
  EXPECT_EQ(config_text(), before);
  EXPECT_FALSE(config_changed());
  // The underscore of the file has become a blank again.
  EXPECT_STREQ(get_player_name(WEST, false), "J.R. Smith");
  EXPECT_EQ(get_memory_model(), 5);
  EXPECT_EQ(get_strength(1, 'U')->c, 12);
  EXPECT_EQ(get_cheating(), CHEAT_DEFENDERS);
  // The line south_player = 0 puts seat 0, North, at the bottom of the screen.
  EXPECT_EQ(get_screen_south(), NORTH);

  EXPECT_TRUE(write_config_file(nullptr, "", CONFIG_DROP_REFERENCE));
  EXPECT_TRUE(config_changed()) << "without a reference copy the text counts as changed";
}

TEST_F(ConfigWriter, UnclosedQuotesEndAtTheLineEndAndSaveToThemselves) {
  // One line ends in a carriage return and a line feed, the other in a line feed alone; neither
  // may get into the name.
  dir.write(AUTO, "preference.north_player_name = \"Ann\r\npreference.east_player_name = \"Bo Li\n");
  start("directory.help_dir = \"MANUAL\n");
  EXPECT_EQ(sink.monitor_text, "");
  EXPECT_STREQ(get_help_dir(), "MANUAL");
  EXPECT_STREQ(get_player_name(NORTH, false), "Ann");
  EXPECT_STREQ(get_player_name(EAST, false), "Bo Li");

  ASSERT_TRUE(write_config_file(nullptr, "", CONFIG_WRITE_USER));
  const std::string saved = dir.read_text(AUTO);
  // Three line ends in a row would mean that one of them had slipped into a saved value.
  EXPECT_EQ(saved.find("\n\n\n"), std::string::npos) << saved;
  restart();
  start("directory.help_dir = \"MANUAL\n");
  ASSERT_TRUE(write_config_file(nullptr, "", CONFIG_WRITE_USER));
  // Reading the saved file and saving again must change nothing, or the file would drift a little
  // with every run.
  EXPECT_EQ(dir.read_text(AUTO), saved);
}

// Whatever a player types as a name comes back after a restart:
// quotation marks anywhere, blanks, points and equals signs.
TEST_F(ConfigWriter, EveryPlayerNameReadsBackEqual) {
  struct row {
    const char* name;
    const char* line;  // as written, "" when not asked
  } rows[] = {
      {"\"Ann", "\"\"\"Ann\""},   {"\"Bob\"", "\"\"\"Bob\"\"\""}, {"Ann \"B\"", "Ann_\"B\""},
      {"Bo\"b", "Bo\"b"},        {"A.\"b", ""},                 {"\"", ""},
      {"\"\"", ""},              {"a=b", "a=b"},                 {"=", "="},
      {"x = \"y", ""},           {" lead", "_lead"},            {"tail. ", ""},
      {"J.R.", "\"J.R.\""},      {"a\tb", ""},                   {"#1", "#1"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // The V-AUTO.CFB of the row before is still there and start() reads it; the new name then
    // replaces the old one.
    restart();
    start("");
    set_player_name(SOUTH, r.name, 'U');
    // The name is taken from the engine, not from the table, because the promise is that what the
    // engine holds comes back, even if the setter keeps the typed text in another form.
    const std::string name = get_player_name(SOUTH, false);
    ASSERT_TRUE(write_config_file(nullptr, "", CONFIG_WRITE_USER));
    if (r.line[0]) {
      // The line end in the searched text fixes where the value stops, so a longer value with the
      // same beginning does not pass.
      EXPECT_NE(dir.read_text(AUTO).find(std::string("preference.south_player_name = ") + r.line + "\n"),
                std::string::npos)
          << dir.read_text(AUTO);
    }
    restart();
    start("");
    EXPECT_EQ(sink.monitor_text, "");
    EXPECT_EQ(get_player_name(SOUTH, false), name);
  }
}

TEST_F(ConfigWriter, TournamentWritesFormAndRolesButNoCheating) {
  start("");
  // In a tournament the form and the roles are written even where they equal the start values, as
  // for South and West. The cheating set below must leave no line, and the Extern seat East gets
  // none either.
  set_gmode(GM_TOURNAMENT);
  set_seat_kind(NORTH, SK_HUMAN, 'U');
  set_seat_kind(EAST, SK_EXTERN, 'U');
  set_cheating(CHEAT_ALL, 'U');
  EXPECT_EQ(config_text(), CONFIG_HEADER + ".description.eng = \"now\"\n\n"
                                           "general.gmode = Tournament  \n"
                                           "general.role.North    = Human        \n"
                                           "general.role.South    = Human        \n"
                                           "general.role.West     = Computer     \n");
  ASSERT_TRUE(write_config_file(nullptr, "", CONFIG_WRITE_USER_END));
  restart();
  start("");
  EXPECT_EQ(sink.monitor_text, "");
  EXPECT_EQ(get_seat_kind(NORTH), SK_HUMAN);
  // Without a line the role falls back to the one start() gives, which for East is the computer.
  EXPECT_EQ(get_seat_kind(EAST), SK_COMPUTER) << "no role line for an Extern seat";
}

TEST_F(ConfigWriter, WritesThatCannotBeDoneReportFailure) {
  // No CONFIG folder in the user folder.
  EXPECT_FALSE(write_preferences());
  EXPECT_FALSE(write_config_file(nullptr, "", CONFIG_WRITE_USER));
  EXPECT_TRUE(config_changed()) << "no reference copy was taken";
  // The writers do not create the folder on their own; its absence is a failure to be reported.
  EXPECT_FALSE(dir.exists("CONFIG"));

  dir.write(AUTO, "old\n");
  dir.write(PREFER, "old\n");
#ifndef _WIN32
  if (geteuid() != 0) {  // permissions bind only an ordinary user
    // Reading and entering stay allowed but no file can be created inside, so the failure comes
    // from the write itself.
    fs::permissions(dir.file("CONFIG"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(write_preferences());
    EXPECT_FALSE(write_config_file(nullptr, "", CONFIG_WRITE_USER));
    // The rights must come back before the next steps create folders in CONFIG, and before the
    // temporary folder is cleared away.
    fs::permissions(dir.file("CONFIG"), fs::perms::owner_all);
  }
#endif
  block_writes_of(PREFER);
  block_writes_of(AUTO);
  EXPECT_FALSE(write_preferences());
  EXPECT_FALSE(write_config_file(nullptr, "", CONFIG_WRITE_USER));
  EXPECT_EQ(dir.read(AUTO), "old\n");
  EXPECT_EQ(dir.read(PREFER), "old\n");
  EXPECT_FALSE(write_config_file(nullptr, "", CONFIG_WRITE_TO_FILE)) << "mode 8 needs a file";
}

TEST_F(ConfigWriter, RewriteReplacesTheKeyInPlace) {
  // The key stands here in three spellings: with a point, with a blank and with a quoted first
  // word. All three split into the same words and so are the same key, whereas CD_drive_x is
  // another word and must survive.
  dir.write(INIT,
            "# installation\n"
            ".version = 1\n"
            "\n"
            "language = EN\n"
            "directory.CD_drive = D:\n"
            "memory.model = 3\n"
            "directory CD_drive = F:\n"
            "\"directory\".CD_drive = G:\n"
            "directory.CD_drive_x = 1\n"
            "directory.sound_dir = X");
  std::string path;
  EXPECT_EQ(make_init_config_path(path), 1);
  EXPECT_EQ(path, "./CONFIG/V-INIT.CFB");

  ASSERT_TRUE(rewrite_init_config_key("directory.CD_drive", "E:"));
  // The three old lines are gone and the one new line stands after the comment, the version and
  // the blank line, before the first setting. The last line has gained its line end.
  EXPECT_EQ(dir.read_text(INIT),
            "# installation\n"
            ".version = 1\n"
            "\n"
            "directory.CD_drive = E:\n"
            "language = EN\n"
            "memory.model = 3\n"
            "directory.CD_drive_x = 1\n"
            "directory.sound_dir = X\n");
  ASSERT_TRUE(load_config_files(true));
  EXPECT_EQ(get_cd_drive(), 'E');

  // An empty value removes the key instead of writing a line without a value, which the splitter
  // would reject.
  ASSERT_TRUE(rewrite_init_config_key("directory.CD_drive", ""));
  EXPECT_EQ(dir.read_text(INIT),
            "# installation\n.version = 1\n\nlanguage = EN\nmemory.model = 3\n"
            "directory.CD_drive_x = 1\ndirectory.sound_dir = X\n");
  EXPECT_FALSE(dir.exists("CONFIG/V-INIT.CFB.new"));
}

TEST_F(ConfigWriter, RewriteOfAMissingOrFaultyInstallationFile) {
  EXPECT_FALSE(rewrite_init_config_key("memory.model", "3")) << "no CONFIG folder";
  // Removing a key from a file that does not exist has nothing to do, so it succeeds and creates
  // no file, while setting one fails for want of the folder.
  EXPECT_TRUE(rewrite_init_config_key("memory.model", "")) << "nothing to remove";
  EXPECT_FALSE(dir.exists(INIT));
  fs::create_directories(dir.file("CONFIG"));
  ASSERT_TRUE(rewrite_init_config_key("memory.model", "3"));
  EXPECT_EQ(dir.read_text(INIT), "memory.model = 3\n");

  dir.write(INIT, "# only comments\n");
  // Without any setting to stand before, the new line goes to the end of the file.
  ASSERT_TRUE(rewrite_init_config_key("memory.model", "2"));
  EXPECT_EQ(dir.read_text(INIT), "# only comments\nmemory.model = 2\n");
  // A last comment without its line end keeps the key out of it.
  dir.write(INIT, "# only comments");
  ASSERT_TRUE(rewrite_init_config_key("memory.model", "2"));
  EXPECT_EQ(dir.read_text(INIT), "# only comments\nmemory.model = 2\n");

  block_writes_of(INIT);
  EXPECT_FALSE(rewrite_init_config_key("memory.model", "4"));
  EXPECT_EQ(dir.read_text(INIT), "# only comments\nmemory.model = 2\n");
}

TEST_F(ConfigWriter, SoundFolderAndCdDrive) {
  dir.write(INIT, "language = EN\n");
  // This path has no drive letter, so it stores the sound folder alone. The next call stores the
  // folder first and the drive second; as a rewritten key goes to the top, the drive ends up above
  // the folder.
  ASSERT_TRUE(store_cd_drive_of_path(".\\TRAIN\\SOUNDS-MP3"));
  ASSERT_TRUE(store_cd_drive_of_path("E:\\SOUNDS"));
  EXPECT_EQ(get_cd_drive(), 'E');
  EXPECT_EQ(dir.read_text(INIT),
            "directory.CD_drive = E:\ndirectory.sound_dir = E:\\SOUNDS\nlanguage = EN\n");
  // The folder moves to the top again, and the drive E: known from before stays, because a path
  // without a letter says nothing about the drive.
  ASSERT_TRUE(store_cd_drive_of_path(".\\TRAIN\\SOUNDS"));
  EXPECT_EQ(dir.read_text(INIT),
            "directory.sound_dir = \".\\TRAIN\\SOUNDS\"\ndirectory.CD_drive = E:\nlanguage = EN\n")
      << "a folder with points is quoted, so that it reads back whole";
  ASSERT_TRUE(load_config_files(true));
  EXPECT_EQ(sink.monitor_text, "");

  set_store_in_userdir(0);
  ASSERT_TRUE(store_userdir_setting());
  // Position 0 shows that the new line is the first of the file.
  EXPECT_EQ(dir.read_text(INIT).find("directory.store_in_userdir = 0\n"), 0u);
}

TEST_F(ConfigWriter, FirstStartChoicesGoToTheInstallationFile) {
  dir.write(AUTO, "x\n");
  dir.write(PREFER, "x\n");
  start("is_init_config = 0\nscreen.cx = 800\n");
  // The line is_init_config = 0 is what puts the program in the mode for the first start; storing
  // the choices turns it to 1, so that the next start is an ordinary one.
  ASSERT_EQ(get_init_config_mode(), INIT_CONFIG_FIRST_START);
  memory_model(2, 'U');
  parse_strength(1, "50", 9, 'U');
  set_explain_mode(2, 'U');
  ASSERT_TRUE(store_init_config());
  // Each stored key goes to the top, so the file shows the calls in reverse: memory.model was
  // stored first and is_init_config last. The strength of both sides is stored, also that of N/S,
  // which the test did not touch.
  EXPECT_EQ(dir.read_text(INIT),
            "is_init_config = 1\ntrain.explain_mode = T\nstrength.E/W = 50\nstrength.N/S = 36\n"
            "memory.model = 2\nscreen.cx = 800\n");
  EXPECT_TRUE(dir.exists(AUTO)) << "the first start keeps the user's files";

  // From the menu the same call also removes the user's two files, so that old choices cannot
  // override the new ones.
  set_init_config_mode(INIT_CONFIG_MENU);
  ASSERT_TRUE(store_init_config());
  EXPECT_FALSE(dir.exists(AUTO));
  EXPECT_FALSE(dir.exists(PREFER));
  EXPECT_FALSE(config_changed()) << "a new reference copy was taken";
}

}  // namespace

// A configuration file that is there but cannot be read at the start (held
// by another program: a folder by its name stands in for it) is told once
// and kept. When the other program lets go later in the run, nothing the run
// saves, removes or sets replaces the student's lines.
TEST_F(ConfigWriter, AFileThatCannotBeReadAtTheStartIsToldOnceAndKept) {
  const std::string student = "# mine\nscreen.cx = 1024\npreference.show_alert = 0\n";
  struct row {
    const char* file;
    bool (*save)();
    // Storing the first-start choices answers true although the user's file is kept: its main
    // work, the write to V-INIT.CFB, succeeds in those rows.
    bool saved;  // what the save answers
  } rows[] = {
      {PREFER, [] { return write_preferences(); }, false},
      {AUTO, [] { return write_config_file(nullptr, "", CONFIG_WRITE_USER_END); }, false},
      {INIT, [] { return rewrite_init_config_key("memory.model", "2"); }, false},
      {INIT, [] { return store_userdir_setting(); }, false},
      // The first-start choices from the menu remove the user's files.
      {PREFER, [] { return store_init_config(); }, true},
      {AUTO, [] { return store_init_config(); }, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.file);
    // The reset also forgets which files could not be read, so each row starts as a new run and
    // gets its own message box.
    restart();
    sink.clear();
    fs::remove_all(dir.file("CONFIG"));
    if (std::string(r.file) != INIT) dir.write(INIT, "screen.cx = 800\n");
    // A folder by this name exists but cannot be read as a file, which sets it apart from a file
    // that is missing. In the V-INIT.CFB rows this call also creates CONFIG itself.
    fs::create_directories(dir.file(r.file));
    // An unreadable V-INIT.CFB makes the first pass fail; unreadable files of the user do not make
    // the second one fail.
    EXPECT_EQ(load_config_files(true), std::string(r.file) != INIT);
    for (int seat = 0; seat < 4; ++seat) set_seat_kind(seat, seat == SOUTH ? SK_HUMAN : SK_COMPUTER, 'I');
    ASSERT_TRUE(load_config_files(false));
    ASSERT_EQ(sink.count("message_box 4 "), 1);
    const std::string box = sink.with_prefix("message_box 4 ")[0];
    // The first 7 characters are CONFIG/, so the text searched for begins with the bare file name,
    // such as V-AUTO.CFB.
    EXPECT_NE(box.find(std::string(r.file).substr(7) + " cannot be read ("), std::string::npos) << box;
    // The box alone tells: no trace line opens the monitor window over it.
    EXPECT_EQ(sink.monitor_text, "");

    // From here on the file can be read and written, so a refusal below can only come from what
    // the run remembers of the start.
    fs::remove(dir.file(r.file));
    dir.write(r.file, student);
    // Without the menu mode the store_init_config rows would prove nothing, because the first
    // start keeps the user's files anyway.
    set_init_config_mode(INIT_CONFIG_MENU);
    EXPECT_EQ(r.save(), r.saved);
    EXPECT_EQ(dir.read(r.file), student);
    EXPECT_FALSE(dir.exists(std::string(r.file) + ".new"));
    EXPECT_EQ(sink.count("message_box"), 1) << "told once";
  }
}

// Setting one key of a V-INIT.CFB that cannot be read stores nothing: the
// file is not made the one key, even once it can be read again in the run.
TEST_F(ConfigWriter, RewriteOfAnInstallationFileThatCannotBeRead) {
  // No load comes before, so here the rewrite itself meets the unreadable file and has to tell
  // about it.
  fs::create_directories(dir.file(INIT));
  EXPECT_FALSE(rewrite_init_config_key("memory.model", "3"));
  EXPECT_TRUE(fs::is_directory(dir.file(INIT)));
  ASSERT_EQ(sink.count("message_box 4 "), 1);
  EXPECT_NE(sink.calls.back().find("V-INIT.CFB cannot be read"), std::string::npos) << sink.calls.back();
  fs::remove(dir.file(INIT));
  dir.write(INIT, "language = EN\nmemory.model = 1\n");
  // The file is in order now, but the run keeps to its first finding, and the setting is refused
  // without a second message. The drive and sound folder go through the same check.
  EXPECT_FALSE(rewrite_init_config_key("memory.model", "3"));
  EXPECT_FALSE(store_cd_drive_of_path("D:\\SOUND"));
  EXPECT_EQ(dir.read(INIT), "language = EN\nmemory.model = 1\n");
  EXPECT_EQ(sink.count("message_box"), 1);
}
