// The conventions layout: entries, directives, values, the plan of a page's
// controls, and the system file written back.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/helpers.h"
#include "core/language.h"
#include "graphics/convention_layout.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/installation.h"

namespace {

// Checks the conventions layout from its text to the system file on disk. load() parses layout
// text, and optionally a system text, into the shared conv_layout(), which the tests then inspect
// by name, turn into a page plan or write back. NORMAL is a screen on which positions stay as
// written. ConventionLayout works on strings, while SystemFile adds an installation: there
// set_edited_system() names the file, load_convention_layout() reads it and write_system_file()
// depends on how that reading went.
constexpr layout_screen NORMAL{3, 7};

class ConventionLayout : public EngineTest {
 protected:
  // The layout is global and its page keys outlive a load, so it is reset before and after a test
  // to keep one test's pages out of the next. The base fixture comes up first and goes down last.
  void SetUp() override {
    EngineTest::SetUp();
    reset_convention_layout_for_test();
  }
  void TearDown() override {
    reset_convention_layout_for_test();
    EngineTest::TearDown();
  }
  static void load(const std::string& layout, const char* system = nullptr, layout_screen screen = NORMAL,
                   char letter = 'E') {
    // A null pointer means that there is no system text at all, which differs from a system text
    // that is empty. The view is a local and lives only for the duration of the call.
    const std::string_view view = system ? system : "";
    read_convention_layout(layout, system ? &view : nullptr, letter, screen);
  }
  static const conv_layout_item* item(const std::string& name) {
    for (const conv_layout_item& i : conv_layout().items)
      if (i.name == name) return &i;
    return nullptr;
  }
  static char state(const std::string& name) {
    const conv_layout_item* i = item(name);
    // A question mark means that the entry does not exist. A blank cannot serve for that, as it is
    // a real state, for example of an entry with an empty caption.
    return i ? i->state : '?';
  }
};

TEST_F(ConventionLayout, PositionsScaleByScreen) {
  struct row {
    layout_screen screen;
    int x, y;
  };
  // With 100,100 as input the results read as per cent. Mode 0 gives 90 and 80, mode 1 gives 90
  // and 90. In modes 3 and 5 a character width of 10 or 11 stretches x to 110, while 9 does not.
  // Mode 0 with width 12 stays at 90, so the low mode wins over the wide character.
  const row rows[] = {{{0, 7}, 90, 80}, {{1, 7}, 90, 90}, {{3, 11}, 110, 100}, {{3, 9}, 100, 100},
                      {{0, 12}, 90, 80}, {{5, 10}, 110, 100}};
  for (const row& r : rows) {
    load("@P OPEN 0 \"Openings\"\n.Stayman \"Stayman\" OPEN 100 100 C\n", nullptr, r.screen);
    ASSERT_NE(item("Stayman"), nullptr);
    EXPECT_EQ(item("Stayman")->x, r.x) << r.screen.mode << " " << r.screen.char_width;
    EXPECT_EQ(item("Stayman")->y, r.y) << r.screen.mode << " " << r.screen.char_width;
  }
}

TEST_F(ConventionLayout, QuotedTextsPairTheirAmpersands) {
  // An ampersand stays when another one follows it; otherwise it goes together with the character
  // after it. In A&&B the first is kept and the second takes B along, which leaves A&. Before the
  // closing quote it goes alone, and a text without a closing quote runs to the end of the line.
  const std::pair<const char*, const char*> rows[] = {
      {"\"A&&B\"", "A&"}, {"\"A&xB\"", "AB"}, {"\"A&&&B\"", "A&&"}, {"\"A&\" x", "A"},
      {"\"open", "open"}, {"\"\"", ""}};
  for (const auto& [line, text] : rows) {
    size_t end = 0;
    EXPECT_EQ(read_quoted_text(line, 0, &end), text) << line;
  }
  size_t end = 0;
  EXPECT_EQ(read_quoted_text("\"" + std::string(100, 'a') + "\" rest", 0, &end), std::string(80, 'a'));
  // The text is cut at 80 characters, but the end is still the place after the closing quote: 1 +
  // 100 + 1 = 102. A caller can therefore go on parsing behind a text that was too long.
  EXPECT_EQ(end, 102u);
  read_quoted_text("no quote", 0, &end);
  EXPECT_EQ(end, std::string::npos);
}

TEST_F(ConventionLayout, RejectedEntriesSayWhy) {
  const std::string page = "@P OPEN 0 \"Openings\"\n";
  struct row {
    const char* line;
    const char* message;  // "" when accepted
  };
  // The letter in the message tells what was refused: g a radio group above 30000, x a kind that
  // is unknown or absent, i a coordinate that is absent or negative. The kind is accepted in lower
  // case too, as the last row shows.
  const row rows[] = {
      {".A \"A\" OPEN 20 20 R30001", "inv (g) line: .A \"A\" OPEN 20 20 R30001\n"},
      {".A \"A\" OPEN 20 20 R30000", ""},
      {".A \"A\" OPEN 20 20 Z", "inv (x) line: .A \"A\" OPEN 20 20 Z\n"},
      {".A \"A\" OPEN 20 20", "inv (x) line: .A \"A\" OPEN 20 20\n"},
      {".A \"A\" OPEN 20", "inv (i) line: .A \"A\" OPEN 20\n"},
      {".A \"A\" OPEN -1 20 C", "inv (i) line: .A \"A\" OPEN -1 20 C\n"},
      {".A \"A\" OPEN 20 20 c", ""},
  };
  for (const row& r : rows) {
    sink.clear();
    load(page + r.line + "\n");
    EXPECT_EQ(sink.monitor_text, r.message) << r.line;
    // A refused line leaves no half-read entry behind, so the list is empty whenever a message is
    // expected.
    EXPECT_EQ(conv_layout().items.size(), r.message[0] ? 0u : 1u) << r.line;
  }
  // A missing Y is refused on screens that scale -1 to 0 as well.
  for (layout_screen s : {layout_screen{0, 7}, layout_screen{1, 7}, layout_screen{3, 11}}) {
    sink.clear();
    load(page + ".A \"A\" OPEN 20\n", nullptr, s);
    EXPECT_EQ(sink.monitor_text, "inv (i) line: .A \"A\" OPEN 20\n") << s.mode;
  }
}

TEST_F(ConventionLayout, KindsGiveControlsAndFirstStates) {
  load(
      "@P OPEN 0 \"Openings\"\n"
      ".dummy1 \"Help only\" OPEN 20 20 C\n"
      ".Topics \"Help only\" OPEN 20 20 C\n"
      ".=Index \"Help only\" OPEN 20 20 C\n"
      ".Empty \"\" OPEN 20 20 C\n"
      ".Plain \"Plain\" OPEN 20 20 C\n"
      ".Pass \"Ignored\" OPEN 20 20 P3\n"
      ".Radio \"Radio\" OPEN 20 20 R7\n"
      ".Hidden \"Hidden\" OPEN 20 20 B\n"
      ".Quiet \"Quiet\" OPEN 20 20 Q2\n"
      ".Shown \"Shown\" OPEN 20 20 Q2\n",
      "Conventions\nY Shown\n");
  // Ten entries are given and seven remain: dummy1, Topics and =Index carry help only and do not
  // enter the list.
  ASSERT_EQ(conv_layout().items.size(), 7u);
  EXPECT_EQ(state("Empty"), ' ');
  EXPECT_EQ(state("Plain"), 'N');
  // Kind P drops its own caption for a single blank and has no check box, but it keeps the number
  // behind the letter as its group. Entries without such a number have group -1.
  EXPECT_EQ(item("Pass")->caption, " ");
  EXPECT_EQ(state("Pass"), 'N');
  EXPECT_FALSE(item("Pass")->check_box);
  EXPECT_EQ(item("Pass")->radio_group, 3);
  EXPECT_EQ(item("Radio")->radio_group, 7);
  EXPECT_EQ(item("Plain")->radio_group, -1);
  EXPECT_EQ(state("Hidden"), ' ');
  // A Q entry starts blank and takes a state only when a value line of the system names it, as "Y
  // Shown" does. A plain C entry starts at N instead.
  EXPECT_EQ(state("Quiet"), ' ');
  EXPECT_EQ(state("Shown"), 'Y');
  EXPECT_EQ(sink.monitor_text, "");
}

TEST_F(ConventionLayout, GroupKeysNamePages) {
  load("@P OPEN 0 \"Openings\"\n@P SLAM 4 \"Slam\"\n@P K 20 \"Too far\"\n");
  struct row {
    const char* key;
    int page;
  };
  // Page 20 is the answer for "no such page". Declared keys match with their case, a bare number
  // such as 2 or 19 names its page directly, and 25 is out of range. K was declared with page 20
  // and therefore ends there as well.
  const row rows[] = {{"OPEN", 0}, {"SLAM", 4}, {"2", 2}, {"19", 19}, {"25", 20}, {"K", 20}, {"open", 20}, {"", 20}};
  for (const row& r : rows) EXPECT_EQ(find_convention_group(r.key), r.page) << r.key;
  EXPECT_EQ(sheet_page_count(), 1);
  // Keys outlive a load; titles do not.
  load("");
  EXPECT_EQ(find_convention_group("SLAM"), 4);
  EXPECT_EQ(conv_layout().groups[4].title, "");
}

TEST_F(ConventionLayout, LanguageVariantsOfTheInterfaceLanguageApply) {
  // An & line varies the entry, page or decoration before it, even with help text in between. Its
  // numbers may stand before or after the quoted text, and whatever it leaves out, such as the
  // corners of the frame, stays as in the main line.
  const std::string layout =
      "@P OPEN 0 \"Openings\"\n"
      "&D \"Eroeffnungen\"\n"
      ".Weak-Twos \"Weak twos\" OPEN 20 68 C\n"
      " help text between\n"
      "&D \"Schwache Zweier\" 30 70\n"
      "&F \"Deux faibles\" 40 80\n"
      "@L OPEN 10 10 \"Label\"\n"
      "&D 12 14 \"Etikett\"\n"
      "@R OPEN 5 6 200 300 \"Frame\"\n"
      "&D \"Rahmen\"\n";
  load(layout, nullptr, NORMAL, 'D');
  ASSERT_NE(item("Weak-Twos"), nullptr);
  EXPECT_EQ(item("Weak-Twos")->caption, "Schwache Zweier");
  EXPECT_EQ(item("Weak-Twos")->x, 30);
  EXPECT_EQ(item("Weak-Twos")->y, 70);
  EXPECT_EQ(conv_layout().groups[0].title, "Eroeffnungen");
  ASSERT_EQ(conv_layout().decorations.size(), 2u);
  const layout_decoration& label = conv_layout().decorations[0];
  EXPECT_EQ(label.text, "Etikett");
  EXPECT_EQ(label.x, 12);
  EXPECT_EQ(label.y, 14);
  const layout_decoration& frame = conv_layout().decorations[1];
  EXPECT_EQ(frame.kind, 1);
  EXPECT_EQ(frame.text, "Rahmen");
  EXPECT_EQ(frame.x2, 200);
  EXPECT_EQ(frame.y2, 300);

  // The same text under E ignores the & lines, and the mode 0 screen scales the rest: x 20 becomes
  // 18, the frame's 200 becomes 180 and its 300 becomes 240.
  load(layout, nullptr, {0, 7}, 'E');
  EXPECT_EQ(item("Weak-Twos")->caption, "Weak twos");
  EXPECT_EQ(item("Weak-Twos")->x, 18);
  EXPECT_EQ(conv_layout().groups[0].title, "Openings");
  EXPECT_EQ(conv_layout().decorations[1].x2, 180);
  EXPECT_EQ(conv_layout().decorations[1].y2, 240);
}

TEST_F(ConventionLayout, DirectivesThatDoNotParseAreIgnored) {
  load(
      "@P OPEN 0 \"Openings\"\n"
      "@L OPEN 10 \"Too few\"\n"
      "@L NOPAGE 10 10 \"No page\"\n"
      "@R OPEN 1 2 3 \"Too few\"\n"
      "@P X -1 \"Negative\"\n"
      "@Z OPEN 1 2 \"Unknown\"\n"
      "@\n");
  // Unlike refused entries, these directives are dropped without a message. Only the valid page
  // directive counts.
  EXPECT_TRUE(conv_layout().decorations.empty());
  EXPECT_EQ(sheet_page_count(), 1);
  EXPECT_EQ(sink.monitor_text, "");
}

TEST_F(ConventionLayout, ValueLinesSetStates) {
  const std::string layout =
      "@P OPEN 0 \"Openings\"\n"
      ".Stayman \"Stayman\" OPEN 20 20 C\n"
      ".Weak-Twos \"Weak twos\" OPEN 20 44 C\n"
      ".Gerber \"Gerber\" OPEN 20 68 C\n";
  // Value letters are matched with their case, so "y Weak-Twos" changes nothing. "Y ab" names no
  // entry either but is passed over silently, while Nope is reported.
  load(layout, "Conventions\ny Weak-Twos\nY ab\nY Nope\n");
  EXPECT_EQ(state("Weak-Twos"), 'N');
  EXPECT_EQ(sink.monitor_text, "unknown convention Nope ignored\n");
  // Reverse order: each search wraps around the list.
  load(layout, "Conventions\n1 Gerber\nY Weak-Twos\n0 Stayman\n");
  // The state is the letter as it stands in the file, so 0 and 1 are kept apart from N and Y.
  EXPECT_EQ(state("Gerber"), '1');
  EXPECT_EQ(state("Weak-Twos"), 'Y');
  EXPECT_EQ(state("Stayman"), '0');
  // Before "Conventions" a line is header, not a value.
  load(layout, "Y Stayman\nConventions\n");
  EXPECT_EQ(state("Stayman"), 'N');
  EXPECT_EQ(conv_layout().header, "Y Stayman\n");
}

TEST_F(ConventionLayout, SystemFileDirectivesAddPagesAndDecorations) {
  // The system text is read after the layout. Its directives work on both sides of the Conventions
  // line: the page comes before it and the label after it.
  load(".Stayman \"Stayman\" MINE 20 20 C\n", "@P MINE 3 \"Mine\"\nConventions\n@L MINE 5 5 \"Note\"\n");
  EXPECT_EQ(conv_layout().groups[3].title, "Mine");
  ASSERT_EQ(conv_layout().decorations.size(), 1u);
  EXPECT_EQ(conv_layout().decorations[0].page, 3);
  // The entry came before the page's key: it is on no page.
  EXPECT_EQ(item("Stayman")->page, 20);
}

TEST_F(ConventionLayout, LongLinesStayWholeLines) {
  const std::string help(300, 'h');
  // The 300-character help line must not be split, since a piece of it could be taken for a line
  // of its own. The caption of 120 characters is cut to 80 and the rest of that entry is still
  // parsed, here with CRLF line ends.
  load("@P OPEN 0 \"Openings\"\r\n.Stayman \"" + std::string(120, 's') + "\" OPEN 20 20 C\r\n " + help +
       "\r\n.Gerber \"Gerber\" OPEN 20 44 C\r\n");
  ASSERT_EQ(conv_layout().items.size(), 2u);
  EXPECT_EQ(conv_layout().items[0].caption, std::string(80, 's'));
  EXPECT_EQ(conv_layout().items[1].name, "Gerber");
}

TEST_F(ConventionLayout, PageButtonsGetIdsAndGroupStarts) {
  load(
      "@P OPEN 0 \"Openings\"\n"
      "@P SLAM 1 \"Slam\"\n"
      ".A \"A\" OPEN 20 20 R1\n"
      ".Other \"Other\" SLAM 20 20 C\n"
      ".B \"B\" OPEN 20 40 R1\n"
      ".Hidden \"Hidden\" OPEN 20 50 B\n"
      ".C \"C\" OPEN 20 60 C\n"
      ".D \"D\" OPEN 20 80 R2\n"
      "@R OPEN 5 5 100 100 \"Frame\"\n"
      "@L SLAM 5 5 \"Label\"\n"
      "@L OPEN 5 5 \"Label\"\n");
  const page_plan plan = plan_page_controls(0);
  // Five entries are on page 0, but the B entry gets no button and uses up no id. A and B share
  // radio group 1 although Other lies between them in the list, so B starts no group; C and D each
  // start one.
  ASSERT_EQ(plan.buttons.size(), 4u);
  const int ids[] = {2001, 2002, 2003, 2004};
  const bool starts[] = {true, false, true, true};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(plan.buttons[i].id, ids[i]);
    EXPECT_EQ(plan.buttons[i].group_start, starts[i]) << i;
    // Planning writes the ids into the shared layout entries, so a plan is more than a returned
    // value. Entries without a button on this page have -1.
    EXPECT_EQ(conv_layout().items[static_cast<size_t>(plan.buttons[i].item)].control_id, ids[i]);
  }
  EXPECT_EQ(plan.last_button_id, 2004);
  // These are indices into the list of decorations, not copies. Index 1 is the label of the other
  // page.
  EXPECT_EQ(plan.decorations, (std::vector<int>{0, 2}));
  EXPECT_EQ(item("Hidden")->control_id, -1);
  EXPECT_EQ(item("Other")->control_id, -1);
}

