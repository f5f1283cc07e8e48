// The numbered texts: the text file, the missing forms, the string space,
// the Polish dialog texts and the accelerator helpers.
#include <cstring>
#include <filesystem>
#include <string>

#include "core/language.h"
#include "core/monitor.h"
#include "core/stringstore.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/installation.h"

namespace {

namespace fs = std::filesystem;

// The program reads its texts below the installation folder, which is the
// current folder: each test runs in a folder of its own.
class current_folder {
 public:
  // The initializer saves the old folder before the body changes it; in the other order the
  // destructor would return to the test's folder.
  explicit current_folder(const std::string& path) : saved_(fs::current_path()) { fs::current_path(path); }
  ~current_folder() { fs::current_path(saved_); }
  current_folder(const current_folder&) = delete;
  current_folder& operator=(const current_folder&) = delete;

 private:
  fs::path saved_;
};

// Puts a language in force for the time of a test.
class language_in_force {
 public:
  explicit language_in_force(const char* code) { select(code); }
  // English is put back even when a failed assertion leaves the test early, so the language does
  // not leak into the next test.
  ~language_in_force() { select("EN"); }

 private:
  static void select(const char* code) {
    set_language_from_code(code);
    apply_configured_language();
  }
};

constexpr const char* TEXT_FILE = "LIB/STRINGS/ZV-S-E.INP";

class Strings : public EngineTest {
 protected:
  // Members are destroyed in reverse order, so dir has to stand before here: the process leaves
  // the folder before the temp_dir that made it is destroyed.
  temp_dir dir;
  current_folder here{dir.path()};

