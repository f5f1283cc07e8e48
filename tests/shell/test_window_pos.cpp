// Two-column lines and the window position slots.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "shell/window_pos.h"

namespace {

// Tests two small helpers behind the windows: text pairs joined by a tab in a fixed buffer, and
// six slots that remember where a window was closed. The slots are shared state, so the fixture
// resets them around each test. A slot compares the place where a window was opened with the place
// where it was closed, which is why the tests open before they remember.
TEST(TabPairs, JoinSplitAndCopyWithinTheBuffer) {
  char out[32];
  join_with_tab(out, sizeof out, "a", "");
  // The tab is written even when the second part is empty.
  EXPECT_STREQ(out, "a\t");
  char first[32];
  split_at_tab(out, first, sizeof first);
  EXPECT_STREQ(first, "a");
  join_with_tab(out, sizeof out, "2NT", "balanced 20-21");
  EXPECT_STREQ(out, "2NT\tbalanced 20-21");
  split_at_tab("no tab", first, sizeof first);
  EXPECT_STREQ(first, "no tab");
  copy_before_tab(nullptr, first, sizeof first);
  EXPECT_STREQ(first, "");

  char small[4];
  split_at_tab("abcdef\tx", small, sizeof small);
  // A buffer of 4 holds three characters and the terminator. Joining "ab" and "cd" therefore keeps
  // just the tab after "ab", and a longer first part loses the tab as well.
  EXPECT_STREQ(small, "abc");
  join_with_tab(small, sizeof small, "ab", "cd");
  EXPECT_STREQ(small, "ab\t");
  join_with_tab(small, sizeof small, "abcdef", "x");
  EXPECT_STREQ(small, "abc");
}

class WindowPos : public ::testing::Test {
 protected:
  void SetUp() override { reset_window_pos_for_test(); }
  void TearDown() override { reset_window_pos_for_test(); }
  // Opens the window at the creator's place; the place it ends up at.
  std::pair<int, int> open(int slot, int left, int top) {
    // Starts from the creator's place, so the result is still right when slot_restore leaves x and
    // y alone.
    int x = left, y = top;
    slot_restore(slot, left, top, &x, &y);
    return {x, y};
  }
};

TEST_F(WindowPos, AnUnmovedWindowKeepsItsCreatorsPlace) {
  EXPECT_EQ(open(5, 100, 80), std::make_pair(100, 80));
  slot_remember(5, 100, 80);
  // Closed exactly where it opened, the window does not count as moved, and the next creator's
  // place is used instead of the old one.
  EXPECT_EQ(open(5, 120, 90), std::make_pair(120, 90));
}

TEST_F(WindowPos, AMovedWindowReturnsToWhereItWasLastClosed) {
  open(0, 100, 80);
  slot_remember(0, 300, 200);
  // 300, 200 differs from where the window opened, so the slot now overrides the place its creator
  // asks for.
  EXPECT_EQ(open(0, 120, 90), std::make_pair(300, 200));
  slot_remember(0, 310, 220);
  EXPECT_EQ(open(0, 100, 80), std::make_pair(310, 220));
  // Closed where it was put: the slot stays moved.
  slot_remember(0, 310, 220);
  // Closing at the remembered place must not be taken for an unmoved window; otherwise this would
  // give 5, 5.
  EXPECT_EQ(open(0, 5, 5), std::make_pair(310, 220));
  // Other slots are apart.
  EXPECT_EQ(open(1, 7, 8), std::make_pair(7, 8));
}

TEST_F(WindowPos, SlotsOutsideTheSixDoNothing) {
  // -1 is a value neither the calls nor the slots supply, so a change to x would show. Valid slots
  // are 0 to 5, which makes 6 and -1 the nearest wrong ones.
  int x = -1, y = -1;
  slot_remember(6, 300, 200);
  EXPECT_FALSE(slot_restore(6, 1, 2, &x, &y));
  slot_remember(-1, 300, 200);
  EXPECT_FALSE(slot_restore(-1, 1, 2, &x, &y));
  EXPECT_EQ(x, -1);
}

}  // namespace