TEST_F(ConventionLayout, CaptionWidthsAndSheetPieces) {
  // The steps fit 9 units a character up to 8 characters, 8 up to 16 and 7 after that, on top of
  // 1: 1 + 8 * 9 = 73, 73 + 8 = 81, 73 + 8 * 8 = 137 and 137 + 7 = 144.
  EXPECT_EQ(caption_width(8), 73);
  EXPECT_EQ(caption_width(9), 81);
  EXPECT_EQ(caption_width(16), 137);
  EXPECT_EQ(caption_width(17), 144);
  EXPECT_EQ(caption_width(0), 1);

  // The mode decides first, so mode 0 with the wide character 12 still gets 131. In mode 3 the
  // character width chooses between 133 and 134.
  EXPECT_EQ(page_template({0, 12}), 131);
  EXPECT_EQ(page_template({1, 7}), 132);
  EXPECT_EQ(page_template({3, 7}), 133);
  EXPECT_EQ(page_template({3, 10}), 134);
  EXPECT_EQ(sheet_caption("&Bidding system", "MINE"), "Bidding system MINE");

  load("@P A 0 \"Zero\"\n@P B 1 \"One\"\n@P C 2 \"Two\"\n@P D 5 \"Five\"\n");
  // Counting stops at the first page without a title: pages 0, 1 and 2 count, page 5 lies behind
  // the gap.
  EXPECT_EQ(sheet_page_count(), 3);
}

