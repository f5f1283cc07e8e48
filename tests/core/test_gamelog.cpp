// The numbered game log and its trace file.
#include <cstdio>
#include <string>

#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/types.h"
#include "knowledge/conventions.h"
#include "platform/platform.h"
#include "playengine/strength.h"
#include "tests/support/log_folder.h"

namespace {

// Pads the number to three digits, so 3 and "bdl" give "log-003.bdl", the form the tests look for
// on disk.
std::string log_name(int number, const char* extension) {
  char name[32];
  std::snprintf(name, sizeof name, "log-%03d.%s", number, extension);
  return name;
}

class GameLog : public LogFolderTest {};

TEST_F(GameLog, TheFirstFreeNumberIsTaken) {
  // Number 3 is a gap between taken numbers. A search that took one past the highest would give 6,
  // so the expected 3 proves that gaps are filled.
  for (int n : {1, 2, 4, 5}) dir.write(log_name(n, "bdl"), "old\n");
  ASSERT_TRUE(open_game_log());
  EXPECT_EQ(get_game_log_state()->number, 3);
  EXPECT_TRUE(dir.exists("log-003.bdl"));
  EXPECT_TRUE(is_trace_file_open());
  EXPECT_TRUE(open_game_log());  // already open: the same log
  EXPECT_EQ(get_game_log_state()->number, 3);
  // The text of a taken log must survive the search for a free number.
  EXPECT_EQ(dir.read_text("log-002.bdl"), "old\n");
}

TEST_F(GameLog, WhenAllNumbersAreTakenEveryLogIsRemoved) {
  // Both files of all 24 numbers exist, so no number is free and the open has to clear the old set
  // before it can start again at 1.
  for (int n = 1; n <= 24; ++n) {
    dir.write(log_name(n, "bdl"), "old log\n");
    dir.write(log_name(n, "brr"), "old trace\n");
  }
  dir.write("keep.txt", "not a log\n");
  ASSERT_TRUE(open_game_log());
  EXPECT_EQ(get_game_log_state()->number, 1);
  // Starts at 2 because the open has already created a new log-001.
  for (int n = 2; n <= 24; ++n) {
    EXPECT_FALSE(dir.exists(log_name(n, "bdl"))) << n;
    EXPECT_FALSE(dir.exists(log_name(n, "brr"))) << n;
  }
  ASSERT_TRUE(write_game_log("new\n"));
  // The log is buffered, so it is shut before its text is read. Finding "new\n" alone shows that
  // nothing of the old log-001 was kept.
  shut_log();
  EXPECT_EQ(dir.read_text("log-001.bdl"), "new\n");
  EXPECT_TRUE(dir.exists("keep.txt"));
}

TEST_F(GameLog, KvlogbufSetsTheBufferSize) {
  // Sizes below 512 and text that is no number fall back to 2048: "511" gives 2048, while "512" is
  // taken as it stands. The null row is the unset variable.
  struct row {
    const char* value;
    int size;
  } rows[] = {{nullptr, 2048}, {"100", 2048}, {"511", 2048}, {"512", 512},
              {"4096", 4096},  {"abc", 2048}, {"-9000", 2048}};
  for (const row& r : rows) {
    plat_setenv("KVLOGBUF", r.value);
    ASSERT_TRUE(open_game_log());
    EXPECT_EQ(get_game_log_state()->buffer_size, r.size) << (r.value ? r.value : "unset");
    // Without this the next open would find the log already open and keep it, and the row's new
    // value would not be tested.
    shut_log();
  }
  // The log is fully buffered: 3,000 bytes stay in a 4,096-byte buffer and
  // overflow a 2,048-byte one.
  const std::string text(2999, 'x');
  // The text is 2,999 characters plus a newline. "100" is below 512, so it stands for the
  // 2,048-byte buffer here.
  for (const char* value : {"4096", "100"}) {
    plat_setenv("KVLOGBUF", value);
    ASSERT_TRUE(open_game_log());
    write_game_log((text + "\n").c_str());
    // The number is read from the state because the first pass leaves a written log-001 behind, so
    // the second pass gets log-002.
    const std::string name = log_name(get_game_log_state()->number, "bdl");
    // Measured while the log is still open, since closing it would flush the buffer and hide the
    // difference.
    const long on_disk = get_file_size(dir.file(name).c_str());
    if (std::string(value) == "4096") EXPECT_EQ(on_disk, 0);
    else EXPECT_GT(on_disk, 0);
    shut_log();
  }
}

TEST_F(GameLog, ARunThatWritesNothingLeavesNoFiles) {
  ASSERT_TRUE(open_game_log());
  shut_log();
  EXPECT_FALSE(dir.exists("log-001.bdl"));
  EXPECT_FALSE(dir.exists("log-001.brr"));

  // Output on the log and on the trace file keeps both.
  ASSERT_TRUE(open_game_log());
  // Number 1 is free again because the empty pair was removed.
  EXPECT_EQ(get_game_log_state()->number, 1);
  monitor_print(CH_SYSERR, "trouble %d\n", 1);  // Syserr goes to the log and the trace file
  shut_log();
  EXPECT_EQ(dir.read_text("log-001.bdl"), "trouble 1\n");
  EXPECT_EQ(dir.read_text("log-001.brr"), "trouble 1\n");
}

TEST_F(GameLog, WritingCountsTheLines) {
  EXPECT_FALSE(write_game_log("no log yet\n"));
  ASSERT_TRUE(open_game_log());
  // Newlines are counted, not calls: this write adds two, "three" adds none and the lone "\n" ends
  // that line, which makes 3. The refused null adds nothing.
  EXPECT_TRUE(write_game_log("one\ntwo\n"));
  EXPECT_TRUE(write_game_log("three"));
  EXPECT_TRUE(write_game_log("\n"));
  EXPECT_FALSE(write_game_log(nullptr));
  EXPECT_EQ(get_game_log_state()->lines, 3);
  close_game_log();
  EXPECT_FALSE(write_game_log("closed\n"));
  EXPECT_EQ(dir.read_text("log-001.bdl"), "one\ntwo\nthree\n");
}

TEST_F(GameLog, TheOpenLogIsRecognisedByItsPath) {
  ASSERT_TRUE(open_game_log());
  std::string path = dir.file("log-001.bdl");
  EXPECT_TRUE(is_current_game_log(path.c_str()));
  std::string other = path;
  // Turns every slash round and lowers the ASCII capitals. The result must still match, so the
  // comparison ignores case and the kind of separator.
  for (char& c : other) {
    if (c == '/') c = '\\';
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  EXPECT_TRUE(is_current_game_log(other.c_str())) << other;
  EXPECT_FALSE(is_current_game_log(dir.file("log-002.bdl").c_str()));
  // One extra character must fail, so a match on the beginning of the path is not enough.
  EXPECT_FALSE(is_current_game_log((path + "x").c_str()));
  EXPECT_FALSE(is_current_game_log(nullptr));
  shut_log();
  EXPECT_FALSE(is_current_game_log(path.c_str()));
}

TEST_F(GameLog, KeptLogPathsJoinFolderNameAndExtension) {
  // A null or empty extension means the default one, which is added only when the name has no dot
  // of its own: "test" becomes "test.bde" but "test.txt" stays. A folder that is not empty is
  // joined with a backslash.
  struct row {
    const char* folder;
    const char* name;
    const char* extension;
    bool ok;
    const char* path;
  } rows[] = {
      {"", "test", nullptr, true, "test.bde"},
      {nullptr, "test", "", true, "test.bde"},
      {"", "test.txt", nullptr, true, "test.txt"},
      {"C:/logs", "old", "xyz", true, "C:/logs\\old.xyz"},
      {"logs", "*", nullptr, true, "logs\\*.bde"},
      // A typed name must stay in the folder.
      {"logs", "../secret", nullptr, false, ""},
      {"logs", "..", nullptr, false, ""},
      {"logs", "a/b", nullptr, false, ""},
      {"logs", "a\\b", nullptr, false, ""},
      {"logs", "c:autoexec", nullptr, false, ""},
      {"logs", "", nullptr, false, ""},
      {"logs", nullptr, nullptr, false, ""},
  };
  for (const row& r : rows) {
    // Filled beforehand so that the refused rows prove the buffer is emptied, not left with its
    // old text.
    char buffer[PATH_BUFFER] = "previous";
    EXPECT_EQ(make_kept_log_path(buffer, r.folder, r.name, r.extension), r.ok) << (r.name ? r.name : "null");
    EXPECT_STREQ(buffer, r.path);
  }
  // A path that does not fit is refused, never cut.
  char buffer[PATH_BUFFER];
  // 250 characters, a separator and "test.bde" make 259, or 260 bytes with the terminator.
  const std::string folder(250, 'f');
  EXPECT_FALSE(make_kept_log_path(buffer, folder.c_str(), "test", nullptr));
  EXPECT_STREQ(buffer, "");

  // The default extension follows the interface language, so the same call now yields "bdd" where
  // it gave "bde" above.
  set_ui_language(LANG_GERMAN);
  EXPECT_STREQ(kept_log_extension(), "bdd");
  EXPECT_TRUE(make_kept_log_path(buffer, "", "test", nullptr));
  EXPECT_STREQ(buffer, "test.bdd");
}

TEST_F(GameLog, SwitchesReportTheirFormerState) {
  EXPECT_TRUE(is_logging_enabled());
  // Each switch returns the state before the call, so the first of two equal calls reports the
  // change and the second reports that nothing changed.
  EXPECT_TRUE(disable_game_log());
  EXPECT_FALSE(disable_game_log());
  EXPECT_FALSE(is_logging_enabled());
  EXPECT_FALSE(enable_game_log());
  EXPECT_TRUE(enable_game_log());
  EXPECT_TRUE(is_logging_enabled());

  EXPECT_EQ(get_game_log_state()->comment_char, '.');
  // The comment character follows the PBN switch in both directions, so the two must be changed
  // together.
  set_pbn_logging(true);
  EXPECT_TRUE(get_game_log_state()->pbn_logging);
  EXPECT_EQ(get_game_log_state()->comment_char, '%');
  set_pbn_logging(false);
  EXPECT_EQ(get_game_log_state()->comment_char, '.');
}

TEST_F(GameLog, ANewLogTakesTheNextNumberAndWritesEverySettingAgain) {
  ASSERT_TRUE(open_game_log());
  write_game_log("first log\n");
  // This pointer is used again after the new log has started, so the state must be reset in place
  // and not replaced by another object.
  game_log_state* log = get_game_log_state();
  log->board = 7;
  log->header_written = true;
  log->last_scoring = 1;
  // The change flags are lowered here so that only the start of the new log can have raised them
  // when they are checked below.
  set_strength_changed(false);
  set_memory_changed(false);
  set_cheating_changed(false);
  set_lead_conv_changed(false);
  set_signal_conv_changed(false);

  start_new_game_log();
  EXPECT_EQ(log->number, 2);
  EXPECT_EQ(dir.read_text("log-001.bdl"), "first log\n");
  EXPECT_TRUE(is_trace_file_open());
  EXPECT_EQ(log->board, 0);
  EXPECT_EQ(log->lines, 0);
  EXPECT_FALSE(log->header_written);
  EXPECT_EQ(log->last_scoring, -1);
  // The setter returns the former value, so true means the flag was raised. The call also lowers
  // it again.
  EXPECT_TRUE(set_strength_changed(false));
  EXPECT_TRUE(set_memory_changed(false));
  EXPECT_TRUE(set_cheating_changed(false));
  EXPECT_TRUE(set_lead_conv_changed(false));
  EXPECT_TRUE(set_signal_conv_changed(false));
}

TEST_F(GameLog, ReopeningShowsEverythingWrittenSoFar) {
  char path[PATH_BUFFER] = "previous";
  reopen_game_log(path);
  EXPECT_STREQ(path, "");  // no log yet

  ASSERT_TRUE(open_game_log());
  write_game_log("before\n");
  // Brings the buffered text to disk while the log stays in use: "before\n" can be read at once,
  // and the later write is added behind it.
  reopen_game_log(path);
  EXPECT_STREQ(path, dir.file("log-001.bdl").c_str());
  EXPECT_EQ(dir.read_text("log-001.bdl"), "before\n");
  EXPECT_TRUE(write_game_log("after\n"));
  shut_log();
  EXPECT_EQ(dir.read_text("log-001.bdl"), "before\nafter\n");
}

TEST_F(GameLog, TheLogFolderIsMadeOnceAndAFailureLeavesNoLog) {
  // The LOG folder does not exist yet, and opening the log has to create it.
  plat_setenv("KVLOGDIR", dir.file("LOG").c_str());
  ASSERT_TRUE(open_game_log());
  EXPECT_TRUE(dir.exists("LOG/log-001.bdl"));
  shut_log();

  // A folder that cannot be made: the open fails with message 74 and the
  // run goes on without a log.
  reset_gamelog_for_test();
  plat_setenv("KVLOGDIR", dir.file("missing/deeper").c_str());
  EXPECT_FALSE(open_game_log());
  EXPECT_EQ(sink.count("message_box 4 "), 1);
  EXPECT_NE(sink.with_prefix("message_box 4 ")[0].find("deeper/log-001.bdl"), std::string::npos);
  EXPECT_FALSE(write_game_log("nowhere\n"));
  EXPECT_FALSE(is_trace_file_open());

  // A folder name too long for a path: nothing is opened under a cut name.
  sink.clear();
  reset_gamelog_for_test();
  // 240 characters, the slash before them and "/log-001.bdl" come to 253, even before the length
  // of the test folder's own path.
  const std::string long_dir = dir.path() + "/" + std::string(240, 'd');
  plat_setenv("KVLOGDIR", long_dir.c_str());
  EXPECT_FALSE(open_game_log());
  // The sink was cleared above, so this one message belongs to the second failure alone.
  EXPECT_EQ(sink.count("message_box 4 "), 1);
}

TEST_F(GameLog, TheSessionStartsWhenTheLogIsOpened) {
  // The clock must be set before the open, because that is when the start time is taken.
  plat_fake_set_time(1072274709);  // 2003-12-24, in local time within a day
  ASSERT_TRUE(open_game_log());
  // The expected values go through the platform's own local-time conversion, so the test holds in
  // any time zone.
  const plat_local_time t = plat_local_time_of(1072274709);
  const std::tm* start = get_session_start_time();
  // std::tm counts years from 1900 and months from 0, hence the added 1900 and 1.
  EXPECT_EQ(start->tm_year + 1900, t.year);
  EXPECT_EQ(start->tm_mon + 1, t.month);
  EXPECT_EQ(start->tm_mday, t.day);
  EXPECT_EQ(start->tm_hour, t.hour);
  EXPECT_EQ(start->tm_min, t.minute);
}

TEST_F(GameLog, APendingDealRecordIsEndedOnce) {
  ASSERT_TRUE(open_game_log());
  game_log_state* log = get_game_log_state();
  // The record is marked open by hand, with the game state set to bidding, so no deal has to be
  // played to reach the pending case.
  log->deal_open = true;
  set_gstat(GS_BIDDING);
  log_pending_deal();
  EXPECT_FALSE(log->deal_open);
  log_pending_deal();  // nothing open: nothing to do
  EXPECT_FALSE(log->deal_open);
}

}  // namespace
