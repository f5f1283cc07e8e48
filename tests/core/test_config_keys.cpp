// The configuration keys: the preference flag words, the settings and
// their installation values, the player names, the refusals and the keys
// that reach other modules.
#include <cstdint>
#include <string>

#include "core/auction.h"
#include "core/bridge.h"
#include "core/config.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/startup.h"
#include "core/timing.h"
#include "core/types.h"
#include "graphics/graphics_settings.h"
#include "knowledge/conventions.h"
#include "lessons/lesson_settings.h"
#include "playengine/playparams.h"
#include "playengine/strength.h"
#include "tests/support/current_folder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Fixture that feeds single configuration lines to the engine. A test applies a line and then asks
// the module that owns the setting for its value, so both the reading of the key and the delivery
// of the value are covered. ConfigFiles below adds a folder with real files for the tests that
// need the installation pass too.
class ConfigKeys : public EngineTest {
 protected:
  // One line as the second pass reads it (change letter 'U').
  bool apply(const std::string& line) {
    // The line is split first, and the interpreter runs only if that worked. A false result can
    // therefore come from either step; tests that care which one look at the monitor text.
    config_line s;
    return split_config_line(line.c_str(), &s) &&
           interpret_config_key(s.keys[0], s.keys[1], s.keys[2], s.keys[3], s.value, s.value2);
  }
};

// Every switch of the preference group with its word, bit and default.
struct switch_row {
  const char* key;
  // Must be 1 or 2: it is used as an index into defaults and in 3 - word, which names the other
  // word.
  int word;
  // A mask with one bit set, not a bit number.
  uint32_t bit;
  bool on;
};
// The table is the reference for both tests below. A new switch, or a changed default, has to be
// entered here and also in the two constants that the first test compares with.
constexpr switch_row SWITCHES[] = {
    {"SC_pass", 1, 0x1, false},
    {"SC_bids", 1, 0x2, false},
    {"SC_forced", 1, 0x4, false},
    {"SC_all", 1, 0x8, false},
    {"take_forced", 1, 0x10, false},
    {"show_alert", 1, 0x20, true},
    {"show_self_alert", 1, 0x40, true},
    {"show_stop", 1, 0x80, true},
    {"bidding_start_west", 1, 0x100, false},
    {"bidding_start_south", 1, 0x200, false},
    {"switch_ns_hands", 1, 0x400, true},
    {"suit_seq_shcd", 1, 0x800, false},
    {"suit_seq_trump_first", 1, 0x1000, true},
    {"display_inv_cards", 1, 0x2000, true},
    {"verified_display", 1, 0x4000, false},
    {"display_ns_hands_as_arc", 1, 0x8000, true},
    {"show_vuln", 1, 0x10000, true},
    {"moved_cards", 1, 0x20000, true},
    {"may_ask", 1, 0x40000, false},
    {"verbose_network_messages", 1, 0x80000, false},
    {"autosave_prefs", 1, 0x100000, true},
    {"ask_before_autosave_prefs", 1, 0x200000, false},
    {"no_logging", 1, 0x400000, false},
    {"pbn_logging", 1, 0x800000, false},
    {"enhance_color", 1, 0x1000000, true},
    {"enhance_contrast", 1, 0x2000000, false},
    {"enhance_frame", 1, 0x4000000, false},
    {"north_to_south", 1, 0x8000000, false},
    {"use_native_cards", 1, 0x10000000, false},
    {"sound_method_2", 2, 0x1, false},
    {"show_progress_bar", 2, 0x2, true},
    {"show_team_tricks", 2, 0x4, false},
    {"show_ns_score", 2, 0x8, false},
    {"warn_wrong_bid", 2, 0x10, false},
    {"warn_weak_bid", 2, 0x20, false},
    {"warn_different_bid", 2, 0x40, false},
    {"warn_bidlist_also", 2, 0x80, false},
    {"warn_wrong_defense", 2, 0x100, false},
    {"warn_weak_card", 2, 0x200, false},
    {"warn_wrong_signal", 2, 0x400, false},
    {"herz_statt_coeur", 2, 0x800, false},
    {"disable_unhandled_bids", 2, 0x1000, false},
    {"disable_unhandled_zero_bids", 2, 0x2000, false},
    {"query_more_tricks", 2, 0x4000, false},
    {"no_symbols", 2, 0x40000000, false},
};