// ---- the system file written back ----------------------------------------------

class SystemFile : public ConventionLayout {
 protected:
  fixture_installation inst;
  static constexpr const char* RCE = "CONFIG/BIDSYS/VELMORA-BASIC.RCE";

  void SetUp() override {
    ConventionLayout::SetUp();
    // The name has to be set before the load, because the load reads the file of the edited
    // system. The base SetUp has cleared the layout by then.
    set_edited_system("VELMORA-BASIC");
    load_convention_layout(NORMAL);
  }
  std::string file() const { return inst.root().read_text("inst/" + std::string(RCE)); }
  static void set_state(const std::string& name, char s) {
    for (conv_layout_item& i : conv_layout().items)
      if (i.name == name) i.state = s;
  }
};

TEST_F(SystemFile, TheShippedSystemWritesBackUnchanged) {
  const std::string before = file();
  EXPECT_EQ(sheet_page_count(), 3);
  EXPECT_EQ(plan_page_controls(0).buttons.size(), 8u);
  ASSERT_TRUE(write_system_file());
  // Loading and writing without a change must give back the same text, including what the layout
  // itself does not know.
  EXPECT_EQ(file(), before);
  EXPECT_EQ(sink.monitor_text, "");
}

// Under a language without a layout of its own the English one is read,
// with its pages and a trace line, and no error box.
TEST_F(SystemFile, ALanguageWithoutItsOwnLayoutReadsTheEnglishOne) {
  set_ui_language(LANG_GERMAN);
  sink.clear();
  load_convention_layout(NORMAL);
  // The interface language is shared by the whole program, so it goes back to English right after
  // the load and before the checks.
  set_ui_language(LANG_ENGLISH);
  EXPECT_EQ(sheet_page_count(), 3);
  EXPECT_EQ(sink.count("message_box"), 0);
  EXPECT_EQ(sink.monitor_count("/VDEU/BID-CNV.HLZ, the English ./MANUAL/VENG/BID-CNV.HLZ is read\n"), 1)
      << sink.monitor_text;
}

