// The configuration line format, the reader with its error lines, the two
// passes, the file descriptions and the shipped V-INIT.CFB.
#include <cstdio>
#include <string>

#include "core/config.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/types.h"
#include "tests/support/current_folder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/installation.h"

namespace {

// The temporary folder is the current one before a test body runs, so the reader's relative paths,
// such as ./CONFIG/V-INIT.CFB, land in it. The order of the two members matters: here takes its
// path from dir, and C++ destroys it before dir.
class ConfigReader : public EngineTest {
 protected:
  temp_dir dir;
  current_folder here{dir.path()};

  // The argument true selects the pass over the installation's file; false selects the pass over
  // the user's two files, V-AUTO.CFB and V-PREFER.CFB.
  bool load_init(const std::string& text) {
    dir.write("CONFIG/V-INIT.CFB", text);
    return load_config_files(true);
  }
};

TEST_F(ConfigReader, SplitsLinesIntoKeyWordsAndValues) {
  struct row {
    const char* line;
    bool ok;
    const char* keys[4];
    const char* value;
    const char* value2;
  } rows[] = {
      {"language = EN", true, {"language", "=", "", ""}, "EN", ""},
      {"engine.N.playing = korvel2\n", true, {"engine", "N", "playing", "="}, "korvel2", ""},
      {"conv.bidding.val.3 = 1\r\n", true, {"conv", "bidding", "val", "3"}, "1", ""},
      {"a b\tc d = 1 2 3", true, {"a", "b", "c", "d"}, "1", "2"},
      {"x = 12.5", true, {"x", "=", "", ""}, "12", "5"},
      {"train.caption = \"Club night. Room 2\"", true, {"train", "caption", "=", ""},
       "Club night. Room 2", ""},
      {"screen.bidhelpitem.1 = \"Convention card\" \"card.pdf\"", true,
       {"screen", "bidhelpitem", "1", "="}, "Convention card", "card.pdf"},
      {"x =5", true, {"x", "=5", "", ""}, "", ""},  // the sign joined to the value
      {"x = \"\"", true, {"x", "=", "", ""}, "", ""},
      // Within quotation marks a doubled mark is one mark of the value.
      {"x = \"\"\"Ann\"\n", true, {"x", "=", "", ""}, "\"Ann", ""},
      {"x = \"a\"\"b\"\"\" c", true, {"x", "=", "", ""}, "a\"b\"", "c"},
      {"x = \"a\". 2", true, {"x", "=", "", ""}, "a", "2"},
      {"x = \"\"\"\"", true, {"x", "=", "", ""}, "\"", ""},
      // A quoted word without its closing mark ends at the line end.
      {"directory.help_dir = \"MANUAL\n", true, {"directory", "help_dir", "=", ""}, "MANUAL", ""},
      {"preference.north_player_name = \"Ann\r\n", true,
       {"preference", "north_player_name", "=", ""}, "Ann", ""},
      {"x = 1 \"two\r\n", true, {"x", "=", "", ""}, "1", "two"},
      {"x= 5", false, {}, "", ""},    // the sign joined to the key word
      {"x =", false, {}, "", ""},     // nothing after the sign
      {"x = \r\n", false, {}, "", ""},
      {"x 5", false, {}, "", ""},     // no sign
      {"a.b.c.d.e = 1", false, {}, "", ""},
      {"   ", false, {}, "", ""},
      {"= 1", false, {}, "", ""},
  };
  for (const row& r : rows) {
    config_line split;
    ASSERT_EQ(split_config_line(r.line, &split), r.ok) << r.line;
    // The rejected rows hold null pointers as keys, so they must not reach the string comparisons.
    // What a failed split leaves in its result is not laid down here.
    if (!r.ok) continue;
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(split.keys[i], r.keys[i]) << r.line << " key " << i;
    EXPECT_STREQ(split.value, r.value) << r.line;
    EXPECT_STREQ(split.value2, r.value2) << r.line;
  }
}

// A key word may have 63 characters and a value 127. One more character rejects the whole line
// instead of cutting the word, for the second value as well as the first.
TEST_F(ConfigReader, WordLengthsAreBounded) {
  config_line split;
  const std::string key63(63, 'k'), value127(127, 'v');
  // The point between the two long words parts them, so both values can have their full 127
  // characters on one line.
  EXPECT_TRUE(split_config_line((key63 + " = " + value127 + "." + value127).c_str(), &split));
  EXPECT_EQ(split.keys[0], key63);
  EXPECT_EQ(split.value2, value127);
  EXPECT_FALSE(split_config_line((key63 + "k = 1").c_str(), &split));
  EXPECT_FALSE(split_config_line(("x = " + value127 + "v").c_str(), &split));
  EXPECT_FALSE(split_config_line(("x = 1 " + value127 + "v").c_str(), &split));
}

TEST_F(ConfigReader, BadLinesAreReportedWithPathAndNumberAndSkipped) {
  ASSERT_TRUE(load_init(
      "# comment\n"
      ".version = 1\n"
      "\n"
      "   \n"
      "screen.cx = 800\n"
      "screen.cy= 600\n"
      "nonsense.key = 1\n"
      "  screen.cy = 700\n"
      "screen.cy = 650"));  // no line end on the last line
  EXPECT_EQ(get_screen_cx(), 800);
  EXPECT_EQ(get_screen_cy(), 650);
  EXPECT_EQ(sink.monitor_text,
            "error in configuration file ./CONFIG/V-INIT.CFB\nline 4:    \n"
            "error in configuration file ./CONFIG/V-INIT.CFB\nline 6: screen.cy= 600\n"
            "--- unknown first keyword <nonsense>\n"
            "error in configuration file ./CONFIG/V-INIT.CFB\nline 7: nonsense.key = 1\n"
            "--- unknown first keyword <>\n"
            "error in configuration file ./CONFIG/V-INIT.CFB\nline 8:   screen.cy = 700\n");
}

TEST_F(ConfigReader, OverlongLinesAreReadInPieces) {
  // 255 characters make a line; the rest of a longer line is a line of its own.
  const std::string comment = "#" + std::string(254, 'c');
  // The comment is 1 + 254 = 255 characters, exactly one piece, so the next piece begins at
  // screen.cx = 5 and is read as a setting. With a longer piece the setting would vanish into the
  // comment.
  ASSERT_TRUE(load_init(comment + "screen.cx = 5\nscreen.cy = 6\n"));
  EXPECT_EQ(get_screen_cx(), 5);
  EXPECT_EQ(get_screen_cy(), 6);
  EXPECT_EQ(sink.monitor_text, "");
}

TEST_F(ConfigReader, MissingInstallationFileIsReported) {
  EXPECT_FALSE(load_config_files(true));
  EXPECT_EQ(sink.monitor_text, "- file missing: ./CONFIG/V-INIT.CFB\n");
  // Clearing the sink keeps the message of the first pass out of the check on the second.
  sink.clear();
  EXPECT_TRUE(load_config_files(false)) << "missing user files pass silently";
  EXPECT_EQ(sink.monitor_text, "");
}

// The three files give different numbers for the same keys, so the value left at the end shows
// which file was read last: screen.cx goes from 800 over 1024 to 1280.
TEST_F(ConfigReader, PassesReadInstallationThenUserFilesWithTheirLetters) {
  dir.write("CONFIG/V-AUTO.CFB", "memory.model = 2\nscreen.cx = 1024\n");
  dir.write("CONFIG/V-PREFER.CFB", "screen.cx = 1280\n");
  ASSERT_TRUE(load_init("memory.model = 3\nscreen.cx = 800\n"));
  EXPECT_FALSE(is_config_first_pass());
  EXPECT_EQ(get_memory_model(), 3);
  EXPECT_EQ(get_initial_memory_model(), 3);
  ASSERT_TRUE(load_config_files(false));
  EXPECT_EQ(get_memory_model(), 2);
  EXPECT_EQ(get_initial_memory_model(), 3) << "the user's files change no installation value";
  EXPECT_EQ(get_screen_cx(), 1280) << "V-PREFER.CFB is read after V-AUTO.CFB";
  EXPECT_FALSE(config_changed()) << "the second pass takes the reference copy";
}

TEST_F(ConfigReader, UserFilesAreReadInEnglish) {
  ASSERT_TRUE(load_init("language = DE\n"));
  // Loading stores the language key; this call makes it the language in use, which the next pass
  // must then set aside for a while.
  apply_configured_language();
  ASSERT_EQ(get_ui_language(), LANG_GERMAN);
  // "E" is no German seat letter (East is "Ost"), "C" is no German kind.
  dir.write("CONFIG/V-AUTO.CFB", "general.role.East = Computer\ngeneral.role.West = Human\n");
  ASSERT_TRUE(load_config_files(false));
  EXPECT_EQ(sink.monitor_text, "");
  EXPECT_EQ(get_seat_kind(EAST), SK_COMPUTER);
  EXPECT_EQ(get_seat_kind(WEST), SK_HUMAN);
  // The English phase covers the reading alone: after the pass German is back and the phase flag
  // is off.
  EXPECT_EQ(get_ui_language(), LANG_GERMAN);
  EXPECT_FALSE(is_english_phase());
}

TEST_F(ConfigReader, GarbageLinesNeverBreakTheReaderOrTheWriters) {
  // Every group with valid and invalid second key words, and values that
  // are empty, huge, negative, quoted, unterminated or binary.
  const char* keys[] = {"language", "lk_language", "is_init_config", "general.role.N",
                        "general.view.", "general.cheating", "general.scoring", "engine.N.playing",
                        "engine..", "memory.model", "memory.fixpool", "strength.N", "strength.",
                        "preference.moved_cards", "preference.bidbox_size", "preference.south_player",
                        "preference.north_player_name", "preference.delay", "conv.lead.N.S",
                        "conv.signals.E", "conv.bidding.val.9", "conv.bidding.name.",
                        "parameter.N.J_TRY_LOW", "parameter.Q", "train.explain_mode",
                        "train.abbrev", "screen.bidhelpitem.w9", "screen.bidhelpitem.",
                        "screen.cards_pref", "directory.suffix", "directory.CD_drive",
                        "Monitor.Play.Idea.Amount", "Monitor", "colorfile", "x\x01\xff", "\"",
                        "a.b.c.d"};
  // The long entries lie on both sides of the limit for values: 127 characters still fit, 140 do
  // not.
  const std::string values[] = {"",      "=",    "\"",   "\"\"",  "-2147483649", "99999999999999",
                                "1.-5",  "\x01\x7f\xfe", "\"a.b c", std::string(127, 'z'),
                                std::string(140, '9'), "..\\..", "%s%n%d", "korvel2", "N/S",
                                "-hi-", "1"};
  std::string text;
  unsigned seed = 12345;
  for (int i = 0; i < 1500; ++i) {
    // The seed is fixed and unsigned overflow wraps, so each run builds the same 1500 lines.
    // Multiplier and increment are odd, so bit 0 flips at each step, and lines with a spaced sign
    // and with a joined sign take turns. The key and the value are drawn from higher bits.
    seed = seed * 1103515245u + 12345u;
    const char* key = keys[(seed >> 8) % (sizeof keys / sizeof keys[0])];
    const std::string& value = values[(seed >> 20) % (sizeof values / sizeof values[0])];
    text += std::string(key) + ((seed & 1) ? " = " : "=") + value + ((seed & 2) ? "\r\n" : "\n");
  }
  dir.write("CONFIG/V-PREFER.CFB", text);
  set_monitor_entry(CH_SYSERR, 1, false, false, false);  // thousands of error lines
  // The results matter less than getting through: the writers then run on whatever state the
  // garbage has left, and that state must still be writable.
  EXPECT_TRUE(load_config_files(false));
  EXPECT_TRUE(write_preferences());
  EXPECT_TRUE(write_config_file(nullptr, "", CONFIG_WRITE_USER));
  EXPECT_FALSE(is_english_phase());
}

class FileDescription : public ConfigReader {
 protected:
  // Each call overwrites the same deal.txt, so no text of an earlier call can show up in a later
  // answer.
  std::string description(const std::string& text) {
    dir.write("deal.txt", text);
    return read_file_description(dir.file("deal.txt").c_str());
  }
};

TEST_F(FileDescription, CurrentLanguageLineIsPreferred) {
  const std::string german_first =
      ".description.deu = \"Deutsch\"\n.description = \"Plain\"\n";
  const std::string plain_first =
      "# a bidding system\n.description = \"Plain\"\n.description.deu = \"Deutsch\"\n";
  // In English neither the deu line nor the plain one is a match for the language, so the earlier
  // line wins.
  EXPECT_EQ(description(german_first), "Deutsch") << "English: the first of the two lines";
  EXPECT_EQ(description(plain_first), "Plain");
  // The language tag counts in capitals too, and the carriage return does not become part of the
  // text.
  EXPECT_EQ(description(".description.ENG = \"English\"\r\n"), "English");

  set_language_from_code("DE");
  apply_configured_language();
  EXPECT_EQ(description(german_first), "Deutsch");
  // In German the tagged line wins although the plain one precedes it, so the scan may not stop at
  // the first description it meets.
  EXPECT_EQ(description(plain_first), "Deutsch");
  EXPECT_EQ(description("x = 1\n"), "keine Beschreibung");
}

TEST_F(FileDescription, DealFilesGiveEventAndDate) {
  EXPECT_EQ(description("% PBN 2.0\n[Event \"Club night\"]\n[Date \"2024.05.01\"]\n[Board \"1\"]\n"),
            "Club night - 2024.05.01");
  EXPECT_EQ(description("Event:Pairs final\r\n"), "Pairs final");
  // A file without a description gives a text in the current language, while a file that cannot be
  // opened gives an empty string, as the missing file below shows.
  EXPECT_EQ(description("x = 1\n"), "no description");
  EXPECT_EQ(description(""), "no description");
  EXPECT_EQ(read_file_description(dir.file("missing.txt").c_str()), "");

  // Lines are read up to 159 characters; the file is rewound.
  dir.write("long.txt", ".description = \"" + std::string(200, 'd') + "\"\nsecond line\n");
  FILE* file = std::fopen(dir.file("long.txt").c_str(), "r");
  ASSERT_NE(file, nullptr);
  // The text up to and including the opening mark takes 16 of the 159 characters, which leaves 143
  // letters. The closing mark lies beyond the piece, so the value ends where the piece ends.
  EXPECT_EQ(scan_file_description(file), std::string(159 - 16, 'd'));
  EXPECT_EQ(std::ftell(file), 0);
  std::fclose(file);
  // The event line has 8 + 150 + 2 = 160 characters, one more than a piece holds. The name still
  // comes back whole, but the date is left out.
  EXPECT_EQ(description("[Event \"" + std::string(150, 'e') + "\"]\n[Date \"2024.05.01\"]\n"),
            std::string(150, 'e'))
      << "no date after a long event";
}

TEST_F(ConfigReader, ShippedInstallationFileReadsWithoutErrors) {
  {
    // The block limits the stay in the shipped folder. The getters after it ask the engine's state
    // and need no file.
    current_folder installation(shipped_installation());
    ASSERT_TRUE(load_config_files(true));
    EXPECT_EQ(read_file_description("CONFIG/V-INIT.CFB"), "Default installation");
  }
  EXPECT_EQ(sink.monitor_text, "");
  EXPECT_EQ(get_memory_model(), 4);
  EXPECT_EQ(get_store_in_userdir(), 1);
  EXPECT_EQ(get_cd_drive(), 'D');
  apply_configured_language();
  EXPECT_EQ(get_ui_language(), LANG_ENGLISH);
}

}  // namespace
