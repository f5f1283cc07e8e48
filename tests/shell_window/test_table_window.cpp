// The table centre inside a real play window: its place, the trick's cards
// with one winning mark, the screen points of the card places, the turn
// marker by seat kind and state, and the pacing of a jump bid counted by the
// test clock.
// The language header comes before <windows.h>, whose language macros share
// its constants' names.
#include "core/language.h"

#include <windows.h>

#include <gtest/gtest.h>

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
#include "tests/support/deal_driver.h"
#include "tests/support/window_fixture.h"

namespace {

class TableWindow : public PlayWindowTest {
 protected:
  void SetFigures() override {
    g_screen.tall_text = 1, g_screen.font_step = 6;
    g_layout.box_text_indent = 4;
  }
  void SetUp() override {
    PlayWindowTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so control still comes back
    // here. Without this check the next line could use a play window that was never made.
    if (HasFatalFailure()) return;
    table = pw->table_window();
    ASSERT_NE(table, nullptr);
  }

  TTable* table = nullptr;
};

TEST_F(TableWindow, StandsAtTheLayoutsTableRect) {
  ASSERT_NE(table->GetHandle(), nullptr);
  // Both sides must be pointers to the interface: the cast applies whatever offset the base class
  // has inside the table object.
  EXPECT_EQ(get_table(), static_cast<play_table_api*>(table));
  RECT r;
  GetWindowRect(table->GetHandle(), &r);
  MapWindowPoints(nullptr, pw->GetHandle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ((tc_rect{r.left, r.top, r.right, r.bottom}),
            (tc_rect{g_layout.table_rect[0], g_layout.table_rect[1], g_layout.table_rect[2], g_layout.table_rect[3]}));
  // The geometry kept by the window must match one computed afresh from its current input, which
  // shows that it is not stale.
  EXPECT_EQ(table->geometry().card_places, compute_table_geometry(table->input()).card_places);
  EXPECT_EQ(table->input().width, r.right - r.left);
}

TEST_F(TableWindow, CardsMarksAndScreenPoints) {
  set_gstat(GS_PLAY);
  table->SetPlayedCard(NORTH, 12, 1);
  table->SetPlayedCard(EAST, 20, 1);
  table->SetPlayedCard(4, 30, 1);
  // The winning mark moves and never doubles: East's card takes it from North's. Seat 4 is out of
  // range, so card 30 appears nowhere and the mark stays with East. The value 255 is a place
  // without a card.
  EXPECT_EQ(table->cards().mark, (std::array<int, 4>{0, 1, 0, 0}));
  EXPECT_EQ(table->cards().card, (std::array<int, 4>{12, 20, 255, 255}));

  POINT origin{0, 0};
  ClientToScreen(table->GetHandle(), &origin);
  // Seat 255 has no card place, so the answer is the table's own top left corner on the screen.
  const screen_point none = table->GetPlayedCardScreenPos(255);
  EXPECT_EQ((tc_point{none.x, none.y}), (tc_point{origin.x, origin.y}));
  const screen_point north = table->GetPlayedCardScreenPos(NORTH);
  // The places are indexed by screen position, not by seat, so the seat is translated first.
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
  // Seat 255 without the second argument set leaves the marker alone; with it set, as further
  // down, the marker is removed.
  table->SetTurnMarker(255, false);
  EXPECT_EQ(table->marker_seat(), SOUTH);
  // In the play a computer seat gets no marker and also clears the one South had. In the last-card
  // state the same call does mark West.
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
  // Indexes count from 0, so 3H is call 2. It is a jump because 1H would have been enough over 1C.
  ASSERT_EQ(get_last_call_index(), 2);
  plat_fake_reset_slept();
  // The fake clock adds up the waits since its last reset, so each measurement below starts with a
  // reset.
  table->ShowAuction(2);
  EXPECT_EQ(plat_fake_slept_ms(), 2400u);
  bool stop = false, erased = false;
  for (const auto& c : table->drawn_cells()) {
    // The flags gather over all drawn cells: the stop box and its erasure must both have been
    // drawn for call 2, in whichever order they are listed.
    stop = stop || (c.index == 2 && c.mode == CELL_STOP);
    erased = erased || (c.index == 2 && c.mode == CELL_STOP_ERASE);
  }
  EXPECT_TRUE(stop && erased);

  // The notification keeps the box: one wait only.
  plat_fake_reset_slept();
  table->FlagBidNotification();
  // This call uses up the notification: the wait falls from 2400 to 700 ms, and the flag is clear
  // afterwards.
  table->ShowAuction(2);
  EXPECT_EQ(plat_fake_slept_ms(), 700u);
  EXPECT_FALSE(table->bid_notification());

  // A delay of 201 is refused and the old value of 100 stays, while 0 is accepted.
  table->SetBidDelay(201);
  EXPECT_EQ(table->bid_delay(), 100);
  table->SetBidDelay(0);
  EXPECT_EQ(table->bid_delay(), 0);
  plat_fake_reset_slept();
  table->ShowAuction(2);  // erases the kept box; no new one at delay 0
  EXPECT_EQ(plat_fake_slept_ms(), 0u);
}

}  // namespace
