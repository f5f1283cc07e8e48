// The colour table's references and the scheme reader.
#include <string>

#include "core/bridge.h"
#include "graphics/color_table.h"
#include "tests/support/current_folder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Checks the colour table's references and how a scheme file under CONFIG/COLOR changes its
// entries. The fixture makes a temporary folder, and current_folder is built from its path, so dir
// has to be declared before here. Scheme tests write a .COL file with scheme(), read it by name,
// then compare raw components through expect_rgb() or packed values through color_ref(). Messages
// of the reader collect in sink.monitor_text.
class ColorTable : public EngineTest {
 protected:
  temp_dir dir;
  current_folder here{dir.path()};
  void scheme(const std::string& name, const std::string& text) { dir.write("CONFIG/COLOR/" + name + ".COL", text); }
  static void expect_rgb(int index, int r, int g, int b) {
    const color_entry& e = color_table_entry(index);
    EXPECT_EQ(e.red, r) << index;
    EXPECT_EQ(e.green, g) << index;
    EXPECT_EQ(e.blue, b) << index;
  }
};

TEST_F(ColorTable, ReferencesArePaletteRelative) {
  // A reference is 0x02BBGGRR: the top byte marks a palette-relative colour and red sits in the
  // lowest byte, so 0xC0 here is red 192.
  EXPECT_EQ(color_ref(22), 0x020000C0u);  // HELP_RED
  EXPECT_EQ(color_ref(2), 0x02408040u);   // BG_TABLE 64,128,64
  // Entry 74 has no name and ends the table. It still yields a marked black, while indices outside
  // the table yield a plain 0 without the 02 byte.
  EXPECT_EQ(color_ref(74), 0x02000000u);
  EXPECT_EQ(color_ref(75), 0u);
  EXPECT_EQ(color_ref(-1), 0u);
  EXPECT_STREQ(color_table_entry(73).name, "PROZ_100");
  EXPECT_EQ(color_table_entry(74).name, nullptr);
}

TEST_F(ColorTable, TextColourCodes) {
  // Codes 1 to 3 give palette-relative references; 4, 5, 7 and 8 give plain RGB with a zero top
  // byte. Codes 0, 6 and 9 give 0.
  const uint32_t expected[] = {0, 0x020000C0u, 0x02008000u, 0x02800000u, 0x808080u,
                               0x606060u, 0, 0xFFFFFFu, 0x00FFFFu, 0};
  for (int code = 0; code <= 9; ++code) EXPECT_EQ(text_color(code), expected[code]) << code;
  EXPECT_EQ(text_color(-1), 0u);
}

TEST_F(ColorTable, SchemeOverridesNamedEntries) {
  scheme("dark", "#a\n*b\nbg_box 1,2,3\nBG_BOX\nPROZ_100 300,0,0\nBG_TABLE 0,96,0\nBG_TABLE 0,80,0\r\n"
                 "   \nBG_PLAYW 10\n.c\nFG_CONTROL 1, 2,3\n");
  ASSERT_TRUE(read_color_scheme("dark"));
  EXPECT_EQ(sink.monitor_text, "Unknown color <bg_box> (l 3), ignored\n");
  expect_rgb(3, 0, 0, 0);     // a name alone sets black
  expect_rgb(73, 300, 0, 0);  // stored unchecked ...
  // 300 is 0x12C, and only its low byte 0x2C (44) reaches the reference.
  EXPECT_EQ(color_ref(73), 0x0200002Cu);  // ... used modulo 256
  expect_rgb(2, 0, 80, 0);    // the last line of a name wins
  expect_rgb(1, 10, 0, 0);    // missing components are 0
  expect_rgb(11, 1, 2, 3);
  expect_rgb(0, 160, 160, 160);  // not named: untouched
  EXPECT_STREQ(current_color_scheme(), "dark");
}

TEST_F(ColorTable, CommentOnlyMissingAndUnnamableSchemes) {
  scheme("plain", "# only a comment\n\n");
  ASSERT_TRUE(read_color_scheme("plain"));
  EXPECT_STREQ(current_color_scheme(), "plain");
  EXPECT_EQ(color_ref(2), 0x02408040u);

  const std::string long_name(32, 'n');
  scheme(long_name, "BG_TABLE 1,1,1\n");
  // The file with the 32-character name exists, so that refusal comes from the length of the name.
  // A failed read has to leave both the current scheme's name and its colours alone.
  for (const char* name : {"missing", long_name.c_str(), "../plain", ""}) {
    EXPECT_FALSE(read_color_scheme(name)) << name;
    EXPECT_STREQ(current_color_scheme(), "plain") << name;
  }
  EXPECT_EQ(color_ref(2), 0x02408040u);
  EXPECT_EQ(sink.monitor_text, "");
}

TEST_F(ColorTable, LongWordsAndLinesAreCutSafely) {
  // A 40-character word is an unknown name; a 200-character line counts once
  // and its rest (which would name a colour) is not read as a line.
  const std::string word(40, 'W');
  scheme("long", word + " 1,2,3\n" + std::string(159, 'y') + "BG_TABLE 1\n" + std::string(170, 'x') +
                     "BG_BOX 9\nBG_HELP 7\n");
  ASSERT_TRUE(read_color_scheme("long"));
  EXPECT_EQ(sink.monitor_text, "Unknown color <" + word.substr(0, 31) + "> (l 1), ignored\n"
                               "Unknown color <" + std::string(31, 'y') + "> (l 2), ignored\n"
                               "Unknown color <" + std::string(31, 'x') + "> (l 3), ignored\n");
  expect_rgb(2, 64, 128, 64);
  expect_rgb(3, 128, 128, 128);
  expect_rgb(12, 7, 0, 0);  // line 4 is read as its own line
}

TEST_F(ColorTable, ANulEndsOnlyTheTextOfItsLine) {
  // The length 39 is passed because a string built from the bare literal would end at the first
  // NUL. The text after that NUL, ",2", is lost, but the next line is read as usual.
  scheme("zero", std::string("BG_BOX 1\0,2\nBG_TABLE 5,6,7\n\0\nBG_HELP 8\n", 39));
  ASSERT_TRUE(read_color_scheme("zero"));
  EXPECT_EQ(sink.monitor_text, "");
  expect_rgb(3, 1, 0, 0);
  expect_rgb(2, 5, 6, 7);
  expect_rgb(12, 8, 0, 0);
}

TEST_F(ColorTable, ColorFileKeepsOnlyASchemeThatLoaded) {
  scheme("dark", "BG_TABLE 0,96,0\n");
  set_window_sink(nullptr);  // at start, before any window
  EXPECT_TRUE(read_color_file("dark"));
  EXPECT_STREQ(get_color_file(), "dark");
  EXPECT_EQ(color_ref(2), 0x02006000u);
  // A failed read keeps the last name that loaded.
  read_color_file("absent");
  EXPECT_STREQ(get_color_file(), "dark");
}

}  // namespace
