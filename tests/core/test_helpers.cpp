// File, token and string helpers.
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "core/helpers.h"
#include "core/stringstore.h"
#include "platform/platform.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/installation.h"
#include "tests/support/temp_dir.h"

namespace {

class Helpers : public EngineTest {};

// All tokens of a line, with the mode given back after each.
std::vector<std::string> tokens(const char* line, const char* seps) {
  std::vector<std::string> out;
  int mode = TM_NEW_LINE_FIRST;
  for (int i = 0; i < 20; ++i) {
    const char* t = get_next_token(line, seps, &mode);
    out.push_back(std::string(t) + (mode == TM_END ? "|5" : "|4"));
    if (mode == TM_END) break;
    mode = TM_NEXT;
  }
  return out;
}

TEST_F(Helpers, TokenizerSplitsLines) {
  struct row {
    const char* line;
    const char* seps;
    std::vector<std::string> expected;
  } rows[] = {
      {"a.b c", ". \t", {"a|4", "b|4", "c|4", "|5"}},
      {" lead", nullptr, {"|4", "lead|4", "|5"}},
      {"\"two words\" x", nullptr, {"two words|4", "x|4", "|5"}},
      {"\"unclosed quote", nullptr, {"unclosed quote|4", "|5"}},
      {"x\"y\"", nullptr, {"x\"y\"|4", "|5"}},
      {"a b\r\n", nullptr, {"a|4", "b\r\n|4", "|5"}},
      {"a b\r\n", " \t\r\n", {"a|4", "b|4", "|5"}},
      {"", nullptr, {"|5"}},
  };
  for (const row& r : rows) EXPECT_EQ(tokens(r.line, r.seps), r.expected) << r.line;
}

TEST_F(Helpers, TokenizerModes) {
  int mode = TM_NEW_LINE;
  EXPECT_STREQ(get_next_token("set a b", nullptr, &mode), "");
  EXPECT_EQ(mode, TM_NEXT);
  EXPECT_STREQ(get_next_token(nullptr, nullptr, &mode), "set");
  mode = TM_REST;  // the rest of the line, not consumed
  EXPECT_STREQ(get_next_token(nullptr, nullptr, &mode), "a b");
  EXPECT_EQ(mode, TM_NEXT);
  EXPECT_STREQ(get_next_token(nullptr, nullptr, &mode), "a");
  mode = TM_PUSH_BACK;  // the next call hands out "a" again
  get_next_token(nullptr, nullptr, &mode);
  EXPECT_EQ(mode, TM_PUSH_BACK);
  mode = TM_NEXT;
  EXPECT_STREQ(get_next_token(nullptr, nullptr, &mode), "a");
  EXPECT_STREQ(get_next_token(nullptr, nullptr, &mode), "b");
  EXPECT_EQ(mode, TM_NEXT);
  mode = TM_QUERY;
  EXPECT_STREQ(get_next_token(nullptr, nullptr, &mode), "b");
  EXPECT_EQ(mode, TM_NEXT);
  get_next_token(nullptr, nullptr, &mode);
  EXPECT_EQ(mode, TM_END);
  mode = TM_QUERY;
  get_next_token(nullptr, nullptr, &mode);
  EXPECT_EQ(mode, TM_END);
}

TEST_F(Helpers, TokenizerCutsOverlongLines) {
  std::string line(2000, 'w');
  int mode = TM_NEW_LINE_FIRST;
  EXPECT_EQ(std::strlen(get_next_token(line.c_str(), nullptr, &mode)), 511u);
}

TEST_F(Helpers, Strings) {
  EXPECT_EQ(std::string(make_char_run('-', 100)), std::string(80, '-'));
  EXPECT_STREQ(make_char_run('-', 0), "");
  EXPECT_STREQ(make_char_run('-', -3), "");
  char text[] = "  a b \t ";
  EXPECT_STREQ(trim_blanks(text), "a b \t");
  char r[] = "a/b/c";
  EXPECT_STREQ(replace_char(r, '/', '\\'), "a\\b\\c");
  EXPECT_EQ(compare_nocase("abc", "ABD"), -1);
  EXPECT_EQ(compare_nocase("Abc", "aBC"), 0);
  EXPECT_EQ(compare_nocase("ab", "abc"), -1);
  EXPECT_EQ(compare_nocase("", "a"), -1);
  EXPECT_EQ(compare_nocase(nullptr, ""), -1);
  EXPECT_EQ(compare_nocase(nullptr, nullptr), 0);
  EXPECT_EQ(compare_nocase("b", nullptr), 1);
  EXPECT_EQ(compare_nocase("\xE9", "\xC9"), 1);  // code-page letters keep their case
  EXPECT_EQ(ascii_upper('q'), 'Q');
  EXPECT_EQ(ascii_lower('Q'), 'q');
  EXPECT_EQ(ascii_upper('\xE9'), '\xE9');
  EXPECT_TRUE(has_drive_letter("d:\\SOUND"));
  EXPECT_FALSE(has_drive_letter("1:\\SOUND"));
  EXPECT_FALSE(has_drive_letter("\\\\server"));
  EXPECT_FALSE(has_drive_letter(nullptr));
}

TEST_F(Helpers, AppendNeverWritesPastTheBuffer) {
  char buf[10] = "ab";
  EXPECT_STREQ(append3(buf, sizeof buf, "cd", "ef", "ghijkl"), "abcdefghi");
  char small[4] = "xyz";
  EXPECT_STREQ(append2(small, sizeof small, "1", "2"), "xyz");
  char six[64] = "";
  EXPECT_STREQ(append6(six, sizeof six, "a", "b", "c", "d", "e", "f"), "abcdef");
}

TEST_F(Helpers, PathsAcceptBothSeparatorsAndOverlongPathsAreRefused) {
  char buf[PATH_BUFFER];
  EXPECT_STREQ(copy_backslash_path(buf, "a/b\\c"), "a\\b\\c");
  std::string too_long(300, 'p');
  EXPECT_STREQ(copy_backslash_path(buf, too_long.c_str()), "");
  EXPECT_TRUE(format_path(buf, "%s\\%s.%03d", "dir", "log", 7));
  EXPECT_STREQ(buf, "dir\\log.007");
  EXPECT_TRUE(format_path(buf, "%s", std::string(PATH_BUFFER - 1, 'f').c_str()));
  EXPECT_FALSE(format_path(buf, "%s/x", std::string(PATH_BUFFER - 2, 'f').c_str()));
  EXPECT_STREQ(buf, "");  // a cut path never names another file

  temp_dir dir;
  std::string folder = dir.path() + "\\sub";  // a backslash works on every system
  EXPECT_TRUE(make_dir(folder.c_str()));
  EXPECT_FALSE(make_dir(folder.c_str()));  // already there: nothing to do
  EXPECT_TRUE(is_directory((dir.path() + "/sub").c_str()));
  EXPECT_FALSE(make_dir((dir.path() + "/missing/child").c_str()));

  dir.write("sub/f.txt", "12345");
  EXPECT_TRUE(file_exists((dir.path() + "\\sub\\f.txt").c_str()));
  EXPECT_EQ(get_file_size((dir.path() + "/sub/f.txt").c_str()), 5);
  EXPECT_EQ(get_file_size((dir.path() + "/sub/none").c_str()), 0);
  FILE* f = nullptr;
  std::string long_path = dir.path() + "/" + std::string(300, 'q');
  EXPECT_FALSE(open_file(&f, long_path.c_str(), "r", false));
  EXPECT_TRUE(remove_file((dir.path() + "/sub/f.txt").c_str()));
  EXPECT_FALSE(file_exists((dir.path() + "/sub/f.txt").c_str()));
}

TEST_F(Helpers, ReplacingAFileLeavesTheOldOneWhenTheNewCannotBeWritten) {
  temp_dir dir;
  dir.write("a.cfg", "old\n");
  EXPECT_TRUE(replace_file(dir.file("a.cfg").c_str(), "new\n"));
  EXPECT_EQ(dir.read_text("a.cfg"), "new\n");
  EXPECT_FALSE(dir.exists("a.cfg.new"));
  EXPECT_FALSE(replace_file(dir.file("missing/a.cfg").c_str(), "x"));
  EXPECT_FALSE(dir.exists("missing"));
  const std::string too_long = dir.path() + "/" + std::string(PATH_BUFFER - dir.path().size() - 4, 'z');
  EXPECT_FALSE(replace_file(too_long.c_str(), "x"));  // no room for ".new"
}

#ifndef _WIN32
// A new file whose data cannot be forced to the disk never takes the old
// one's name: here the temporary name leads to a device that refuses the sync.
TEST_F(Helpers, ReplacingAFileNeedsTheNewDataOnTheDiskFirst) {
  temp_dir dir;
  dir.write("a.cfg", "old\n");
  ASSERT_EQ(symlink("/dev/null", dir.file("a.cfg.new").c_str()), 0);
  EXPECT_FALSE(replace_file(dir.file("a.cfg").c_str(), "new\n"));
  EXPECT_EQ(dir.read_text("a.cfg"), "old\n");
}
#endif

// What the program reads and later writes back: a missing file is told
// apart from one that is there but cannot be read whole, and what could not
// be read is kept: told once, and never replaced in the run.
TEST_F(Helpers, AFileThatCannotBeReadWholeIsKeptAndNeverReplaced) {
  temp_dir dir;
  dir.write("a.cfg", "a=1\n");
  std::string text, reason;
  EXPECT_EQ(read_whole_file(dir.file("a.cfg").c_str(), text, &reason), file_read::ok);
  EXPECT_EQ(text, "a=1\n");
  EXPECT_EQ(read_whole_file(dir.file("none.cfg").c_str(), text, &reason), file_read::missing);
  EXPECT_EQ(text, "");
  // A folder by the file's name opens but never reads: it stands for a file
  // that exists and cannot be read (another program holds it, a bad sector).
  ASSERT_TRUE(make_dir(dir.file("held.cfg").c_str()));
  plat_fake_reset_slept();
  text = "stale";
  EXPECT_EQ(read_whole_file(dir.file("held.cfg").c_str(), text, &reason), file_read::unreadable);
  EXPECT_EQ(text, "");
  EXPECT_FALSE(reason.empty());
  EXPECT_GE(plat_fake_slept_ms(), READ_RETRY_MS);  // tried again for a while first
  EXPECT_EQ(sink.count("message_box"), 0);

  {
    fixture_installation inst;  // the shipped numbered texts, for the box's words
    ASSERT_EQ(load_strings(), 0);
  }
  keep_unreadable_file(dir.file("a.cfg").c_str(), "in use");
  keep_unreadable_file(dir.file("A.CFG").c_str(), "in use");  // one file, told once
  ASSERT_EQ(sink.count("message_box 4 "), 1);
  EXPECT_NE(sink.calls.back().find("a.cfg"), std::string::npos);
  EXPECT_NE(sink.calls.back().find("in use"), std::string::npos);
  std::string path = dir.file("a.cfg");
  for (char& c : path) c = c == '/' ? '\\' : c;
  EXPECT_TRUE(is_unreadable_file_kept(path.c_str()));
  EXPECT_FALSE(replace_file(path.c_str(), "a=2\n", &reason));
  EXPECT_EQ(dir.read_text("a.cfg"), "a=1\n");
  EXPECT_FALSE(dir.exists("a.cfg.new"));
  EXPECT_TRUE(replace_file(dir.file("b.cfg").c_str(), "b=1\n"));
}

TEST_F(Helpers, AFailedReplaceSaysWhy) {
  temp_dir dir;
  std::string reason;
  EXPECT_FALSE(replace_file(dir.file("missing/a.cfg").c_str(), "x", &reason));
  EXPECT_EQ(reason, std::strerror(ENOENT));
  // The new file cannot take the name of a folder.
  ASSERT_TRUE(make_dir(dir.file("d.cfg").c_str()));
  reason.clear();
  EXPECT_FALSE(replace_file(dir.file("d.cfg").c_str(), "x", &reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_FALSE(dir.exists("d.cfg.new"));
}

TEST_F(Helpers, PlainFileNamesStayInsideTheirFolder) {
  struct row {
    const char* name;
    bool plain;
  } rows[] = {{"GAME.BDE", true}, {"my deal", true}, {".hidden", true}, {"a.b.c", true},
              {nullptr, false},   {"", false},       {"..", false},     {"a..b", false},
              {"sub/x", false},   {"sub\\x", false}, {"C:x", false},   {"\r", false},
              {"a\tb", false},    {"*.bde", true},    {"a?b", true},    {"a<b>", false},
              {"a|b", false},     {"\"a\"", false},   {"\x7f", false},   {"Sch\xF6n", true}};
  for (const row& r : rows) EXPECT_EQ(is_plain_file_name(r.name), r.plain) << (r.name ? r.name : "null");
}

TEST_F(Helpers, AFileThatCannotBeOpenedCanShowItsMessage) {
  temp_dir dir;
  FILE* f = reinterpret_cast<FILE*>(1);
  EXPECT_FALSE(open_file(&f, dir.file("missing.txt").c_str(), "r", false));
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(sink.count("message_box"), 0);
  EXPECT_FALSE(open_file(&f, dir.file("missing.txt").c_str(), "r", true));
  ASSERT_EQ(sink.count("message_box 4 "), 1);
  EXPECT_NE(sink.calls.back().find("missing.txt"), std::string::npos);
}

}  // namespace