TEST_F(SystemFile, StatesDecideTheValueLines) {
  set_state("Inverted-Minors", 'Y');
  set_state("Strong-Notrump", 'N');
  set_state("Gerber", '1');
  ASSERT_TRUE(write_system_file());
  const std::string text = file();
  // The four lines are searched as one string, which fixes their order and that nothing stands
  // between them. An entry in state N gets no line at all, which on reading back gives N again.
  EXPECT_NE(text.find("Y Weak-Twos\nY Inverted-Minors\nY Blackwood-RKC\n1 Gerber\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Strong-Notrump"), std::string::npos);
  // Read back: the same states.
  load_convention_layout(NORMAL);
  EXPECT_EQ(state("Gerber"), '1');
  EXPECT_EQ(state("Inverted-Minors"), 'Y');
  EXPECT_EQ(state("Strong-Notrump"), 'N');
}

TEST_F(SystemFile, LinesOfOtherConventionsAreKept) {
  inst.write(RCE, ".description = \"x\"\nConventions\nY Other-Convention\n\n@L OPEN 5 5 \"Note\"\ny Weak-Twos\n"
                  "Y Stayman\n");
  load_convention_layout(NORMAL);
  ASSERT_TRUE(write_system_file());
  // Lines for the layout's own entries come first after Conventions, so Stayman moves up.
  // Other-Convention and the label follow in their old order. The empty line and the lower-case "y
  // Weak-Twos" are not kept, and one empty line ends the file.
  EXPECT_EQ(file(), ".description = \"x\"\nConventions\nY Stayman\nY Other-Convention\n@L OPEN 5 5 \"Note\"\n\n");
}