  int load(const std::string& content) {
    dir.write(TEXT_FILE, content);
    return load_strings();
  }
  std::string text(int id) { return get_text(id); }
};

std::string repeat(char c, size_t n) { return std::string(n, c); }

TEST_F(Strings, LineFormsGiveTheSameTexts) {
  struct row {
    const char* line;
    int id;
    const char* expected;
  } rows[] = {
      {"12,\"a \\\"b\\\" c\"", 12, "a \"b\" c"},
      {"13 \"after a blank\"", 13, "after a blank"},
      {"14,bare text", 14, "bare text"},
      {"  15 , \"blanks and commas\"", 15, "blanks and commas"},
      {"16,\"line one\\nline two\"", 16, "line one\nline two"},
      {"17,\"blanks after the quote\"   ", 17, "blanks after the quote"},
      {"18,\"back\\\\slash\"", 18, "back\\slash"},
      {"19,\"windows line end\"\r", 19, "windows line end"},
      {"20,\"%s keeps its marks\"", 20, "%s keeps its marks"},
  };
  std::string file = "# a comment line\n\n";
  for (const row& r : rows) file += std::string(r.line) + "\n";
  file += "#21,\"commented out\"\n";
  file += "22\n";  // shorter than four characters: skipped
  ASSERT_EQ(load(file), 0);
  for (const row& r : rows) EXPECT_EQ(text(r.id), r.expected) << r.line;
  EXPECT_EQ(text(21), "text 21 Missing!");
  EXPECT_EQ(text(22), "text 22 Missing!");
  EXPECT_EQ(sink.monitor_text, "");
}

TEST_F(Strings, BadLinesAreReportedWithTheirPlace) {
  // A refused line does not stop the reading: load still returns 0 and text 8 at the end is
  // stored. A duplicate leaves the first text in place, and abc reads as number 0, hence the same
  // message as for the line before it.
  ASSERT_EQ(load("5,\"first\"\n"
                 "366,\"too high\"\n"
                 "5,\"second\"\n"
                 "0,\"zero\"\n"
                 "abc,\"no number\"\n"
                 "7,\"\"  \n"
                 "8,\"kept\"\n"),
            0);
  EXPECT_EQ(text(5), "first");
  EXPECT_EQ(text(8), "kept");
  EXPECT_EQ(text(7), "text 7 Missing!");
  const std::string& m = sink.monitor_text;
  const std::string file = "file .\\LIB\\STRINGS\\ZV-S-E.INP";
  EXPECT_NE(m.find("wrong string id (366): " + file + " line 2\n366,\"too high\"\n"), std::string::npos) << m;
  EXPECT_NE(m.find("duplicate string id (5): " + file + " line 3\n"), std::string::npos) << m;
  EXPECT_NE(m.find("wrong string id (0): " + file + " line 4\n"), std::string::npos) << m;
  EXPECT_NE(m.find("wrong string id (0): " + file + " line 5\n"), std::string::npos) << m;
  EXPECT_NE(m.find("empty string: " + file + " line 6\n"), std::string::npos) << m;
}

// The tail is itself a valid line: the three characters before the text and 1,020 letters x make
// exactly 1,023, so if the rest were read separately, text 9 would exist.
TEST_F(Strings, LongLinesAreCutAndTheirRestDropped) {
  // 1,023 characters are read; the rest of the line must not come back as
  // a line of its own.
  ASSERT_EQ(load("3,\"" + repeat('x', 1020) + "9,\"from the tail\"\n4,\"next\"\n"), 0);
  EXPECT_EQ(text(9), "text 9 Missing!");
  EXPECT_EQ(text(4), "next");
  char whole[1100];
  copy_text(3, whole, 1099);
  EXPECT_EQ(std::string(whole), repeat('x', 1020));  // the first 1,023 characters less "3,\""
  EXPECT_EQ(text(3), repeat('x', 255));       // get_text cuts to 255
}

TEST_F(Strings, MissingTexts) {
  ASSERT_EQ(load("8,\"a stored text\"\n"), 0);
  EXPECT_EQ(text(0), "text 0 Missing!");
  EXPECT_EQ(text(74), "cannot open the file %s");
  EXPECT_EQ(text(366), "text 366 Missing!");
  EXPECT_EQ(text(-3), "text -3 Missing!");

  // The form of a missing text depends on the room: 20 characters hold "text 5 Missing!", 10 give
  // only the number and two question marks, and 2 cut that to "5?". Text 74 has a built-in form
  // instead and is cut like a stored text.
  struct row {
    int id;
    int length;
    const char* expected;
  } rows[] = {
      {5, 10, "5??"},
      {5, 2, "5?"},                         // cut to the buffer
      {5, 20, "text 5 Missing!"},
      {74, 30, "cannot open the file %s"},
      {74, 20, "cannot open the file"},     // cut to the buffer
      {8, 100, "a stored text"},
      {8, 13, "a stored text"},
      {8, 8, "a stored"},
      {8, 0, ""},
  };
  for (const row& r : rows) {
    char buffer[128];
    std::memset(buffer, '#', sizeof buffer);
    copy_text(r.id, buffer, r.length);
    EXPECT_STREQ(buffer, r.expected) << r.id << "/" << r.length;
    // copy_text may write length characters and then the NUL, at index length at the latest, so
    // the mark at length + 1 must survive. A new row needs a length small enough for that index to
    // lie inside the buffer.
    EXPECT_EQ(buffer[r.length + 1], '#') << "wrote past the buffer: " << r.id << "/" << r.length;
  }
}

TEST_F(Strings, ATextFromTheFileReplacesTheBuiltInText74) {
  ASSERT_EQ(load("74,\"Cannot open %s.\"\n"), 0);
  EXPECT_EQ(text(74), "Cannot open %s.");
}

TEST_F(Strings, MissingFileIsReportedAndEveryTextAnswersMissing) {
  // No file was written in this test's folder, so there are no English texts to fall back on and
  // the result is 1.
  EXPECT_EQ(load_strings(), 1);
  EXPECT_EQ(sink.monitor_text, "cannot open file .\\LIB\\STRINGS\\ZV-S-E.INP\n");
  EXPECT_EQ(text(5), "text 5 Missing!");
  EXPECT_EQ(text(74), "cannot open the file %s");
}

TEST_F(Strings, ALanguageWithoutItsOwnTextsShowsTheEnglishOnesAndSaysSoOnce) {
  dir.write(TEXT_FILE, "5,\"Deal\"\n");
  for (const char* code : {"DE", "PO"}) {
    // The reset drops what the previous round loaded, and the monitor is cleared after the
    // language is set, so the comparison below sees just the messages of load_strings. It also
    // shows that for Polish the absent dialog file causes no message.
    reset_strings_for_test();
    language_in_force language(code);
    sink.monitor_text.clear();
    EXPECT_EQ(load_strings(), 0) << code;
    EXPECT_EQ(text(5), "Deal") << code;
    const char letter = code[0] == 'D' ? 'D' : 'P';
    EXPECT_EQ(sink.monitor_text, std::string("cannot open file .\\LIB\\STRINGS\\ZV-S-") + letter +
                                     ".INP, the English texts are used\n");
  }
  // A language's own file wins.
  dir.write("LIB/STRINGS/ZV-S-D.INP", "5,\"Spiel\"\n");
  reset_strings_for_test();
  language_in_force german("DE");
  EXPECT_EQ(load_strings(), 0);
  EXPECT_EQ(text(5), "Spiel");
}

TEST_F(Strings, TheTextThatWouldFillTheSpaceIsRefused) {
  // 27 texts take 1,000 bytes each (999 characters and the NUL).
  std::string file;
  for (int id = 1; id <= 27; ++id) file += std::to_string(id) + ",\"" + repeat('a', 999) + "\"\n";
  file += "28,\"" + repeat('b', 999) + "\"\n";  // would bring the fill to 28,000
  // A refused text takes no space and does not end the reading, so this shorter one still fits
  // after it: 27,000 + 998 + 1 = 27,999.
  file += "29,\"" + repeat('c', 998) + "\"\n";  // brings it to 27,999
  ASSERT_EQ(load(file), 0);
  EXPECT_EQ(sink.monitor_text, "no more string space\n");
  EXPECT_EQ(text(28), "text 28 Missing!");
  char buffer[1000];
  copy_text(29, buffer, 999);
  EXPECT_EQ(std::string(buffer), repeat('c', 998));
  copy_text(27, buffer, 999);
  EXPECT_EQ(std::string(buffer), repeat('a', 999));
}

TEST_F(Strings, TextWithArgumentIsSafeAndBounded) {
  ASSERT_EQ(load("30,\"Cannot open %s.\"\n"
                 "31,\"%s and %s\"\n"
                 "32,\"stray %s%s%n %d %x 5%\"\n"),
            0);
  char buffer[64];
  EXPECT_STREQ(get_text_with_arg(buffer, sizeof buffer, 30, "deal.txt"), "Cannot open deal.txt.");
  EXPECT_STREQ(get_text_with_arg(buffer, sizeof buffer, 31, "x"), "x and x");
  // Each %s takes the one argument, and other conversions stay as text; handed to printf, %n and
  // the second %s would read arguments that do not exist.
  EXPECT_STREQ(get_text_with_arg(buffer, sizeof buffer, 32, "ab"), "stray abab%n %d %x 5%");
  EXPECT_STREQ(get_text_with_arg(buffer, sizeof buffer, 32, nullptr), "stray %s%s%n %d %x 5%");
  EXPECT_STREQ(get_text_with_arg(buffer, sizeof buffer, 99, "x"), "text 99 Missing!");
  EXPECT_STREQ(get_text_with_arg(buffer, sizeof buffer, 74, "a.txt"), "cannot open the file a.txt");

  char small[12];
  std::memset(small, '#', sizeof small);
  // Here the size counts the NUL, unlike the length of copy_text: 8 allows the 7 characters of
  // "Cannot " and leaves index 8 untouched.
  EXPECT_STREQ(get_text_with_arg(small, 8, 30, "a-long-file-name.txt"), "Cannot ");
  EXPECT_EQ(small[8], '#');
}

TEST_F(Strings, AcceleratorMarksAndEllipsis) {
  // strip_first_amp drops just the first mark, even one of a pair. strip_amps drops a mark and
  // keeps the character after it, so && leaves one &: in "&&a&b" the pair gives &, then a stays
  // and &b gives b.
  struct row {
    const char* text;
    const char* first;
    const char* all;
  } rows[] = {
      {"&&a&b", "&a&b", "&ab"},
      {"&File", "File", "File"},
      {"Save &as", "Save as", "Save as"},
      {"Fish && &Chips", "Fish & &Chips", "Fish & Chips"},
      {"none", "none", "none"},
      {"end&", "end", "end"},
      {"", "", ""},
  };
  for (const row& r : rows) {
    EXPECT_STREQ(strip_first_amp(r.text), r.first) << r.text;
    EXPECT_STREQ(strip_amps(r.text), r.all) << r.text;
  }
  EXPECT_STREQ(add_ellipsis("Open"), "Open...");
  const std::string long_text = repeat('w', 400);
  const std::string shown = add_ellipsis(long_text.c_str());
  EXPECT_EQ(shown, repeat('w', 252) + "...");
  EXPECT_EQ(strip_amps(long_text.c_str()), repeat('w', 255));
}

TEST_F(Strings, PolishDialogTextsInFileOrder) {
  language_in_force polish("PO");
  dir.write("LIB/STRINGS/ZV-S-P.INP", "5,\"Tekst\"\n");
  // Each line holds a dialog number, an item number and the text. The carriage return is dropped
  // while blanks at the end stay. Dialog 150 is too high, the line with a leading blank reads as
  // dialog 0, and the last literal is split because c and a would otherwise be taken as part of
  // the hex escape.
  dir.write("LIB/STRINGS/ZV-D-P.INP",
            "# dialog item text\n"
            "12 1 Pierwszy tekst\r\n"
            "12 2 Drugi  z odst\xEApami \n"
            "12 1 Jeszcze raz\n"
            "150 1 za wysoki\n"
            " 3 1 bez okna\n"
            "13 4 \n"
            "13 5 ostatni bez ko\xF1" "ca linii");
  ASSERT_EQ(load_strings(), 0);
  EXPECT_EQ(text(5), "Tekst");

  std::string items;
  for (const dialog_item* it = get_dialog_items(12); it; it = it->next)
    items += std::to_string(it->item_id) + "=" + it->text + "|";
  EXPECT_EQ(items, "1=Pierwszy tekst|2=Drugi  z odst\xEApami |1=Jeszcze raz|");
  ASSERT_NE(get_dialog_items(13), nullptr);
  // Item 4 had no text and is not in the list, so item 5 comes first.
  EXPECT_EQ(get_dialog_items(13)->item_id, 5);
  EXPECT_STREQ(get_dialog_items(13)->text, "ostatni bez ko\xF1" "ca linii");
  EXPECT_EQ(get_dialog_items(13)->next, nullptr);
  EXPECT_EQ(get_dialog_items(149), nullptr);

  const std::string& m = sink.monitor_text;
  const std::string file = "file .\\LIB\\STRINGS\\ZV-D-P.INP";
  EXPECT_NE(m.find("-- duplicate item: dialog 12 item 1\n"), std::string::npos) << m;
  EXPECT_NE(m.find("wrong dialog id (150): " + file + " line 5\n"), std::string::npos) << m;
  EXPECT_NE(m.find("wrong dialog id (0): " + file + " line 6\n"), std::string::npos) << m;
  EXPECT_NE(m.find("empty string: " + file + " line 7\n"), std::string::npos) << m;

  // Dialog 149 is in range but has no items, 150 is out of range; both give null, but only the
  // latter is reported, and on the debug channel, which is switched on here first.
  set_monitor_entry(CH_DEBUG, 1, true, false, false);
  sink.clear();
  EXPECT_EQ(get_dialog_items(150), nullptr);
  EXPECT_EQ(get_dialog_items(-1), nullptr);
  EXPECT_EQ(sink.monitor_text, "- invalid dialog_id 150\n- invalid dialog_id -1\n");
}

TEST_F(Strings, PolishSpaceHolds32000BytesAndEachItemTakes12) {
  language_in_force polish("PO");
  std::string texts;
  for (int id = 1; id <= 31; ++id) texts += std::to_string(id) + ",\"" + repeat('p', 999) + "\"\n";
  dir.write("LIB/STRINGS/ZV-S-P.INP", texts);  // 31,000 bytes
  // Each item of one character takes 2 + 12 bytes: 71 fit below 32,000.
  std::string items;
  // Texts and dialog items share one space. The 31,000 bytes of texts leave room for 71 items of
  // 14 bytes, 31,994 in all; the 72nd would reach 32,008.
  for (int item = 1; item <= 72; ++item) items += "7 " + std::to_string(item) + " x\n";
  dir.write("LIB/STRINGS/ZV-D-P.INP", items);
  ASSERT_EQ(load_strings(), 0);
  int count = 0;
  for (const dialog_item* it = get_dialog_items(7); it; it = it->next) ++count;
  EXPECT_EQ(count, 71);
  EXPECT_EQ(sink.monitor_text, "no more string space\n");
}

TEST_F(Strings, PolishReadsTheDialogTextsEvenWithoutTheTextFile) {
  language_in_force polish("PO");
  dir.write("LIB/STRINGS/ZV-D-P.INP", "4 9 Anuluj\n");
  EXPECT_EQ(load_strings(), 1);
  EXPECT_EQ(sink.monitor_text, "cannot open file .\\LIB\\STRINGS\\ZV-S-P.INP\n");
  ASSERT_NE(get_dialog_items(4), nullptr);
  EXPECT_STREQ(get_dialog_items(4)->text, "Anuluj");
}

// The conversions of a text in order: "s" for %s, "d" for %d.
std::string conversions(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    size_t j = i + 1;
    // A doubled percent sign is plain text. The index moves to the second sign and the loop steps
    // past it, so "5%% of %s" gives just "s".
    if (j < text.size() && text[j] == '%') {
      i = j;
      continue;
    }
    // A minus sign and a width are passed over, so "%-5d" counts as "d".
    if (j < text.size() && text[j] == '-') ++j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j < text.size()) out += text[j];
    i = j;
  }
  return out;
}