// Any number other than 1 gives the second word, in line with the rows of the table.
uint32_t word(int n) { return n == 1 ? get_preference_flags() : get_preference_flags2(); }

// Compares the words and the table with the same constants, so neither can drift unnoticed. For
// the second word one switch is on, show_progress_bar with bit 0x2; the first adds up the likes of
// 0x20, 0x40 and 0x80 to 0x0113B4E0.
TEST_F(ConfigKeys, FlagWordsStartAtTheDefaultsOfTheirSwitches) {
  // Indexed by word number, so place 0 stays unused.
  uint32_t defaults[3] = {0, 0, 0};
  for (const switch_row& s : SWITCHES)
    if (s.on) defaults[s.word] |= s.bit;
  EXPECT_EQ(get_preference_flags(), 0x0113B4E0u);
  EXPECT_EQ(get_preference_flags2(), 0x00000002u);
  EXPECT_EQ(defaults[1], 0x0113B4E0u);
  EXPECT_EQ(defaults[2], 0x00000002u);
}

// Each switch is turned on and then off, with the words read anew before it, so that any other bit
// that changes is noticed at once. All switches are off at the end, and both words must then be 0:
// a bit that is left over would have no key to clear it.
TEST_F(ConfigKeys, EachSwitchSetsAndClearsOnlyItsBit) {
  for (const switch_row& s : SWITCHES) {
    const uint32_t before1 = word(1), before2 = word(2);
    const std::string key = std::string("preference.") + s.key;
    ASSERT_TRUE(apply(key + " = 1")) << s.key;
    EXPECT_EQ(word(s.word), (s.word == 1 ? before1 : before2) | s.bit) << s.key;
    // 3 - word turns 1 into 2 and 2 into 1, the word that must not have changed.
    EXPECT_EQ(word(3 - s.word), s.word == 1 ? before2 : before1) << s.key;
    ASSERT_TRUE(apply(key + " = 0")) << s.key;
    EXPECT_EQ(word(s.word), (s.word == 1 ? before1 : before2) & ~s.bit) << s.key;
  }
  EXPECT_EQ(word(1), 0u) << "no key names the other bits";
  EXPECT_EQ(word(2), 0u);
}

// Everything but a plain 1 turns the switch off; it is not an error, so the line is still
// accepted. A blank inside quotes belongs to the value and spoils it, whereas without quotes the
// rest after the blank does no harm.
TEST_F(ConfigKeys, OnlyExactlyOneTurnsASwitchOn) {
  for (const char* value : {"01", "\"1 \"", "2", "yes", "x"}) {
    // All bits are set first, so that a value that is merely ignored would show as a bit still
    // standing.
    set_preference_flags(0xFFFFFFFF);
    ASSERT_TRUE(apply(std::string("preference.show_alert = ") + value)) << value;
    EXPECT_EQ(get_preference_flags() & PREF_SHOW_ALERT, 0u) << value;
  }
  ASSERT_TRUE(apply("preference.show_alert = 1 x"));
  EXPECT_NE(get_preference_flags() & PREF_SHOW_ALERT, 0u);
}