TEST_F(SystemFile, AMissingFileIsWrittenWithItsConventionsLine) {
  inst.write("CONFIG/BIDSYS/NEW.RCE", "");
  set_edited_system("GONE");
  load_convention_layout(NORMAL);
  // The load reports the absent file with one box, and unlike a file that cannot be read it may
  // still be written.
  EXPECT_EQ(sink.count("message_box 4"), 1);
  set_state("Stayman", 'Y');
  ASSERT_TRUE(write_system_file());
  EXPECT_EQ(inst.root().read_text("inst/CONFIG/BIDSYS/GONE.RCE"), "Conventions\nY Stayman\n\n");
}

// A system file that is there but cannot be read (held by another program:
// a folder by its name stands in for it) is told and never replaced by OK,
// not even once the other program has let go: the editor had not shown it.
TEST_F(SystemFile, AFileThatCannotBeReadIsNeverReplacedByOk) {
  const std::string before = file();
  const std::string path = inst.root().file("inst/" + std::string(RCE));
  std::filesystem::rename(path, path + ".away");
  ASSERT_TRUE(make_dir(path.c_str()));
  sink.clear();
  load_convention_layout(NORMAL);
  ASSERT_EQ(sink.count("message_box"), 1);
  EXPECT_NE(sink.calls.back().find("VELMORA-BASIC.RCE cannot be read ("), std::string::npos) << sink.calls.back();
  set_state("Stayman", 'N');
  EXPECT_FALSE(write_system_file());
  EXPECT_TRUE(std::filesystem::is_directory(path));

  std::filesystem::remove(path);
  std::filesystem::rename(path + ".away", path);
  // The file is readable again, but the refusal rests on the earlier failed reading and not on the
  // present state of the disk. Writing now would replace lines the editor had not read.
  EXPECT_FALSE(write_system_file());
  EXPECT_EQ(file(), before);
  EXPECT_EQ(sink.count("message_box"), 1) << "told once for the one reading";
  // Asked for again in the run: told again, and still not written.
  load_convention_layout(NORMAL);
  ASSERT_EQ(sink.count("message_box 4 "), 2);
  EXPECT_NE(sink.calls.back().find("VELMORA-BASIC.RCE cannot be read ("), std::string::npos) << sink.calls.back();
  EXPECT_FALSE(write_system_file());
  EXPECT_EQ(file(), before);
  EXPECT_FALSE(inst.root().exists("inst/" + std::string(RCE) + ".new"));
}

