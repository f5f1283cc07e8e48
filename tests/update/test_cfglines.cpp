// Line lists of update.cfg: reading, keys, explanations, file entries and
// the edits that the updater writes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/update/cfglines.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs the line list functions of the updater on small texts that go through real files, and
// checks values, result codes and the text written back. LineListTest keeps one list in its
// holder: read fills it, the parser calls search or edit it, and lines and written show the
// outcome. A list can be filled from a file only while it is empty, so a test that reads twice
// needs a new one. The holder frees the list it points to at the end, and whoever replaces that
// list must destroy the old one first.
struct list_holder {
  config_list* list = ParserInit();
  ~list_holder() { ParserDestroy(list); }
};

// Reads the text through a file, as the updater does.
class LineListTest : public ::testing::Test {
 protected:
  // Returns the holder's own list, not a copy; the caller must not destroy it without putting a
  // new one in the holder.
  config_list* read(const std::string& text) {
    dir.write("f.cfg", text);
    EXPECT_EQ(ParserReadFromFile(holder.list, dir.file("f.cfg").c_str()), PARSER_OK);
    return holder.list;
  }
  // Copies the texts, so a result stays valid when a later edit changes or frees the lines.
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (auto* l = holder.list->first; l; l = l->next) out.push_back(l->text);
    return out;
  }
  std::string written() {
    FILE* f = std::fopen(dir.file("out.cfg").c_str(), "w");
    EXPECT_EQ(ParserWriteToHandle(holder.list, f), PARSER_OK);
    // Closing writes out what the stream still buffers; read before this, the file could be
    // incomplete.
    std::fclose(f);
    std::string text = dir.read("out.cfg"), out;  // text mode: CR LF on Windows
    for (char c : text)
      if (c != '\r') out += c;
    return out;
  }
  temp_dir dir;
  list_holder holder;
};

TEST_F(LineListTest, ReadsLinesWholeAndTrimsTheirEnds) {
  std::string long_line = "file " + std::string(295, 'x');
  read("application = velmora\r\n" + long_line + "\n   \nlast line  \t  ");
  // Trailing blanks are dropped, but a line of nothing but blanks keeps one. A tab is not dropped
  // and ends the trimming, so the blanks before it stay.
  std::vector<std::string> want = {"application = velmora", long_line, " ", "last line  \t"};
  EXPECT_EQ(lines(), want);
  EXPECT_EQ(long_line.size(), 300u);
}

TEST_F(LineListTest, ALineIsCutAtANulByteBeforeItsEndsAreTrimmed) {
  // The length is given because the text holds NUL bytes, at the first of which a plain conversion
  // would stop. The cut leaves "key = a ", and the trimming then removes the blank; in the other
  // order the blank would have been hidden behind "rest" and survived.
  read(std::string("key = a \0rest\n\r\r\0\0\nnext", 23));
  EXPECT_EQ(lines(), (std::vector<std::string>{"key = a", "", "next"}));
}

TEST_F(LineListTest, ReadRefusesAFullListAndAMissingFile) {
  read("a\n");
  dir.write("g.cfg", "b\n");
  // Refused because of the line already there; the new file is not appended.
  EXPECT_EQ(ParserReadFromFile(holder.list, dir.file("g.cfg").c_str()), PARSER_NOT_EMPTY);
  list_holder other;
  EXPECT_EQ(ParserReadFromFile(other.list, dir.file("none.cfg").c_str()), PARSER_CANNOT_OPEN);
  EXPECT_EQ(ParserReadFromFile(nullptr, dir.file("g.cfg").c_str()), PARSER_NO_LIST);
  EXPECT_EQ(ParserDestroy(nullptr), PARSER_NO_LIST);
}

TEST_F(LineListTest, GetKeyTakesTheValueOfTheFirstLineBeginningWithTheKey) {
  read("# comment\ndates=x\napplication=velmora\ndate =\nempty\n");
  char out[32];
  EXPECT_EQ(ParserGetKey(holder.list, "application", out, sizeof out), PARSER_OK);
  EXPECT_STREQ(out, "velmora");
  // "date" also matches the line that begins with "dates".
  EXPECT_EQ(ParserGetKey(holder.list, "date", out, sizeof out), PARSER_OK);
  EXPECT_STREQ(out, "x");
  // The line is found but has no equals sign, which is reported differently from a missing key.
  EXPECT_EQ(ParserGetKey(holder.list, "empty", out, sizeof out), PARSER_NO_EQUALS);
  EXPECT_EQ(ParserGetKey(holder.list, "language", out, sizeof out), PARSER_NO_KEY);
  EXPECT_EQ(ParserGetKey(holder.list, "Application", out, sizeof out), PARSER_NO_KEY);
  char small[4];
  // A value that does not fit is cut and still reported as OK: three characters and the end mark
  // fill the four bytes.
  EXPECT_EQ(ParserGetKey(holder.list, "application", small, sizeof small), PARSER_OK);
  EXPECT_STREQ(small, "vel");
}

