// The old-logs dialog's logic: the fields at set-up, the lists without the
// open game log, and deleting and keeping, which take plain names only and
// never replace a file.
#include <string>
#include <vector>

#include "core/gamelog.h"
#include "core/startup.h"
#include "dialogs/old_logs_logic.h"
#include "platform/platform.h"
#include "tests/support/log_folder.h"

namespace {

// The game log goes to dir (KVLOGDIR); kept logs to dir/kept.
class OldLogs : public LogFolderTest {
 protected:
  std::string log() const { return dir.path(); }
  std::string kept() const { return dir.path() + "/kept"; }
  static std::vector<std::string> names(const std::vector<std::string>& items) {
    std::vector<std::string> out;
    for (const std::string& i : items) out.push_back(old_log_name(i));
    return out;
  }
};

TEST_F(OldLogs, FieldsAtSetUp) {
  const old_logs_fields f = old_logs_start_fields();
  EXPECT_EQ(f.log_pattern, "*.bdl");
  EXPECT_EQ(f.kept_pattern, "*.bde");
  EXPECT_EQ(f.new_name, "abcxyz.bde");
  EXPECT_EQ(f.data_folder, std::string(get_user_dir()) + "\\data");
  EXPECT_EQ(f.log_folder, f.data_folder + "\\log");
}

TEST_F(OldLogs, ListsLeaveOutTheOpenLogAndSortByName) {
  dir.write("log-003.bdl", "[Event \"Third\"]\n[Date \"2024.01.03\"]\n");
  dir.write("log-001.bdl", "");
  ASSERT_TRUE(open_game_log());  // log-002, the first free number
  ASSERT_TRUE(dir.exists("log-002.bdl"));
  const std::vector<std::string> items = old_log_items(log(), "*.bdl");
  EXPECT_EQ(names(items), (std::vector<std::string>{"log-001.bdl", "log-003.bdl"}));
  EXPECT_EQ(items[1], "log-003.bdl\tThird - 2024.01.03");
  EXPECT_EQ(delete_old_log(log(), "log-002.bdl"), log_result::refused);
  std::string target;
  EXPECT_EQ(keep_old_log(log(), "LOG-002.BDL", kept(), "mine", &target), log_result::refused);
  EXPECT_TRUE(dir.exists("log-002.bdl"));

  // A pattern without a dot looks for kept logs.
  dir.write("kept/a.bde", "");
  dir.write("kept/b.txt", "");
  EXPECT_EQ(names(old_log_items(kept(), "*")), (std::vector<std::string>{"a.bde"}));
}

TEST_F(OldLogs, ANewLogListsTheClosedOneWhenItHoldsADeal) {
  dir.write("log-001.bdl", "");
  dir.write("log-003.bdl", "");
  ASSERT_TRUE(open_game_log());  // log-002
  ASSERT_TRUE(write_game_log("[Event \"Deal\"]\n[Board \"1\"]\n"));
  start_new_game_log();  // what the new-log button does
  EXPECT_EQ(names(old_log_items(log(), "*.bdl")),
            (std::vector<std::string>{"log-001.bdl", "log-002.bdl", "log-003.bdl"}));
  EXPECT_TRUE(dir.exists("log-004.bdl")) << "the new open log, never listed";
  // A new log over an empty one removes it and takes its number again.
  start_new_game_log();
  EXPECT_FALSE(dir.exists("log-005.bdl"));
  EXPECT_EQ(names(old_log_items(log(), "*.bdl")),
            (std::vector<std::string>{"log-001.bdl", "log-002.bdl", "log-003.bdl"}));
}

TEST_F(OldLogs, KeepingMovesWithoutReplacing) {
  dir.write("log-003.bdl", "three");
  dir.write("kept/taken.bde", "old");
  std::string target;
  EXPECT_EQ(keep_old_log(log(), "log-003.bdl", kept(), "taken.bde", &target), log_result::target_exists);
  EXPECT_EQ(target, kept() + "\\taken.bde");
  EXPECT_EQ(dir.read_text("kept/taken.bde"), "old");
  EXPECT_TRUE(dir.exists("log-003.bdl"));

  EXPECT_EQ(keep_old_log(log(), "log-003.bdl", kept(), "mine", &target), log_result::done);
  EXPECT_EQ(dir.read_text("kept/mine"), "three");  // no extension added
  EXPECT_FALSE(dir.exists("log-003.bdl"));
  EXPECT_EQ(keep_old_log(log(), "gone.bdl", kept(), "x.bde", &target), log_result::failed);

  // The platform's move itself refuses an existing target.
  dir.write("a", "a");
  dir.write("b", "b");
  EXPECT_FALSE(plat_rename_no_replace((log() + "/a").c_str(), (log() + "/b").c_str()));
  EXPECT_EQ(dir.read_text("a") + dir.read_text("b"), "ab");
}

TEST_F(OldLogs, NamesThatLeaveTheFolderAreRefused) {
  dir.write("log-001.bdl", "one");
  dir.write("x.bde", "x");
  for (const char* bad : {"..\\x.bde", "../x.bde", "a/b", "C:x", ""}) {
    std::string target;
    EXPECT_EQ(keep_old_log(log(), "log-001.bdl", kept(), bad, &target), log_result::refused) << bad;
    EXPECT_EQ(keep_old_log(log(), bad, kept(), "fine.bde", &target), log_result::refused) << bad;
    EXPECT_EQ(delete_old_log(kept(), bad), log_result::refused) << bad;
  }
  EXPECT_TRUE(dir.exists("log-001.bdl"));
  EXPECT_TRUE(dir.exists("x.bde"));
  EXPECT_EQ(delete_old_log(log(), "log-001.bdl"), log_result::done);
  EXPECT_FALSE(dir.exists("log-001.bdl"));
}

}  // namespace