TEST_F(SystemFile, OnlyPlainNamesBecomePaths) {
  // A name containing a path separator or longer than 32 characters gives an empty path, and
  // writing then stops with a message. Exactly 32 characters are still accepted.
  for (const std::string& name : {std::string("..\\evil"), std::string("a/b"), std::string(33, 'x')}) {
    set_edited_system(name.c_str());
    EXPECT_STREQ(edited_system_path(), "") << name;
    sink.clear();
    EXPECT_FALSE(write_system_file());
    EXPECT_EQ(sink.count("message_box 4"), 1);
  }
  set_edited_system(std::string(32, 'x').c_str());
  EXPECT_NE(std::string(edited_system_path()).find(std::string(32, 'x') + ".RCE"), std::string::npos);
}

TEST_F(SystemFile, AFileThatCannotBeWrittenStaysAsItWas) {
  const std::string before = file();
  // The new file cannot be made where a folder of its name stands.
  inst.write(std::string(RCE) + ".new/x", "");
  set_state("Stayman", 'N');
  sink.clear();
  EXPECT_FALSE(write_system_file());
  // The text goes to a .new file first, so a failure at that step leaves the old system file
  // whole.
  EXPECT_EQ(file(), before);
  ASSERT_EQ(sink.count("message_box 4"), 1);
  EXPECT_NE(sink.with_prefix("message_box 4")[0].find("VELMORA-BASIC.RCE"), std::string::npos);
}

}  // namespace
