// The record window's auction and play texts, the suit formatter and the
// monitor's trace buffer.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "core/types.h"
#include "shell/record_text.h"
#include "tests/support/engine_fixture.h"

namespace {

// Compares the record window's texts with literal strings, in which doubled backslashes stand for
// the single ones of the formatting codes. The auction and trick tests fill plain records by hand
// and pass them to the formatters, which return a string or append to the caller's. The monitor
// buffer tests stand apart: they need no engine fixture and check how much text survives when the
// buffer is full.
class RecordText : public EngineTest {};

constexpr int PASS = 7;
// The level sits above the low four bits, so level 1 with strain 2 is 18. Calls from level 1 up
// start at 16 and can't collide with PASS.
int bid(int level, int strain) { return level * 16 + strain; }

TEST_F(RecordText, ColumnsStartWestWithEmptyCellsBeforeTheDealer) {
  record_auction a;
  a.dealer = EAST;
  a.start_west = true;
  a.calls = {bid(1, 0), PASS, bid(1, 2)};
  // Runs parallel to calls, one flag for each; the third marks West's bid.
  a.alerts = {false, false, true};
  const std::string t = auction_record_text(a);
  // With West first, a deal by East leaves two empty cells, for West and North, after the rule
  // line.
  const std::string head = "\\6\\b\\bW   \\6\\b\\bN   \\6\\b\\bE   \\6\\b\\bS   \n\\ff\\3" +
                           std::string(22, '-') + "\\fn\n" + "\\6\\b\\b        \\6\\b\\b        ";
  ASSERT_EQ(t.substr(0, head.size()), head);
  const std::string calls = t.substr(head.size());
  // East's bid, South's pass ending the line, then West's alerted bid.
  EXPECT_EQ(calls.rfind("\\6\\b\\b\\b", 0), 0u) << calls;
  const size_t first_end = calls.find('\n');
  ASSERT_NE(first_end, std::string::npos);
  const std::string second = calls.substr(first_end + 1);
  EXPECT_EQ(second.rfind("\\6\\b\\b\\b", 0), 0u) << second;
  EXPECT_NE(second.find("~  "), std::string::npos);
  EXPECT_EQ(t.back(), '\n');
}

TEST_F(RecordText, DealerColumnFirstAndTheWideColumnCode) {
  record_auction a;
  a.dealer = SOUTH;
  a.width_class = 2;
  a.calls = {PASS};
  a.alerts = {false};
  const std::string t = auction_record_text(a);
  EXPECT_EQ(t.rfind("\\7\\b\\bS   \\7\\b\\bW   \\7\\b\\bN   \\7\\b\\bE   \n", 0), 0u) << t;
  // No empty cell: the first call follows the rule line at once.
  const size_t rule = t.find("\\fn\n");
  // The offset 4 skips the code and line feed just found. Two \b codes open a pass, where a bid
  // has three.
  EXPECT_EQ(t.compare(rule + 4, 6, "\\7\\b\\b"), 0) << t;
  EXPECT_EQ(t.find("\\b\\b\\b"), std::string::npos) << t;  // a pass carries no bid mark
  EXPECT_EQ(t.substr(t.size() - 4), "   \n");
}

// Four calls fill the first line, so the declarer's letter is expected before the fifth, the bid.
TEST_F(RecordText, MiniFormNamesTheDeclarerBeforeTheFifthCall) {
  record_auction a;
  a.dealer = NORTH;
  a.mini = true;
  a.declarer = WEST;
  a.calls = {PASS, PASS, PASS, PASS, bid(1, 4)};
  a.alerts.assign(5, false);
  const std::string t = auction_record_text(a);
  EXPECT_NE(t.find("\\6\\b\\b  W:  "), std::string::npos) << t;
  EXPECT_EQ(t.find("\\b\\b\\b"), std::string::npos) << t;  // no bid marks in the Mini form
}


// Cells run clockwise from the leader, here West, North, East, South. The rank index is two below
// the pip value, so 3 is the five and 12 the ace. North wins for declarer South's side, hence the
// plus.
TEST_F(RecordText, TrickLinesMarkTheWinnerAndItsSide) {
  trick_record t{{255, 255, 255, 255}, WEST, NORTH, 0};
  t.card[WEST] = make_card(3, 3);    // s5
  t.card[NORTH] = make_card(12, 3);  // sA
  t.card[EAST] = make_card(0, 3);    // s2
  t.card[SOUTH] = make_card(1, 3);   // s3
  std::string line;
  format_trick_line(line, t, SOUTH, 0);
  EXPECT_EQ(line, "W\\6\\sS5   \\6\\sS\\cbA +\\cn \\6\\sS2   \\6\\sS3   ");

  // 255 means no card or no winner yet: the seats still to play show a question mark.
  trick_record open{{255, 255, 255, 255}, EAST, 255, 1};
  open.card[EAST] = make_card(8, 1);
  line.clear();
  format_trick_line(line, open, SOUTH, 1);
  EXPECT_EQ(line, "E\\7\\sDT   \\7   ?    \\7   ?    \\7   ?    ");

  // Without a leader the cells start at North, so the minus in the second one is East, winning
  // against South's side.
  trick_record claimed{{255, 255, 255, 255}, 255, EAST, 0};
  line.clear();
  format_trick_line(line, claimed, SOUTH, 0);
  EXPECT_EQ(line, "?\\6   :    \\6   -    \\6   :    \\6   :    ");
}

TEST_F(RecordText, PlayLinesMarkEveryFourthTrick) {
  std::vector<trick_record> tricks(13, trick_record{{255, 255, 255, 255}, NORTH, 255, 0});
  const std::string t = play_record_text(tricks, 12, SOUTH, 0);
  std::vector<char> starts;
  for (size_t p = 0; (p = t.find('\n', p)) != std::string::npos; ++p)
    if (p + 1 < t.size()) starts.push_back(t[p + 1]);
  ASSERT_EQ(starts.size(), 13u);
  for (int j = 0; j < 13; ++j) EXPECT_EQ(starts[j], j % 4 == 3 ? '.' : ' ') << j;
  EXPECT_EQ(play_record_text(tricks, -1, SOUTH, 0), "\n");
}

TEST_F(RecordText, SuitHoldingsAceFirstRedSuitsColoured) {
  uint8_t hearts[13]{};
  // Index 12 is the ace, 8 the ten and 0 the two; the result is the number of cards held.
  hearts[12] = hearts[8] = hearts[0] = 1;
  uint8_t none[13]{};
  std::string t;
  EXPECT_EQ(append_suit_holding(t, hearts, 2), 3);
  EXPECT_EQ(t, "\\crA T 2 \\cn");
  t.clear();
  EXPECT_EQ(append_suit_holding(t, none, 1), 0);
  EXPECT_EQ(t, "\\cr- \\cn");
  t.clear();
  EXPECT_EQ(append_suit_holding(t, none, 0), 0);
  EXPECT_EQ(t, "- ");
}

TEST(MonitorBuffer, DropsTheOldestBlockOrStartsAgain) {
  struct row {
    size_t used, added, after;
  };
  // The limit is 255999 characters. 200000 + 60000 exceeds it, so the oldest 64000 go and 196000
  // remain; 195999 + 60000 just fits. With only 50000 in use the old text is dropped altogether,
  // and a single text of 300000 is cut to the limit.
  for (const row& r : {row{200000, 60000, 196000}, row{50000, 210000, 210000}, row{0, 300000, 255999},
                       row{100, 50, 150}, row{195999, 60000, 255999}, row{196000, 60000, 192000}}) {
    monitor_buffer b;
    const std::string first(r.used, 'a'), second(r.added, 'b');
    b.append(first.c_str());
    b.mark_shown();
    // New text must reset the shown flag that was set just before.
    b.append(second.c_str());
    EXPECT_EQ(b.used(), r.after) << r.used << " + " << r.added;
    EXPECT_EQ(std::strlen(b.text()), r.after);
    EXPECT_FALSE(b.shown());
    // The newest text is always whole at the end.
    const size_t kept = std::min(r.added, monitor_buffer::SIZE - 1);
    EXPECT_EQ(std::string(b.text()).substr(r.after - kept), second.substr(0, kept));
  }
}

TEST(MonitorBuffer, ClearEmptiesAndNullAppendsNothing) {
  monitor_buffer b;
  EXPECT_FALSE(b.exists());
  b.append("line\n");
  b.append(nullptr);
  EXPECT_STREQ(b.text(), "line\n");
  b.clear();
  EXPECT_EQ(b.used(), 0u);
  EXPECT_STREQ(b.text(), "");
}

}  // namespace
