// Popup menus over a recording menu backend, and the seat commands with
// their seat-mode memory.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/auction.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/types.h"
#include "shell/popup_menu.h"
#include "tests/support/engine_fixture.h"

namespace {

// Runs popup menus without a real menu: the fake backend records the items, posted commands and
// preference pages, and answers each tracking with the item id a test has put in answer.
// track_popup_menu turns that id back into a table entry and returns its command, or 0 when
// nothing was chosen. The seat menu takes the same path, but its commands change seat kinds and
// views directly and use a global memory of earlier arrangements. That memory and the backend
// pointer outlive a test, so the fixture sets both anew.
struct fake_menus : popup_backend {
  std::vector<std::string> items;  // "id text"
  std::vector<int> posted, pages;
  bool command_window = true;
  int answer = 0;  // the item id the user picks, 0 dismissed
  int tracked = 0;
  void* create_menu() override { return this; }
  void destroy_menu(void*) override {}
  bool append_item(void*, int id, const char* text) override {
    items.push_back(std::to_string(id) + " " + text);
    return true;
  }
  bool has_command_window() override { return command_window; }
  int track(void*, void*, int, int) override {
    ++tracked;
    return answer;
  }
  void post_command(int command) override { posted.push_back(command); }
  void set_preferences_page(int page) override { pages.push_back(page); }
};

class PopupMenu : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    set_popup_backend(&menus);
    get_seat_mode_memory() = seat_mode_memory{};
    set_monitor_entry(CH_SYSERR, 1, true, false, false);
  }
  void TearDown() override {
    // The backend is a member of the fixture, so the global pointer has to be cleared before the
    // fixture is destroyed.
    set_popup_backend(nullptr);
    EngineTest::TearDown();
  }
  fake_menus menus;
};

const popup_item box_items[] = {{1211, 0, 2}, {1211, 12, -1}, {1305, 30, -1}};

// Answer 102 is index 2 and so command 1305. The list still has three items after four trackings,
// which shows that a menu shown again is not filled again.
TEST_F(PopupMenu, ItemsGoInOnceAndTheChoiceIsPostedOrDropped) {
  popup_menu menu;
  build_popup_menu(&menu, box_items, 3);
  menus.answer = 102;
  EXPECT_EQ(track_popup_menu(&menu, nullptr, 5, 5, 0), 1305);
  ASSERT_EQ(menus.items.size(), 3u);
  EXPECT_EQ(menus.items[0], "100 ???");
  EXPECT_EQ(menus.items[1].rfind("101 text 12", 0), 0u) << menus.items[1];

  // Dismissed, outside the table, below the first id: nothing.
  for (int answer : {0, 99, 103}) {
    menus.answer = answer;
    EXPECT_EQ(track_popup_menu(&menu, nullptr, 5, 5, 0), 0) << answer;
  }
  EXPECT_EQ(menus.items.size(), 3u);
  EXPECT_EQ(menus.posted, std::vector<int>{1305});
}

// Both items carry command 1211 and both are posted, but only the first, with value 2, selects a
// page.
TEST_F(PopupMenu, PreferencesItemChoosesItsPageOnlyWithAValue) {
  popup_menu menu;
  build_popup_menu(&menu, box_items, 3);
  menus.answer = 100;
  EXPECT_EQ(track_popup_menu(&menu, nullptr, 0, 0, 0), 1211);
  menus.answer = 101;
  EXPECT_EQ(track_popup_menu(&menu, nullptr, 0, 0, 0), 1211);
  EXPECT_EQ(menus.pages, std::vector<int>{2});
  EXPECT_EQ(menus.posted, (std::vector<int>{1211, 1211}));
}

TEST_F(PopupMenu, WithoutTheMainClientNothingIsShown) {
  popup_menu menu;
  build_popup_menu(&menu, box_items, 3);
  menus.command_window = false;
  // A valid choice is prepared, so the result 0 can come only from the absent command window;
  // tracked shows that the menu was not even opened.
  menus.answer = 102;
  EXPECT_EQ(track_popup_menu(&menu, nullptr, 0, 0, 0), 0);
  EXPECT_EQ(menus.tracked, 0);
  EXPECT_TRUE(menus.posted.empty());
  EXPECT_TRUE(sink.monitor_has("Invalid command window handle!"));
}

