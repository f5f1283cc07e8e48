// Trace monitor and fatal exit.
#include <string>

#include "core/monitor.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Covers the trace channels from configuration to output. Configuration words or set_monitor_entry
// set a channel's switches and amount, and monitor_print then sends text only where those switches
// allow. The tests read the result from the fixture's sink, or from a startup log or trace file in
// a temporary folder. Switches persist between calls, so the order of steps within a test matters.
class Monitor : public EngineTest {};

TEST_F(Monitor, ConfigurationLinesSwitchChannels) {
  struct row {
    const char* w2;
    const char* w3;
    const char* w4;
    const char* value;
    bool matched;
    // For a row that does not match, this is the channel that must stay as it was.
    int channel;
    unsigned switches_after;
  } rows[] = {
      {"Debug", "Screen", "", "no", true, CH_DEBUG, MON_SCREEN},  // any value but "0" sets
      {"Debug", "Screen", "", "0", true, CH_DEBUG, 0},
      {"Play", "Scan", "Log", "1", false, CH_BID_SCAN, 0},       // Scan belongs to Bid
      {"Bid", "Know", "Log", "1", true, CH_BID_KNOW, MON_LOG},
      {"Bid", "Know", "Colour", "1", false, CH_BID_KNOW, MON_LOG},  // no such column
      {"Syserr", "Screen", "", "0", true, CH_SYSERR, MON_WAIT | MON_ERROR | MON_LOG},
      {"Nothing", "Screen", "", "1", false, CH_DEBUG, 0},
  };
  // The rows share their switches and must run in this order: the Colour row is rejected but still
  // reads the MON_LOG set by the row before it.
  for (const row& r : rows) {
    EXPECT_EQ(set_monitor_option(r.w2, r.w3, r.w4, r.value), r.matched) << r.w2 << "." << r.w3;
    EXPECT_EQ(get_monitor_switches(r.channel), r.switches_after) << r.w2 << "." << r.w3;
  }
  EXPECT_TRUE(set_monitor_option("Play", "Gener", "Amount", "3"));
  EXPECT_EQ(get_monitor_amount(CH_PLAY_GENER), 0);  // amount reads 0 while the channel is off
  set_monitor_option("Play", "Gener", "Screen", "1");
  // The 3 stored while the channel was off was kept, and shows once Screen switches the channel
  // on.
  EXPECT_EQ(get_monitor_amount(CH_PLAY_GENER), 3);
}

TEST_F(Monitor, AChannelWithoutSwitchesPrintsNothing) {
  monitor_print(CH_DEBUG, "debug text\n");
  EXPECT_EQ(sink.monitor_text, "");
  monitor_print(CH_SYSERR, "error %d\n", 7);
  EXPECT_EQ(sink.monitor_text, "error 7\n");
}

TEST_F(Monitor, SyserrKeepsItsWaitSwitch) {
  set_monitor_entry(CH_SYSERR, 1, false, false, false);
  // With all three outputs off the wait switch alone keeps the channel on, although
  // get_monitor_entry has no flag to report it.
  EXPECT_TRUE(is_monitor_on(CH_SYSERR));
  monitor_print(CH_SYSERR, "nowhere\n");
  EXPECT_EQ(sink.monitor_text, "");
  int amount;
  bool screen, log, error;
  get_monitor_entry(CH_SYSERR, &amount, &screen, &log, &error);
  EXPECT_FALSE(screen || log || error);
}

TEST_F(Monitor, AmountForOneSeat) {
  set_monitor_entry(CH_PLAY_GENER, 4, true, false, false);
  set_monitor_player(1);
  EXPECT_EQ(get_monitor_amount_for(CH_PLAY_GENER, 1), 4);
  EXPECT_EQ(get_monitor_amount_for(CH_PLAY_GENER, 2), 0);
  // 255 lifts the limit to one seat, so seat 2 reads the amount 4 again.
  set_monitor_player(255);
  EXPECT_EQ(get_monitor_amount_for(CH_PLAY_GENER, 2), 4);
}

TEST_F(Monitor, LongTextsAreCutToTheBuffer) {
  std::string long_text(5000, 'x');
  monitor_print(CH_SYSERR, "%s", long_text.c_str());
  // One byte of the buffer is left for the terminating zero.
  EXPECT_EQ(sink.monitor_text.size(), static_cast<size_t>(MONITOR_BUFFER - 1));
}

TEST_F(Monitor, LogOutputBeforeTheGameLogGoesToTheStartupLog) {
  temp_dir dir;
  dir.write("start.txt", "from an earlier run\n");
  set_startup_log_path(dir.file("start.txt").c_str());
  // The first print replaces the old content and the second appends, so the file must be emptied
  // just once.
  monitor_print(CH_USER, "first\n");
  monitor_print(CH_USER, "second\n");
  EXPECT_EQ(dir.read_text("start.txt"), "first\nsecond\n");
}

TEST_F(Monitor, AnEmptyTraceFileIsRemovedWhenClosed) {
  temp_dir dir;
  open_trace_file(dir.file("empty.brr").c_str());
  ASSERT_TRUE(is_trace_file_open());
  close_trace_file();
  EXPECT_FALSE(dir.exists("empty.brr"));

  open_trace_file(dir.file("used.brr").c_str());
  monitor_print(CH_SYSERR, "kept\n");
  close_trace_file();
  EXPECT_EQ(dir.read_text("used.brr"), "kept\n");
}

TEST_F(Monitor, ATraceFileThatCannotBeOpenedShowsTheFileMessage) {
  temp_dir dir;
  // The parent folder does not exist, so opening fails; that must give one message box and leave
  // no trace file open.
  open_trace_file(dir.file("no/such/folder/x.brr").c_str());
  EXPECT_FALSE(is_trace_file_open());
  EXPECT_EQ(sink.count("message_box 4 "), 1);
}

TEST(MonitorDeath, FatalExitEndsTheProcessWithItsCode) {
  // EXPECT_EXIT runs the block in a child process, so the real exit does not end the test run.
  EXPECT_EXIT(
      {
        set_fatal_exit_hook(nullptr);
        fatal_exit(15);
      },
      ::testing::ExitedWithCode(15), "");
}

}  // namespace
