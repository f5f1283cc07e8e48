// Help texts: entries of the help files, the convention help and the
// shipped help files.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/bidsys.h"
#include "core/help.h"
#include "core/helpers.h"
#include "core/language.h"
#include "tests/support/current_folder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/installation.h"

namespace {

// The help files lie below the installation folder, which is the current
// folder: each test runs in a folder of its own.
class Help : public EngineTest {
 protected:
  temp_dir dir;
  current_folder here{dir.path()};

  void write(const std::string& file, const std::string& content, const char* language_dir = "VENG") {
    dir.write(std::string("MANUAL/") + language_dir + "/" + file, content);
  }
  // The one help window shown since the last call, as "title|text".
  std::string window() {
    const std::vector<std::string> windows = sink.with_prefix("text_window ");
    sink.clear();
    if (windows.size() != 1) return "<" + std::to_string(windows.size()) + " windows>";
    return windows[0].substr(std::strlen("text_window "));
  }
};

TEST_F(Help, AnEntryGivesItsTitleAndText) {
  write("BRIDGE.HLZ",
        "* lines before the first entry belong to none\n"
        ".k1 = \"Title\"\n"
        "line one\n"
        "\n"
        "line three\r\n"
        ".k2\n"
        "text of k2\n"
        "@L layout line\n"
        "not shown\n"
        ".k3 Title without quotation marks\n"
        ".k1 = \"Second k1\"\n"
        "never shown\n");
  struct row {
    const char* key;
    const char* shown;
  } rows[] = {
      {"k1", "Title|line one\n\nline three\n"},
      {"k2", "|text of k2\n"},
      {"k3", "Title without quotation marks|"},
      {"K1", "K1|"},  // keys are compared case-sensitively
      {"unknown", "unknown|"},
      {"k", "k|"},
  };
  for (const row& r : rows) {
    EXPECT_EQ(show_help(r.key, nullptr), 1) << r.key;
    EXPECT_EQ(window(), r.shown) << r.key;
  }
  EXPECT_EQ(sink.monitor_text, "");
}

TEST_F(Help, TitlesDropTheirBackslashSequences) {
  struct row {
    const char* line;
    const char* title;
  } rows[] = {
      {".k = \"\\cBHearts\\cN \\H\"", "Hearts "},
      {".k \"A\\\\B\\xC\"", "ABC"},
      {".k=\"=quoted\" after the quote", "quoted"},
      {".k = \".starts with a point\"", ""},
      {".k =", ""},
      {".k ends in a backslash\\", "ends in a backslash"},
      {".k ends in a colour code\\c", "ends in a colour code"},
  };
  for (const row& r : rows) {
    write("BRIDGE.HLZ", std::string(r.line) + "\ntext\n");
    show_help("k", "");
    EXPECT_EQ(window(), std::string(r.title) + "|text\n") << r.line;
  }
}

TEST_F(Help, AMissingFileShowsNoWindow) {
  EXPECT_EQ(show_help("k1", "NONE"), 0);
  EXPECT_EQ(sink.monitor_text, "helpfile <./MANUAL/VENG/NONE.HLZ> missing\n");
  EXPECT_EQ(sink.with_prefix("message_box").size(), 1u);
  EXPECT_EQ(sink.with_prefix("message_box")[0], "message_box 4 Error|cannot open the file ./MANUAL/VENG/NONE.HLZ");
  EXPECT_EQ(sink.count("text_window"), 0);
}

TEST_F(Help, TheFileTheFolderAndTheLanguageNameThePath) {
  write("OTHER.HLZ", ".k = \"English\"\n");
  write("OTHER.HLZ", ".k = \"German\"\n", "VDEU");
  dir.write("DOCS/HELP/VENG/BRIDGE.HLZ", ".k = \"Moved\"\n");
  show_help("k", "OTHER");
  EXPECT_EQ(window(), "English|");
  set_ui_language(LANG_GERMAN);
  show_help("k", "OTHER");
  EXPECT_EQ(window(), "German|");
  set_ui_language(LANG_ENGLISH);
  EXPECT_STREQ(get_help_dir(), "MANUAL");
  set_help_dir("DOCS/HELP");
  EXPECT_STREQ(get_help_dir(), "DOCS\\HELP");
  show_help("k");
  EXPECT_EQ(window(), "Moved|");
  set_help_dir("");
  EXPECT_STREQ(get_help_dir(), "MANUAL");
}

// A file the language lacks is read from the English folder, as the
// numbered texts and the lessons are, and the trace says so once per file.
TEST_F(Help, AFileTheLanguageLacksIsReadInEnglish) {
  write("BRIDGE.HLZ", ".k = \"English\"\n");
  write("OWN.HLZ", ".k = \"English own\"\n");
  write("OWN.HLZ", ".k = \"German own\"\n", "VDEU");
  set_ui_language(LANG_GERMAN);
  show_help("k");
  EXPECT_EQ(sink.monitor_text, "no file ./MANUAL/VDEU/BRIDGE.HLZ, the English ./MANUAL/VENG/BRIDGE.HLZ is read\n");
  EXPECT_EQ(sink.count("message_box"), 0);
  EXPECT_EQ(window(), "English|");
  show_help("k");
  EXPECT_EQ(sink.monitor_text, "");  // said once
  EXPECT_EQ(window(), "English|");
  show_help("k", "OWN");
  EXPECT_EQ(window(), "German own|");
  // Missing in both: the language's own file is the one named.
  sink.monitor_text.clear();
  EXPECT_EQ(show_help("k", "NONE"), 0);
  EXPECT_EQ(sink.monitor_text, "helpfile <./MANUAL/VDEU/NONE.HLZ> missing\n");
  EXPECT_EQ(sink.with_prefix("message_box")[0], "message_box 4 Fehler|cannot open the file ./MANUAL/VDEU/NONE.HLZ");
  set_ui_language(LANG_ENGLISH);
}

TEST_F(Help, SuffixesAreTriedInTheLanguagesFolderBeforeTheEnglishOne) {
  static const char* const TRIES[] = {".doc", ".pdf", ".htm", nullptr};
  write("guide.doc", "x");
  write("guide.htm", "x", "VFRA");
  write("notes.pdf", "x");
  struct row {
    const char* name;
    const char* const* suffixes;
    char separator;
    const char* path;
  } rows[] = {
      {"guide", TRIES, '\\', "MANUAL\\VFRA\\guide.htm"},  // its own kind before the English .doc
      {"notes", TRIES, '\\', "MANUAL\\VENG\\notes.pdf"},
      {"notes", TRIES, '\\', "MANUAL\\VENG\\notes.pdf"},
      {"none", TRIES, '\\', "MANUAL\\VFRA\\none.htm"},    // the last suffix in its own folder
      {"notes.pdf", nullptr, '/', "MANUAL/VENG/notes.pdf"},
      {"none.pdf", nullptr, '/', "MANUAL/VFRA/none.pdf"},
  };
  set_ui_language(LANG_FRENCH);
  for (const row& r : rows) {
    char path[PATH_BUFFER];
    EXPECT_TRUE(help_language_file(path, "MANUAL", r.name, r.separator, r.suffixes)) << r.name;
    EXPECT_STREQ(path, r.path) << r.name;
  }
  // One line per file, however often it is asked for.
  EXPECT_EQ(sink.monitor_text, "no file MANUAL\\VFRA\\notes.pdf, the English MANUAL\\VENG\\notes.pdf is read\n"
                               "no file MANUAL/VFRA/notes.pdf, the English MANUAL/VENG/notes.pdf is read\n");
  char path[PATH_BUFFER];
  EXPECT_FALSE(help_language_file(path, std::string(PATH_BUFFER, 'x').c_str(), "guide"));
  EXPECT_STREQ(path, "");
  set_ui_language(LANG_ENGLISH);
}

TEST_F(Help, ATextIsCutBeforeTheLineThatWouldPassTheLimit) {
  const std::string line(99, 'x');  // 100 characters with the line end
  std::string file = ".long\n";
  for (int i = 0; i < 99; ++i) file += line + "\n";
  file += "short\n";  // 9,906 characters so far
  file += std::string(200, 'y') + "\n";
  file += "after the cut\n";
  file += std::string(20000, 'z') + "\n";
  file += ".next = \"Next\"\n";
  write("BRIDGE.HLZ", file);
  show_help("long");
  std::string expected;
  for (int i = 0; i < 99; ++i) expected += line + "\n";
  expected += "short\n";
  EXPECT_EQ(window(), "|" + expected);
  show_help("next");
  EXPECT_EQ(window(), "Next|");
}

constexpr const char* CONVENTIONS =
    "@P OPEN 0 \"Openings\"\n"
    ".Stayman \"Stayman\" OPEN 20 20 C\n"
    " common line\n"
    "&E \"Stayman (English)\"\n"
    " english line\n"
    "&D \"Stayman (Deutsch)\"\n"
    " deutsche Zeile\n"
    " zweite Zeile\n"
    "&F \"Stayman (Francais)\"\n"
    " ligne\n"
    ".Gerber \"Gerber\" SLAM 20 20 C\n"
    " common line\n"
    "&D \"Gerber (Deutsch)\"\n"
    ".Splinter \"Splinter\" SLAM 20 44 C\n"
    " common line\n"
    "&D\n"
    " deutsche Zeile\n";

TEST_F(Help, TheConventionHelpShowsTheSectionOfTheCurrentLanguage) {
  write("BID-CNV.HLZ", CONVENTIONS);
  write("BID-CNV.HLZ", CONVENTIONS, "VDEU");
  write("BID-CNV.HLZ", CONVENTIONS, "VITA");
  struct row {
    int language;
    const char* name;
    const char* shown;
  } rows[] = {
      {LANG_GERMAN, "Stayman", "Stayman (Deutsch)| deutsche Zeile\n zweite Zeile\n"},
      {LANG_ENGLISH, "Stayman", "Stayman (English)| english line\n"},
      {LANG_ITALIAN, "Stayman", "Stayman| common line\n"},  // no section of its own
      {LANG_GERMAN, "Gerber", "Gerber (Deutsch)| common line\n"},  // a section without lines
      {LANG_GERMAN, "Splinter", "| deutsche Zeile\n"},
  };
  for (const row& r : rows) {
    set_ui_language(r.language);
    EXPECT_EQ(show_convention_help(r.name), 1);
    EXPECT_EQ(window(), r.shown) << r.language << " " << r.name;
  }
  // The plain help keeps the section lines as text.
  set_ui_language(LANG_GERMAN);
  show_help("Gerber", "BID-CNV");
  EXPECT_EQ(window(), "Gerber| common line\n&D \"Gerber (Deutsch)\"\n");
  EXPECT_EQ(sink.monitor_text, "");
}

// Every help file the program opens is shipped in English, and every
// convention of the shipped list has its help.
TEST_F(Help, TheShippedHelpFilesReadWithoutAnErrorLine) {
  current_folder installation(shipped_installation());
  show_help("about");
  const std::string about = window();
  EXPECT_EQ(about.rfind("About Velmora|", 0), 0u) << about;
  EXPECT_GT(about.size(), std::strlen("About Velmora|"));
  load_convlist();
  ASSERT_GT(get_conv_count(), 0);
  for (int i = 0; i < get_conv_count(); ++i) {
    const std::string name = get_conv_name(i);
    show_convention_help(name.c_str());
    const std::string shown = window();
    const size_t bar = shown.find('|');
    ASSERT_NE(bar, std::string::npos) << name;
    EXPECT_GT(shown.size(), bar + 1) << name << " has no entry";  // an unknown key shows no text
  }
  // The program hints: numbered headers in ascending order, each with text.
  FILE* hints = std::fopen("MANUAL/VENG/PROGHINT.HLZ", "r");
  ASSERT_NE(hints, nullptr);
  char line[256];
  int last = 0, lines_of_hint = 1;
  while (std::fgets(line, sizeof line, hints)) {
    if (line[0] == '*') continue;
    if (line[0] == '.') {
      EXPECT_GT(lines_of_hint, 0) << "hint " << last << " has no text";
      const int number = std::atoi(line + 1);
      EXPECT_EQ(number, last + 1) << line;
      last = number;
      lines_of_hint = 0;
    } else {
      ++lines_of_hint;
    }
  }
  std::fclose(hints);
  EXPECT_GT(last, 0);
  EXPECT_EQ(sink.monitor_text, "");
  EXPECT_EQ(sink.count("message_box"), 0);
}

}  // namespace