// Declarer South; North, East and West played by the computer; every view
// automatic.
class SeatModes : public PopupMenu {
 protected:
  void SetUp() override {
    PopupMenu::SetUp();
    set_declarer(SOUTH);
    for (int seat = 0; seat < 4; ++seat) {
      set_seat_kind(seat, seat == SOUTH ? SK_HUMAN : SK_COMPUTER, 'I');
      set_seat_view(seat, 99);
    }
    build_popup_menu(&menu, seat_menu_items, SEAT_MENU_ITEMS);
  }
  // Finds the item's id by its command, so the tests don't depend on the order of the table. A
  // command that is not in it would leave the previous answer in force.
  int choose(int command, int seat) {
    for (int i = 0; i < SEAT_MENU_ITEMS; ++i)
      if (seat_menu_items[i].command == command) menus.answer = 100 + i;
    return track_popup_menu(&menu, nullptr, 0, 0, seat);
  }
  static std::vector<int> views() {
    return {get_seat_view(0), get_seat_view(1), get_seat_view(2), get_seat_view(3)};
  }
  popup_menu menu;
};

TEST_F(SeatModes, ASecondArrangementBringsBackItsOwnViews) {
  EXPECT_EQ(choose(2101, NORTH), 2101);
  EXPECT_EQ(get_seat_kind(NORTH), SK_HUMAN);
  EXPECT_EQ(views(), (std::vector<int>{0, 99, 0, 99}));
  // A change made by hand while the second arrangement is in force. It must be stored on leaving,
  // as the views {0, 0, 0, 99} at the end include it.
  set_seat_view(EAST, 0);

  EXPECT_EQ(choose(2105, NORTH), 2105);  // back to the first arrangement
  EXPECT_EQ(views(), (std::vector<int>{99, 99, 99, 99}));

  choose(2101, NORTH);  // the second one, from its own slot
  EXPECT_EQ(views(), (std::vector<int>{0, 0, 0, 99}));
  // Seat commands are returned to the caller but, unlike the box items, not posted.
  EXPECT_TRUE(menus.posted.empty());
}

TEST_F(SeatModes, WithoutARememberedArrangementEachCommandSetsItsViews) {
  choose(2103, WEST);
  EXPECT_EQ(views(), (std::vector<int>{99, 99, 99, 1}));
  EXPECT_EQ(get_seat_kind(WEST), SK_HUMAN);
  set_seat_view(NORTH, 0);
  choose(2107, SOUTH);
  EXPECT_EQ(views(), (std::vector<int>{99, 99, 99, 99}));
  EXPECT_EQ(get_seat_kind(SOUTH), SK_COMPUTER);
}

// With North's view at 1 only the seat kind changes. The clock and the first stamp stay at 0, so
// nothing was remembered.
TEST_F(SeatModes, AHiddenSeatChangesOnlyForTheScreen) {
  set_seat_view(NORTH, 1);
  choose(2101, NORTH);
  EXPECT_EQ(get_seat_kind(NORTH), SK_HUMAN);
  EXPECT_EQ(get_seat_view(NORTH), 1);
  EXPECT_EQ(get_seat_mode_memory().clock, 0);
  EXPECT_EQ(get_seat_mode_memory().slots[0].stamp, 0);
}

// At 10000 the clock and the stamps are halved: 10000 gives 5000 and 9001 truncates to 4500. The
// matching slot is then stamped with the next tick, 5001.
TEST_F(SeatModes, TheClockHalvesAndTheOldestSlotGoes) {
  seat_mode_memory& memory = get_seat_mode_memory();
  memory.clock = 10000;
  memory.slots[0] = {SOUTH, 10000, {2, 2, 0, 2}, {99, 99, 99, 99}};
  memory.slots[1] = {SOUTH, 9001, {0, 0, 0, 0}, {0, 0, 0, 0}};
  remember_seat_modes();  // the current arrangement is slot 0's
  EXPECT_EQ(memory.slots[0].stamp, 5001);
  EXPECT_EQ(memory.slots[1].stamp, 4500);
  EXPECT_EQ(memory.clock, 5001);

  // No slot matches declarer South any more, so one has to be replaced. Slot 7, with the lowest
  // stamp of 50, is taken and gets 5002.
  for (int s = 0; s < SEAT_MODE_SLOTS; ++s) memory.slots[s] = {WEST, static_cast<int16_t>(100 + s), {}, {}};
  memory.slots[7].stamp = 50;
  remember_seat_modes();
  EXPECT_EQ(memory.slots[7].declarer, SOUTH);
  EXPECT_EQ(memory.slots[7].stamp, 5002);
  EXPECT_EQ(find_seat_modes(), 7);
}

}  // namespace