// Some switches do more than change a bit: the modules that depend on them have to hear of it
// right away.
TEST_F(ConfigKeys, SwitchesThatActAtOnce) {
  ASSERT_TRUE(apply("preference.no_logging = 1"));
  // The key says no_logging, so the module's own state is the reverse of the value.
  EXPECT_FALSE(is_logging_enabled());
  ASSERT_TRUE(apply("preference.no_logging = 0"));
  EXPECT_TRUE(is_logging_enabled());
  ASSERT_TRUE(apply("preference.pbn_logging = 1"));
  EXPECT_TRUE(get_game_log_state()->pbn_logging);

  sink.clear();
  ASSERT_TRUE(apply("preference.suit_seq_shcd = 1"));
  ASSERT_TRUE(apply("preference.suit_seq_trump_first = 0"));
  // Both keys change the order of the suits, so each one triggers the call, whether it turns its
  // switch on or off.
  EXPECT_EQ(sink.count("trump_first"), 2);

  // The part before the point is the switch and the part after it the speed, here on and 40.
  ASSERT_TRUE(apply("preference.moved_cards = 1.40"));
  EXPECT_EQ(GetAnimationSpeed(false), 40);
  ASSERT_TRUE(apply("preference.moved_cards = 0"));
  EXPECT_EQ(GetAnimationSpeed(false), 40) << "without a second value the speed stays";
  EXPECT_EQ(get_preference_flags() & PREF_MOVED_CARDS, 0u);
  EXPECT_EQ(GetAnimationSpeed(true), 50) << "the initial speed is not the configuration's";
}

// The accepted names are compared with regard to case, and more than one name leads to engine 0.
// Sides are named by N and E, which is why S is refused.
TEST_F(ConfigKeys, EngineValues) {
  struct row {
    const char* line;
    bool ok;
    int engine;
  } rows[] = {
      {"engine.N.playing = korvel2", true, 0},
      {"engine.N.playing = zo5", true, 1},
      {"engine.N.playing = korveln", true, 0},
      {"engine.N.playing = korvel1", true, 0},
      {"engine.N.playing = KORVEL2", false, 1},
      {"engine.N.playing = zo6", false, 1},
      {"engine.S.playing = zo5", false, 1},  // no side letter
      {"engine.N.thinking = zo5", false, 1},
  };
  for (const row& r : rows) {
    // Starts each row from engine 1, so that a 0 shows that the line took effect, and a refused
    // line must leave the 1 in place.
    set_playing_engine(0, 1);
    EXPECT_EQ(apply(r.line), r.ok) << r.line;
    EXPECT_EQ(get_playing_engine(0), r.engine) << r.line;
  }
  EXPECT_TRUE(apply("engine.E.bidding = zo5"));
}

class ConfigFiles : public ConfigKeys {
 protected:
  // Members are built in the order they stand and destroyed in reverse. The folder must exist
  // before here takes its path, and here must be gone before the folder is.
  temp_dir dir;
  current_folder here{dir.path()};
};