TEST_F(Strings, ShippedEnglishTextFileHoldsEveryCitedText) {
  // Text 76 can be shown before the texts are read (a configuration file
  // that cannot be read at the start): the built-in one is the shipped one.
  const std::string built_in_76 = get_text(76);
  {
    // The block limits the stay in the installation folder: once the texts are loaded the test
    // returns to its own folder, and the checks below work on the loaded texts.
    current_folder installation(shipped_installation());
    ASSERT_EQ(load_strings(), 0);
  }
  EXPECT_EQ(sink.monitor_text, "");
  // Each text the program shows, with the arguments its callers pass.
  struct row {
    int id;
    const char* arguments;
  } rows[] = {
      {74, "s"},   // a file name
      {75, "s"},   // a document no program opens
      {96, "ss"},  // a card, a seat
      {97, "ss"},  // a card, the seat that holds it
      {98, "ds"},  // a number of cards, a seat
      {168, "s"},  // a seat
      {177, ""},   // the question before saving the settings
      {76, "ss"},  // a file that cannot be read, the reason
  };
  EXPECT_EQ(get_text(76), built_in_76);
  for (const row& r : rows) {
    char text[TEXT_BUFFER];
    copy_text(r.id, text, TEXT_BUFFER - 1);
    // A missing text begins with "text ", which rfind at position 0 tests; text 74 would answer
    // with its built-in form instead, so that one is ruled out separately.
    EXPECT_NE(std::string(text).rfind("text ", 0), 0u) << r.id << " missing";
    EXPECT_NE(std::string(text), "cannot open the file %s") << r.id << " missing";
    // Order counts as well as type: text 98 takes a number and then a seat, so "sd" fails although
    // both conversions are present.
    EXPECT_EQ(conversions(text), r.arguments) << r.id << ": " << text;
  }
}

}  // namespace
