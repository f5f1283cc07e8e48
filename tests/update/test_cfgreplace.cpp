// The replacement of update.cfg: the new list is on the disk before it takes
// the file's name, and any failure on the way keeps the old file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "src/update/cfglines.h"
#include "src/update/cfgreplace.h"
#include "tests/support/temp_dir.h"

namespace {

// What the fake operations did, in order, and how they answer.
struct replace_log {
  std::string calls;
  std::string temp_at_flush;  // the temporary file's bytes when it was forced to disk
  bool flush_fails = false, move_fails = false, open_fails = false, write_fails = false, close_fails = false;
  const temp_dir* dir = nullptr;
};
replace_log g_replace;

const config_replace_ops recording_ops = {
    [](const char* path) -> FILE* {
      g_replace.calls += "open ";
      if (g_replace.open_fails) return nullptr;
      FILE* file = std::fopen(path, "wb");
      // A stream open for reading refuses every write, as a full disk does.
      if (file && g_replace.write_fails) file = std::freopen(path, "rb", file);
      return file;
    },
    [](FILE* file) {
      g_replace.calls += "flush ";
      std::fflush(file);
      g_replace.temp_at_flush = g_replace.dir->read("update.cfg.tmp");
      return !g_replace.flush_fails;
    },
    [](FILE* file) {
      g_replace.calls += "close ";
      const bool closed = std::fclose(file) == 0;
      return closed && !g_replace.close_fails;
    },
    [](const char* from, const char* to) {
      g_replace.calls += "move ";
      if (g_replace.move_fails) return false;
      std::remove(to);
      return std::rename(from, to) == 0;
    },
    [](const char* path) {
      g_replace.calls += "remove ";
      std::remove(path);
    },
};

TEST(ConfigReplace, TheNewListIsForcedToDiskBeforeTheMoveAndAFailureKeepsTheOldFile) {
  const std::string old_text = "application = velmora\ndate = 2020-01-01\n";
  const std::string new_text = "application = velmora\ndate = 2026-12-18\nfile a.dll 2026-12-01\n";
  struct row {
    const char* what;
    bool open_fails, write_fails, flush_fails, close_fails, move_fails;
    const char* error;  // null: replaced
    const char* calls;
  } rows[] = {
      {"replaced", false, false, false, false, false, nullptr, "open flush close move "},
      {"write fails", false, true, false, false, false, "Cannot write config file", "open close remove "},
      {"flush fails", false, false, true, false, false, "Cannot write config file", "open flush close remove "},
      {"close fails", false, false, false, true, false, "Cannot write config file", "open flush close remove "},
      {"move fails", false, false, false, false, true, "Cannot write config file", "open flush close move remove "},
      {"cannot open", true, false, false, false, false, "Cannot update config file", "open "},
  };
  for (const row& r : rows) {
    temp_dir dir;
    dir.write("update.cfg", old_text);
    config_list* list = ParserInit();
    ASSERT_NE(list, nullptr);
    dir.write("new.cfg", new_text);
    ASSERT_EQ(ParserReadFromFile(list, dir.file("new.cfg").c_str()), PARSER_OK);
    g_replace = replace_log{};
    g_replace.dir = &dir;
    g_replace.open_fails = r.open_fails;
    g_replace.write_fails = r.write_fails;
    g_replace.close_fails = r.close_fails;
    g_replace.flush_fails = r.flush_fails;
    g_replace.move_fails = r.move_fails;
    const char* error =
        ReplaceConfigFile(list, dir.file("update.cfg.tmp").c_str(), dir.file("update.cfg").c_str(), recording_ops);
    ParserDestroy(list);
    EXPECT_EQ(g_replace.calls, r.calls) << r.what;
    if (r.error) {
      EXPECT_STREQ(error, r.error) << r.what;
      EXPECT_EQ(dir.read("update.cfg"), old_text) << r.what;
    } else {
      EXPECT_EQ(error, nullptr) << r.what;
      EXPECT_EQ(dir.read("update.cfg"), new_text) << r.what;
    }
    // Whatever happened, the list was whole on the disk when it was forced
    // there, and no temporary file is left behind.
    if (!r.open_fails && !r.write_fails) {
      EXPECT_EQ(g_replace.temp_at_flush, new_text) << r.what;
    }
    EXPECT_FALSE(dir.exists("update.cfg.tmp")) << r.what;
  }
}

}  // namespace
