// The table centre inside a real play window: its place, the trick's cards
// with one winning mark, the screen points of the card places, the turn
// marker by seat kind and state, and the pacing of a jump bid counted by the
// test clock.
// The language header comes before <windows.h>, whose language macros share
// its constants' names.
#include "core/language.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/auction.h"
#include "core/config.h"
#include "core/dealflow.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/timing.h"
#include "core/types.h"
#include "platform/platform.h"
#include "shell/play_window.h"
#include "shell/screen_metrics.h"
#include "shell/table_window.h"
#include "tests/support/current_folder.h"
#include "tests/support/deal_driver.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string build_installation() {
  std::string path = VELMORA_INSTALLATION_DIR;
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  return path;
}

class TableWindow : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    fs::create_directories(fs::path(dir.path()) / "LIB" / "32");
    for (const char* n : {"C-84B-E", "C-72B-E"})
      fs::copy_file(fs::path(build_installation()) / "LIB" / "32" / (std::string(n) + ".dll"),
                    fs::path(dir.path()) / "LIB" / "32" / (std::string(n) + ".dll"));
    fs::copy(fs::path(build_installation()) / "LIB" / "BITMAPS", fs::path(dir.path()) / "LIB" / "BITMAPS",
             fs::copy_options::recursive);
    set_monitor_entry(CH_SYSERR, 1, true, false, false);
    g_screen.screen_mode = 3, g_screen.expl_position = 3, g_screen.screen_cx = 1280, g_screen.screen_cy = 1024;
    g_screen.side_width = 300, g_screen.char_width = 7, g_screen.char_height = 16, g_screen.line_pitch = 19;
    g_screen.tall_text = 1, g_screen.font_step = 6;
    g_screen.main_rect[0] = g_screen.main_rect[1] = 2, g_screen.main_rect[2] = 1280, g_screen.main_rect[3] = 920;
    set_cards_pref('B');
    g_layout_start = layout_start{6, 19, 70};
    g_layout.control_line_height = 30, g_layout.hand_margin_x = 2, g_layout.hand_margin_y = 5;
    g_layout.table_gap_x = 4, g_layout.row_gap_y = 7, g_layout.button_height = 22, g_layout.button_top = 4;
    g_layout.box_text_indent = 4;
    holder = new TWindow(nullptr, "holder");
    holder->Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    holder->Attr.X = holder->Attr.Y = 0, holder->Attr.W = 1100, holder->Attr.H = 800;
    ASSERT_TRUE(holder->Create());
    create_play_window(0);
    pw = get_play_window();
    ASSERT_NE(pw, nullptr);
    pw->SetParent(holder);
    ASSERT_TRUE(pw->Create());
    table = pw->table_window();
    ASSERT_NE(table, nullptr);
  }
  void TearDown() override {
    delete holder;
    reset_screen_metrics_for_test();
    EngineTest::TearDown();
  }

  temp_dir dir;
  current_folder here{dir.path()};
  TWindow* holder = nullptr;
  TPlayWindow* pw = nullptr;
  TTable* table = nullptr;
};

TEST_F(TableWindow, StandsAtTheLayoutsTableRect) {
  ASSERT_NE(table->GetHandle(), nullptr);
  EXPECT_EQ(get_table(), static_cast<play_table_api*>(table));
  RECT r;
  GetWindowRect(table->GetHandle(), &r);
  MapWindowPoints(nullptr, pw->GetHandle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ((tc_rect{r.left, r.top, r.right, r.bottom}),
            (tc_rect{g_layout.table_rect[0], g_layout.table_rect[1], g_layout.table_rect[2], g_layout.table_rect[3]}));
  EXPECT_EQ(table->geometry().card_places, compute_table_geometry(table->input()).card_places);
  EXPECT_EQ(table->input().width, r.right - r.left);
}

TEST_F(TableWindow, CardsMarksAndScreenPoints) {
  set_gstat(GS_PLAY);
  table->SetPlayedCard(NORTH, 12, 1);
  table->SetPlayedCard(EAST, 20, 1);
  table->SetPlayedCard(4, 30, 1);
  EXPECT_EQ(table->cards().mark, (std::array<int, 4>{0, 1, 0, 0}));
  EXPECT_EQ(table->cards().card, (std::array<int, 4>{12, 20, 255, 255}));

  POINT origin{0, 0};
  ClientToScreen(table->GetHandle(), &origin);
  const screen_point none = table->GetPlayedCardScreenPos(255);
  EXPECT_EQ((tc_point{none.x, none.y}), (tc_point{origin.x, origin.y}));
  const screen_point north = table->GetPlayedCardScreenPos(NORTH);
  const tc_point place = table->geometry().card_places[pw->PositionOfSeat(NORTH)];
  EXPECT_EQ((tc_point{north.x, north.y}), (tc_point{origin.x + place.x, origin.y + place.y}));

  table->ClearTrick();
  EXPECT_EQ(table->cards().card, (std::array<int, 4>{255, 255, 255, 255}));
}

TEST_F(TableWindow, TurnMarkerBySeatKindAndState) {
  set_seat_kind(SOUTH, SK_HUMAN, 'U');
  set_seat_kind(WEST, SK_COMPUTER, 'U');
  set_gstat(GS_PLAY);
  table->SetTurnMarker(SOUTH, false);
  EXPECT_EQ(table->marker_seat(), SOUTH);
  table->SetTurnMarker(255, false);
  EXPECT_EQ(table->marker_seat(), SOUTH);
  table->SetTurnMarker(WEST, false);
  EXPECT_EQ(table->marker_seat(), 255);
  set_gstat(GS_LAST_CARD);
  table->SetTurnMarker(WEST, false);
  EXPECT_EQ(table->marker_seat(), WEST);
  table->SetTurnMarker(255, true);
  EXPECT_EQ(table->marker_seat(), 255);
  sink.monitor_text.clear();
  table->SetTurnMarker(4, false);
  EXPECT_TRUE(sink.monitor_has("invalid player number 4"));
}

TEST_F(TableWindow, JumpBidPacingByTheTestClock) {
  for (int s = 0; s < 4; ++s) set_seat_kind(s, SK_COMPUTER, 'U');
  set_preference_flags(get_preference_flags() | PREF_SHOW_STOP);
  set_delay(100, 'U');
  driver_deal(30000);
  enter_calls_text("1C P 3H");
  ASSERT_EQ(get_last_call_index(), 2);
  plat_fake_reset_slept();
  table->ShowAuction(2);
  EXPECT_EQ(plat_fake_slept_ms(), 2400u);
  bool stop = false, erased = false;
  for (const auto& c : table->drawn_cells()) {
    stop = stop || (c.index == 2 && c.mode == CELL_STOP);
    erased = erased || (c.index == 2 && c.mode == CELL_STOP_ERASE);
  }
  EXPECT_TRUE(stop && erased);

  // The notification keeps the box: one wait only.
  plat_fake_reset_slept();
  table->FlagBidNotification();
  table->ShowAuction(2);
  EXPECT_EQ(plat_fake_slept_ms(), 700u);
  EXPECT_FALSE(table->bid_notification());

  table->SetBidDelay(201);
  EXPECT_EQ(table->bid_delay(), 100);
  table->SetBidDelay(0);
  EXPECT_EQ(table->bid_delay(), 0);
  plat_fake_reset_slept();
  table->ShowAuction(2);  // erases the kept box; no new one at delay 0
  EXPECT_EQ(plat_fake_slept_ms(), 0u);
}

}  // namespace
