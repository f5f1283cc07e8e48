// The command line of the two stages and the bounded log text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uninstaller/log_text.h"
#include "uninstaller/start_command.h"

namespace {

// Checks how the uninstaller's command line selects one of two stages, and how log lines are added
// to a buffer of fixed size. An empty line or -D gives stage 1 with the default configuration
// name; a configuration path gives stage 2, with or without quotes. The log functions keep their
// state in the caller's buffer, so a test must start it with an end mark unless it tries the case
// without one.
TEST(StartCommand, StagesFoldersAndConfigurationFiles) {
  struct Case {
    const char* line;
    int stage;
    const char* folder;
    const char* config;
  } cases[] = {
      {"", 1, "", "UNINST.CFG"},
      {"   ", 1, "", "UNINST.CFG"},
      {"-D C:\\Games\\Velmora", 1, "C:\\Games\\Velmora", "UNINST.CFG"},
      {"-d D:\\Velmora ", 1, "D:\\Velmora", "UNINST.CFG"},
      {"-D \"C:\\Program Files\\X\"", 1, "C:\\Program Files\\X", "UNINST.CFG"},
      {"-D", 1, "", "UNINST.CFG"},
      {"C:\\Games\\Velmora\\UNINST.CFG", 2, "", "C:\\Games\\Velmora\\UNINST.CFG"},
      {"\"C:\\Program Files\\X\\UNINST.CFG\"", 2, "", "C:\\Program Files\\X\\UNINST.CFG"},
      {"C:\\Program Files\\X\\UNINST.CFG", 2, "", "C:\\Program Files\\X\\UNINST.CFG"},
  };
  for (const Case& k : cases) {
    StartCommand cmd = ParseStartCommand(k.line);
    EXPECT_EQ(cmd.stage, k.stage) << k.line;
    EXPECT_EQ(cmd.folder, k.folder) << k.line;
    EXPECT_EQ(cmd.config_path, k.config) << k.line;
  }
}

TEST(LogText, AppendsLinesUntilFullThenEndsWithOneMarker) {
  // The filler makes a lost end mark visible as stray x characters. A line takes 52 characters
  // with its CR LF, so at most seven fit into 400 (364), and room for the marker can lower that.
  std::vector<char> log(400, 'x');
  log[0] = '\0';
  const std::string line(50, 'a');
  int appended = 0;
  LogAppend result;
  while ((result = AppendLogLine(log.data(), log.size(), line.c_str())) == kLogAppended) ++appended;
  EXPECT_EQ(result, kLogMarked);
  // Once the marker is in, further calls change nothing, not even for an empty line.
  EXPECT_EQ(AppendLogLine(log.data(), log.size(), "more"), kLogFull);
  EXPECT_EQ(AppendLogLine(log.data(), log.size(), ""), kLogFull);

  std::string text(log.data());
  EXPECT_LT(text.size(), log.size());
  std::string expected;
  for (int i = 0; i < appended; ++i) expected += line + "\r\n";
  expected += std::string(kLogFullMarker) + "\r\n";
  EXPECT_EQ(text, expected);
  EXPECT_GT(appended, 3);
}

TEST(LogText, ALongLineIsNotCutButReplacedByTheMarker) {
  std::vector<char> log(200);
  log[0] = '\0';
  EXPECT_EQ(AppendLogLine(log.data(), log.size(), "first"), kLogAppended);
  // The line alone is longer than the buffer. The marker takes its place, and the earlier "first"
  // stays.
  EXPECT_EQ(AppendLogLine(log.data(), log.size(), std::string(300, 'b').c_str()), kLogMarked);
  EXPECT_EQ(std::string(log.data()), "first\r\n" + std::string(kLogFullMarker) + "\r\n");
}

TEST(LogText, TextWithoutEndMarkIsBoundedToo) {
  std::vector<char> log(120, 'z');  // as if the edit's text filled the buffer
  EXPECT_EQ(AppendLogLine(log.data(), log.size(), "line"), kLogFull);
  // The last byte is overwritten with an end mark, so the buffer can be read as a string
  // afterwards.
  EXPECT_EQ(log.back(), '\0');
}

}  // namespace