// Runs both passes and then writes the preferences. The installation pass fills the current values
// and also the installation's own copies; the second pass changes just the current ones, and
// writing compares the two.
TEST_F(ConfigFiles, InstallationFileSetsTheInstallationValues) {
  dir.write("CONFIG/V-INIT.CFB",
            "screen.cards_pref = C\nscreen.expl_box_pos = 2\npreference.show_alert = 0\n"
            "memory.model = 3\ntrain.explain_mode = S\ntrain.sound_cache = 10\n"
            "train.open_explanation = 1\nstrength.N/S = 50\n");
  dir.write("CONFIG/V-PREFER.CFB", "screen.cards_pref = A\npreference.show_alert = 1\n");
  ASSERT_TRUE(load_config_files(true));
  EXPECT_EQ(get_install_pref_flags(1) & PREF_SHOW_ALERT, 0u);
  EXPECT_EQ(get_explain_mode(), 1);
  // The S from the file appears twice, as the current mode and as the installation's. In the
  // second pass the latter must stay.
  EXPECT_EQ(get_init_explain_mode(), 1);
  EXPECT_EQ(get_init_sound_cache(), 10);
  EXPECT_EQ(get_open_explanation_default(), 1);
  EXPECT_EQ(get_strength(0, 'I')->strength, 50);
  ASSERT_TRUE(load_config_files(false));
  EXPECT_EQ(get_cards_pref(), 'A');
  // V-PREFER does not name this key, so the value from V-INIT is still in force, while cards_pref
  // above it was replaced.
  EXPECT_EQ(get_expl_box_pos(), 2);
  EXPECT_NE(get_preference_flags() & PREF_SHOW_ALERT, 0u);
  // The user's file has turned the switch on again; the installation's copy must still say off, or
  // the difference could not be found when writing.
  EXPECT_EQ(get_install_pref_flags(1) & PREF_SHOW_ALERT, 0u);
  // An empty monitor shows that no line of either file was met with a complaint.
  EXPECT_EQ(sink.monitor_text, "");

  // Only the card set differs from the installation's values now.
  ASSERT_TRUE(write_preferences());
  const std::string text = dir.read_text("CONFIG/V-PREFER.CFB");
  EXPECT_NE(text.find("screen.cards_pref = A\n"), std::string::npos) << text;
  // The switch is on for the user and off in the installation, so it has to be written. The
  // position of the box is 2 on both sides and is left out.
  EXPECT_NE(text.find("preference.show_alert = 1\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("expl_box_pos"), std::string::npos) << text;
  EXPECT_EQ(text.find("explain_mode"), std::string::npos) << text;
}

// A name may have up to 23 characters. The return value is not a sign of success: 24 letters give
// 24 although the name is refused, and Bob gives 3 for a seat that does not exist.
TEST_F(ConfigKeys, PlayerNames) {
  EXPECT_EQ(set_player_name(NORTH, std::string(24, 'x').c_str(), 'U'), 24);
  EXPECT_FALSE(has_custom_player_name(NORTH));
  EXPECT_FALSE(apply("preference.north_player_name = " + std::string(24, 'x')));
  EXPECT_TRUE(apply("preference.north_player_name = " + std::string(23, 'x')));
  EXPECT_EQ(get_player_name(NORTH, false), std::string(23, 'x'));

  // Giving a seat its standard name takes the custom name away, here the 23 letters set just
  // before, and returns 0.
  EXPECT_EQ(set_player_name(NORTH, "North", 'U'), 0);
  EXPECT_FALSE(has_custom_player_name(NORTH));
  EXPECT_STREQ(get_player_name(NORTH, true), "North");
  EXPECT_EQ(set_player_name(EAST, "", 'U'), 0);

  EXPECT_TRUE(apply("preference.west_player_name = Anna_Maria"));
  // With false the underscore is shown as a blank, and with true the name comes back as it was
  // written in the file.
  EXPECT_STREQ(get_player_name(WEST, false), "Anna Maria");
  EXPECT_STREQ(get_player_name(WEST, true), "Anna_Maria");
  EXPECT_TRUE(has_custom_player_name(WEST));
  EXPECT_NE(set_player_name(WEST, "Anna Maria", 'U'), 0);

  // A seat outside 0 to 3 gets a placeholder and not a read past the table.
  EXPECT_STREQ(get_player_name(4, false), "??");
  EXPECT_TRUE(has_custom_player_name(4));
  EXPECT_EQ(set_player_name(4, "Bob", 'U'), 3);
}

// Each word is tried with a value or seat that exists and with one that does not. A refused line
// must leave the earlier setting standing, as the cheating mode shows.
TEST_F(ConfigKeys, GeneralGroup) {
  EXPECT_TRUE(apply("general.role.North = Extern"));
  EXPECT_EQ(get_seat_kind(NORTH), SK_EXTERN);
  EXPECT_FALSE(apply("general.role.North = Robot"));
  EXPECT_FALSE(apply("general.role.X = Human"));
  EXPECT_TRUE(apply("general.view.East = Invisible"));
  EXPECT_EQ(get_seat_view(EAST), HV_HIDDEN);
  EXPECT_FALSE(apply("general.view.East = Zoom"));

  // The blank at the end of the value must not prevent the match.
  EXPECT_TRUE(apply("general.cheating = Computer_opponent "));
  EXPECT_EQ(get_cheating(), CHEAT_COMPUTER_DEFENDERS);
  EXPECT_FALSE(apply("general.cheating = Xeno"));
  // The game mode stays changed from here on. In a tournament the line must be refused, and the
  // mode set before it is still there afterwards.
  set_gmode(GM_TOURNAMENT);
  EXPECT_FALSE(apply("general.cheating = Always"));
  EXPECT_EQ(get_cheating(), CHEAT_COMPUTER_DEFENDERS);

  EXPECT_TRUE(apply("general.scoring = Pairs"));
  EXPECT_FALSE(apply("general.scoring = Imps"));
  EXPECT_TRUE(apply("general.analyse_cards = 1"));
  EXPECT_EQ(get_analyse_cards(), 1);
  EXPECT_TRUE(apply("general.deal_file = x"));

  sink.clear();
  EXPECT_FALSE(apply("general.colour = 1"));
  EXPECT_EQ(sink.monitor_text, "--- unknown second keyword <colour>\n");
}

// The result and the message are independent of each other. Some unknown keys are refused with a
// message, some are refused silently, and some are accepted without any message.
TEST_F(ConfigKeys, UnknownKeyWords) {
  struct row {
    const char* line;
    bool ok;
    const char* message;
  } rows[] = {
      {"Language = EN", false, "--- unknown first keyword <Language>\n"},
      {"preference.speed = 1", false, "--- unknown second keyword <speed>\n"},
      {"train.speed = 1", false, "--- unknown second keyword <speed>\n"},
      {"directory.home = x", false, "--- unknown second keyword <home>\n"},
      {"conv.bids.x = 1", false, "--- unknown second keyword <bids>\n"},
      {"conv.bidding.value.1 = 1", false, "--- unknown second keyword <value>\n"},
      {"screen.depth = 8", false, ""},
      {"memory.pages = 8", false, ""},
      {"memory.vars = 8", true, ""},
      {"bidsimul.any.thing = 8", true, ""},
      {"screen_owl.x = 1", true, ""},
      {"directory.tcp_port = 80", true, ""},
  };
  for (const row& r : rows) {
    // The text is compared as a whole, so the lines of the row before have to be cleared away.
    sink.clear();
    EXPECT_EQ(apply(r.line), r.ok) << r.line;
    EXPECT_EQ(sink.monitor_text, r.message) << r.line;
  }
}

// Values that end up in a file or folder name may not contain separators, drive colons or blanks.
// Two abbreviations can be joined by a plus sign, but something has to follow it.
TEST_F(ConfigKeys, NamesThatBecomePartsOfPathsArePlain) {
  struct row {
    const char* line;
    bool ok;
  } rows[] = {
      {"directory.suffix = AB1", true},
      {"directory.suffix = A_-", true},
      {"directory.suffix = \"..\"", false},
      {"directory.suffix = \"A\\\\B\"", false},
      {"directory.suffix = \"A/B\"", false},
      {"directory.suffix = \"A B\"", false},
      {"directory.suffix = \"\"", false},
      {"train.abbrev = KVX+ABC", true},
      {"train.abbrev = KV+", false},
      {"train.abbrev = \"K:X\"", false},
      {"colorfile = Dark", true},
      {"colorfile = \"..\\\\..\\\\Windows\\\\win\"", false},
      {"colorfile = \"C:evil\"", false},
      {"colorfile = \"sub/dark\"", false},
  };
  for (const row& r : rows) EXPECT_EQ(apply(r.line), r.ok) << r.line;
  // A_- is the last suffix that was accepted; the refused ones after it have not replaced it.
  EXPECT_STREQ(get_product_suffix(), "A_-");
  EXPECT_STREQ(get_color_file(), "") << "no such scheme file";
  // Of the four color schemes just the plain name was passed on to the window. The line counts as
  // accepted even though no file of that name was found.
  EXPECT_EQ(sink.count("color "), 1);
}

// Keys treat a number out of range in different ways, and both are fixed here: fixpool refuses it,
// while the screen size is held at the largest int.
TEST_F(ConfigKeys, NumbersAndLettersThatCouldHarmAreRefused) {
  EXPECT_FALSE(apply("memory.fixpool = -1"));
  EXPECT_FALSE(apply("memory.fixpool = 99999999999"));
  EXPECT_TRUE(apply("memory.fixpool = 70000"));
  EXPECT_FALSE(apply("preference.south_player = 7"));
  EXPECT_TRUE(apply("preference.south_player = 0"));
  // The value is a seat number, so 0 stands for North; the 7 before it was no seat and was
  // refused.
  EXPECT_EQ(get_screen_south(), NORTH);
  EXPECT_FALSE(apply("preference.bidbox_size = \"\""));
  EXPECT_FALSE(apply("directory.CD_drive = \"\""));
  EXPECT_TRUE(apply("directory.CD_drive = E:"));
  // One letter is kept from the value, without the colon.
  EXPECT_EQ(get_cd_drive(), 'E');
  EXPECT_TRUE(apply("screen.cx = 99999999999999"));
  EXPECT_EQ(get_screen_cx(), 2147483647);
  EXPECT_TRUE(apply("screen.cy =   -12abc"));
  // Blanks in front are skipped and reading stops at the first character that is not a digit, so
  // the letters after -12 are dropped.
  EXPECT_EQ(get_screen_cy(), -12);
}

// Strength is kept for a side and not for a seat: N/S and S both go to record 0, E/W and W to
// record 1. Each line replaces what the one before has set for that side.
TEST_F(ConfigKeys, StrengthKeys) {
  EXPECT_TRUE(apply("strength.N/S = 50.20"));
  EXPECT_EQ(get_strength(0, 'U')->strength, 50);
  // The number after the point is not taken as it stands: 20 was asked for and 16 is read back.
  EXPECT_EQ(get_strength(0, 'U')->c, 16) << "the depth stays within the band of the strength";
  EXPECT_TRUE(apply("strength.E/W = 80n"));
  EXPECT_EQ(get_strength(1, 'U')->strength, 80);
  EXPECT_EQ(get_max_deals(1), 240);
  EXPECT_TRUE(apply("strength.W = 40x"));
  EXPECT_EQ(get_strength(1, 'U')->strength, 40) << "West counts for East-West";
  EXPECT_TRUE(apply("strength.S = 60,c12,q3,r0,t0"));
  EXPECT_EQ(get_strength(0, 'U')->c, 12);
  EXPECT_EQ(get_strength(0, 'U')->t, 0);
  EXPECT_FALSE(apply("strength.X = 40"));
  EXPECT_EQ(get_strength(0, 'I')->strength, STRENGTH_START) << "the user's files set no initial record";
}

// The lead agreements are kept by side and by kind of contract, so the E/W line for notrump and
// the N/S line for suits fill different records. Both conv and convention are accepted as the
// first word.
TEST_F(ConfigKeys, ConventionKeys) {
  EXPECT_TRUE(apply("conv.lead.E/W.Notrump = -hiK-lo2-ln4-lwY-3cM-"));
  EXPECT_EQ(get_lead_conv(1, CONTRACT_NOTRUMP)->hi, 2);
  EXPECT_EQ(get_lead_conv(1, CONTRACT_NOTRUMP)->three_c, 2);
  EXPECT_TRUE(apply("convention.lead.N/S.Suit = -hiK-lo2-ln4-lwY-3cM-"));
  EXPECT_EQ(get_lead_conv(0, CONTRACT_SUIT)->hi, 2);
  EXPECT_FALSE(apply("conv.lead.N/S.Trumps = -hiK-"));
  EXPECT_FALSE(apply("conv.lead.X/Y.Suit = -hiK-"));
  EXPECT_FALSE(apply("conv.lead.N/S = -hiK-")) << "three key words hold the sign in the fourth place";
  // Unlike the lead, the signals have no word for the contract, so the side is the last key word
  // here.
  EXPECT_TRUE(apply("conv.signals.E/W = -ldC-lwN-paA-pwN-dcS-maL-mcL-pcN-dsV-dnH-"));
  EXPECT_EQ(get_signal_conv(1)->ld, 2);
  EXPECT_EQ(get_signal_conv(1)->dn, 2);
  EXPECT_TRUE(apply("conv.bidding.name.0 = Stayman"));
  EXPECT_TRUE(apply("conv.bidding.val.0 = 1"));
  // The last word has to be a number, as it picks the entry that the name or value is for.
  EXPECT_FALSE(apply("conv.bidding.val.x = 1"));
}

// Each group checks a key by asking the module that keeps the value, and most add a line that must
// be refused or a value that must stay.
TEST_F(ConfigKeys, KeysThatReachOtherModules) {
  EXPECT_TRUE(apply("parameter.N.J_TRY_LOW = 25"));
  // The parameters are kept per side and read from the side selected, so N has to be selected
  // before the value is fetched.
  select_param_side(0);
  EXPECT_EQ(get_play_param(60), 25);
  EXPECT_FALSE(apply("parameter.X.J_TRY_LOW = 25"));

  EXPECT_TRUE(apply("preference.delay = 50"));
  int delay = 0;
  EXPECT_TRUE(get_delay(&delay));
  EXPECT_EQ(delay, 50);

  EXPECT_TRUE(apply("memory.model = 2"));
  EXPECT_EQ(get_memory_model(), 2);
  // A line of the user's files changes the current model, while the initial one keeps its value of
  // 4.
  EXPECT_EQ(get_initial_memory_model(), 4);

  // A small letter does as well as the capital one in the installation file.
  EXPECT_TRUE(apply("train.explain_mode = s"));
  EXPECT_EQ(get_explain_mode(), 1);
  EXPECT_EQ(get_init_explain_mode(), 2);  // the installation's value stays
  EXPECT_FALSE(apply("train.explain_mode = X"));
  EXPECT_TRUE(apply("train.greeting5 = \"Welcome back\""));
  EXPECT_FALSE(apply("train.greeting6 = x"));

  // Has to be set before the lines below, because a key with a w prefix counts for one family of
  // Windows and is compared with this value. The entries run from 1 to 16, so 17 and 0 are
  // refused.
  windows_family = 3;
  EXPECT_TRUE(apply("screen.bidhelpitem.wX_1 = Title file"));  // not on this family: no effect
  EXPECT_TRUE(apply("screen.bidhelpitem.w9_1 = Title file"));
  EXPECT_FALSE(apply("screen.bidhelpitem.w9_17 = Title file"));
  EXPECT_TRUE(apply("screen.bidhelpitem.16 = Title file"));
  EXPECT_FALSE(apply("screen.bidhelpitem.0 = Title file"));

  EXPECT_TRUE(apply("is_init_config = 0"));
  EXPECT_EQ(get_init_config_mode(), INIT_CONFIG_FIRST_START);
  // A forced mode outranks the file: the same line that gave the first start before is accepted
  // and changes nothing.
  set_init_config_mode(INIT_CONFIG_FORCED);
  EXPECT_TRUE(apply("is_init_config = 0"));
  EXPECT_EQ(get_init_config_mode(), INIT_CONFIG_FORCED);
}

// The last key word chooses what is set, the amount, the screen or the log, and the words between
// it and Monitor name the channel. A channel may take two words, as Play.Idea does.
TEST_F(ConfigKeys, MonitorLinesReachTheTraceMonitor) {
  EXPECT_TRUE(apply("Monitor.Debug.Screen = 1"));
  EXPECT_TRUE(apply("Monitor.Play.Idea.Amount = 3"));
  EXPECT_TRUE(apply("Monitor.Syserr.Log = 0"));
  int amount = 0;
  bool screen = false, log = true, error = false;
  // Each call fills the same variables again, so a value has to be checked before the next channel
  // is read.
  get_monitor_entry(CH_DEBUG, &amount, &screen, &log, &error);
  EXPECT_TRUE(screen);
  get_monitor_entry(CH_PLAY_IDEA, &amount, &screen, &log, &error);
  EXPECT_EQ(amount, 3);
  get_monitor_entry(CH_SYSERR, &amount, &screen, &log, &error);
  EXPECT_FALSE(log);
  EXPECT_FALSE(apply("Monitor.Nothing.Screen = 1"));
}

// Reads the starting values first and then changes them, so the order of the lines matters.
TEST_F(ConfigKeys, SettingsAndTheirAccessors) {
  EXPECT_STREQ(get_editor_txt(), "N");
  EXPECT_STREQ(get_editor_doc(), "D");
  EXPECT_TRUE(apply("screen.editor_txt = \"C:\\Tools\\edit.exe\""));
  // Backslashes inside the quotes are kept as they are and do not start an escape.
  EXPECT_STREQ(get_editor_txt(), "C:\\Tools\\edit.exe");
  set_editor_txt(std::string(200, 'e').c_str());
  // A text that is too long is cut and not refused: of 200 letters 159 remain.
  EXPECT_EQ(std::string(get_editor_txt()).size(), 159u);
  EXPECT_EQ(get_eval_button(), 2);
  EXPECT_TRUE(apply("train.eval_button = 0"));
  EXPECT_EQ(get_eval_button(), 0);
  EXPECT_TRUE(apply("train.no_random_deal = 1"));
  EXPECT_EQ(get_no_random_deal(), 1);
  EXPECT_TRUE(apply("screen.train_leadconv = 1"));
  EXPECT_EQ(get_train_leadconv(), 1);
  EXPECT_TRUE(apply("preference.bidbox_size = Large"));
  // The word is reduced to its first letter.
  EXPECT_EQ(get_bidbox_size(), 'L');
  EXPECT_TRUE(apply("directory.store_in_userdir = 0"));
  EXPECT_EQ(get_store_in_userdir(), 0);
}

// Which seat sits at the bottom of the screen depends on the kinds of North and South and on
// declarer. With both seats external the answer turns with declarer: North for South as declarer,
// and South for North.
TEST_F(ConfigKeys, ScreenSouthWithNorthToSouth) {
  struct row {
    int north, south, declarer;
    int expected;
  } rows[] = {
      {SK_HUMAN, SK_COMPUTER, NO_SEAT, NORTH},
      {SK_HUMAN, SK_EXTERN, NO_SEAT, NORTH},
      {SK_HUMAN, SK_HUMAN, NORTH, SOUTH},  // no kind swap in play
      {SK_EXTERN, SK_EXTERN, SOUTH, NORTH},
      {SK_EXTERN, SK_EXTERN, NORTH, SOUTH},
      {SK_COMPUTER, SK_HUMAN, NO_SEAT, SOUTH},
  };
  for (const row& r : rows) {
    set_seat_kind(NORTH, r.north, 'U');
    set_seat_kind(SOUTH, r.south, 'U');
    // Set in each row, also to NO_SEAT, so that the declarer of the row before does not carry
    // over.
    set_declarer(r.declarer);
    // Just this one bit is changed, here and below. With it off the answer must be South in every
    // row, whoever plays there.
    set_preference_flags(get_preference_flags() & ~PREF_NORTH_TO_SOUTH);
    EXPECT_EQ(get_screen_south(), SOUTH);
    set_preference_flags(get_preference_flags() | PREF_NORTH_TO_SOUTH);
    EXPECT_EQ(get_screen_south(), r.expected) << r.north << " " << r.south << " " << r.declarer;
  }
}

}  // namespace