TEST_F(LineListTest, KeyAtTheEndOfItsLineGivesAnEmptyValue) {
  read("date =\nlanguage   =   deu\n");
  // The old contents show that an empty value is really written and the buffer not just left
  // alone.
  char out[16] = "junk";
  EXPECT_EQ(ParserGetKey(holder.list, "date", out, sizeof out), PARSER_OK);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(ParserGetKey(holder.list, "language", out, sizeof out), PARSER_OK);
  EXPECT_STREQ(out, "deu");
}

TEST_F(LineListTest, ExplanationTakesTheBlocksOfOneLanguageAfterTheExplanationLine) {
  read(
      "deu\n German before explanation\n"
      "explanation\n"
      "eng\n English one\n  indented\n"
      "deu\n Deutsch eins\n"
      "fra\n Francais\n"
      "deu\n Deutsch zwei\n"
      "file a.txt 2011-05-03\n"
      " not in a block\n");
  char out[256];
  EXPECT_EQ(ParserGetExplanation(holder.list, "deu", out, sizeof out), PARSER_OK);
  // Blocks of the same language are joined in file order, and the one before the "explanation"
  // line is left out. One leading blank is removed from each text line, so the line with two
  // blanks in the English block keeps one.
  EXPECT_STREQ(out, "Deutsch eins\r\nDeutsch zwei\r\n");
  EXPECT_EQ(ParserGetExplanation(holder.list, "eng", out, sizeof out), PARSER_OK);
  EXPECT_STREQ(out, "English one\r\n indented\r\n");
  EXPECT_EQ(ParserGetExplanation(holder.list, "ita", out, sizeof out), PARSER_NO_EXPLANATION);
  EXPECT_STREQ(out, "");
  char small[8];
  EXPECT_EQ(ParserGetExplanation(holder.list, "deu", small, sizeof small), PARSER_OK);
  // Seven characters and the end mark fill the buffer; the cut is not reported.
  EXPECT_STREQ(small, "Deutsch");
}

TEST_F(LineListTest, ExplanationWithoutTextLinesIsMissing) {
  read("explanation\ndeu\neng\n");
  char out[64];
  // A language line without text below it counts as no explanation, and the buffer is emptied.
  EXPECT_EQ(ParserGetExplanation(holder.list, "deu", out, sizeof out), PARSER_NO_EXPLANATION);
  EXPECT_STREQ(out, "");
}

TEST(FileLineTest, SplitsAtBlanksOnly) {
  const char *name, *date, *hash;
  EXPECT_EQ(ParseFileLine("file   lib/a.inp    2011-05-03", &name, &date, &hash), 1);
  EXPECT_STREQ(name, "lib/a.inp");
  EXPECT_STREQ(date, "2011-05-03");
  EXPECT_EQ(hash, nullptr);
  EXPECT_EQ(ParseFileLine("file a.txt 2011-05-03 abcdef", &name, &date, &hash), 1);
  EXPECT_STREQ(hash, "abcdef");
  // Older readers take only the name and the date.
  EXPECT_EQ(ParseFileLine("file a.txt 2011-05-03 abcdef", &name, &date), 1);
  EXPECT_STREQ(date, "2011-05-03");
  // A tab does not separate words.
  EXPECT_EQ(ParseFileLine("file a.txt\t2011-05-03", &name, &date), 0);
  // A failed parse clears the name, so the caller does not keep the one from the line before.
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(ParseFileLine("file a.txt", &name, &date), 0);
  EXPECT_EQ(isFileLine("file a b"), 1);
  EXPECT_EQ(isFileLine("files a b"), 0);
  EXPECT_EQ(isFileLine(" file a b"), 0);
  // Only the first word is looked at, and it must start the line; whether a name and a date follow
  // is left to ParseFileLine.
  EXPECT_EQ(isFileLine("file"), 1);
}

// Callback for ParserFileEntries; user is the vector to fill. A missing hash arrives as a null
// pointer, which must not go into a string and is noted as "-".
int collect(const char* name, const char* date, const char* hash, void* user) {
  static_cast<std::vector<std::string>*>(user)->push_back(std::string(name) + "|" + date + "|" + (hash ? hash : "-"));
  return 0;
}

TEST_F(LineListTest, FileEntriesStopAtALineWithoutDate) {
  read("date = 1\nfile a 2011-01-01\nother\nfile b 2011-01-02 ff\nfile c\nfile d 2011-01-04\n");
  std::vector<std::string> got;
  // The entries before the bad line have already been handed over when the error comes back, and
  // the one after it never is. Other lines, such as "other", are passed over.
  EXPECT_EQ(ParserFileEntries(holder.list, collect, &got), PARSER_BAD_FILE_LINE);
  std::vector<std::string> want = {"a|2011-01-01|-", "b|2011-01-02|ff"};
  EXPECT_EQ(got, want);
}

TEST_F(LineListTest, AddEntryReplacesInPlaceOrAppendsAfterEverything) {
  read("application = velmora\ndate = 2011-01-01\nfile a.txt 2011-05-03\n# trailer\n");
  EXPECT_EQ(ParserAddEntry(holder.list, "a.txt", "2011-05-04"), PARSER_OK);
  EXPECT_EQ(ParserAddEntry(holder.list, "new/b.txt", "2011-05-04"), PARSER_OK);
  EXPECT_EQ(ParserAddEntry(holder.list, "A.txt", "2011-05-05"), PARSER_OK);  // names are case-sensitive
  // The replaced entry keeps its place before the trailer, while new names go after it, even
  // though the trailer is not a file line.
  EXPECT_EQ(written(),
            "application = velmora\ndate = 2011-01-01\nfile a.txt 2011-05-04\n# trailer\n"
            "file new/b.txt 2011-05-04\nfile A.txt 2011-05-05\n");
}

TEST_F(LineListTest, ConfigDateIsWrittenWithFourTwoTwoDigits) {
  read("application = velmora\ndate = 2011-01-01\nfile a 2011-01-01\n");
  EXPECT_EQ(ParserSetConfigDate(holder.list, 2025, 3, 5), PARSER_OK);
  EXPECT_EQ(lines()[1], "date = 2025-03-05");
  EXPECT_EQ(ParserUpdateConfigDate(holder.list), PARSER_OK);
  int y, m, d;
  EXPECT_EQ(std::sscanf(lines()[1].c_str(), "date = %d-%d-%d", &y, &m, &d), 3);
  // The test does not know which date ParserUpdateConfigDate picks, so it checks the form and a
  // lower bound for the year.
  EXPECT_GE(y, 2025);
}

TEST_F(LineListTest, ConfigDateLeavesAListWithoutDateLine) {
  read("application = velmora\n");
  EXPECT_EQ(ParserSetConfigDate(holder.list, 2025, 3, 5), PARSER_OK);
  // A missing date line is no error, and none is added.
  EXPECT_EQ(lines(), std::vector<std::string>{"application = velmora"});
}

TEST(FormatFileLineTest, FormatsNameAndDate) {
  EXPECT_STREQ(FormatFileLine("lib/a.inp", "2011-05-03"), "file lib/a.inp 2011-05-03");
}

// What the updater writes into update.cfg it must read back equal at the next
// look, up to the longest name and date that an entry holds (259 each).
TEST_F(LineListTest, EntriesOfTheLongestNamesAndDatesReadBackEqual) {
  const std::string name_246 = std::string(242, 'n') + ".txt";
  const std::pair<std::string, std::string> entries[] = {
      {name_246, "2011-05-04"},
      {std::string(255, 'a') + ".txt", "2011-05-04"},
      {"lib/" + std::string(255, 'b'), std::string(259, '9')},
  };
  read("application = velmora\ndate = 2011-01-01\n");
  for (const auto& [name, date] : entries) EXPECT_EQ(ParserAddEntry(holder.list, name.c_str(), date.c_str()), PARSER_OK);
  dir.write("f.cfg", written());
  ParserDestroy(holder.list);
  // The list must be new, since reading into a filled one is refused, and the holder must point to
  // it so that the right list is freed at the end.
  holder.list = ParserInit();
  read(dir.read("f.cfg"));
  std::vector<std::string> got, want;
  EXPECT_EQ(ParserFileEntries(holder.list, collect, &got), PARSER_OK);
  for (const auto& [name, date] : entries) want.push_back(name + "|" + date + "|-");
  EXPECT_EQ(got, want);
  // Changing an entry in place finds it by its whole name.
  EXPECT_EQ(ParserAddEntry(holder.list, name_246.c_str(), "2011-05-05"), PARSER_OK);
  EXPECT_EQ(lines()[2], "file " + name_246 + " 2011-05-05");
  // Two heading lines and three entries: the changed entry was replaced and not added a second
  // time.
  EXPECT_EQ(lines().size(), 5u);
}

TEST(FormatFileLineTest, ALineTooLongToReadBackIsNotWritten) {
  const std::string huge(1100, 'x');
  EXPECT_EQ(FormatFileLine(huge.c_str(), "2011-05-03"), nullptr);
  list_holder holder;
  // The formatter gives null for such a line; adding the entry then fails and leaves the list as
  // it was, here empty.
  EXPECT_EQ(ParserAddEntry(holder.list, huge.c_str(), "2011-05-03"), PARSER_BAD_FILE_LINE);
  EXPECT_EQ(holder.list->first, nullptr);
}

}  // namespace
