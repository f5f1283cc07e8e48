// The play window with the build's card sets: its size, the hands and name
// boxes in their places, the turn for a screen-south North and back, the
// seat arrows and the vulnerability bars.
// The language header comes before <windows.h>, whose language macros share
// its constants' names.
#include "core/language.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "core/config.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/types.h"
#include "classlib/mdi.h"
#include "graphics/card_sets.h"
#include "shell/play_window.h"
#include "shell/record_window.h"
#include "shell/screen_metrics.h"
#include "shell/shell_services.h"
#include "shell/table_window.h"
#include "tests/support/window_fixture.h"

namespace {

hand_rect rect_in(HWND child, HWND parent) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return hand_rect{r.left, r.top, r.right, r.bottom};
}

class PlayWindow : public PlayWindowTest {
 protected:
  void SetFigures() override {
    set_monitor_entry(CH_DEBUG, 1, true, false, false);
    set_preference_flags(get_preference_flags() & ~PREF_DISPLAY_NS_HANDS_AS_ARC);
  }
  hand_rect hand_rect_of(int seat) { return rect_in(pw->hand(seat)->GetHandle(), pw->GetHandle()); }
  hand_env layout_env() {
    hand_env e;
    e.layout = g_layout, e.cards = hand_card_metrics, e.screen = g_screen;
    return e;
  }
};

TEST_F(PlayWindow, SizedFromTheFrameWithHandsAroundTheTable) {
  RECT client;
  GetClientRect(pw->GetHandle(), &client);
  EXPECT_EQ(client.right, 966);
  EXPECT_EQ(client.bottom, 662);
  EXPECT_TRUE(g_layout.large_screen);
  const hand_env e = layout_env();
  EXPECT_EQ(hand_rect_of(NORTH), ns_hand_rect(e, POS_TOP));
  EXPECT_EQ(hand_rect_of(SOUTH), ns_hand_rect(e, POS_BOTTOM));
  EXPECT_EQ(hand_rect_of(EAST), ew_hand_rect(e, POS_RIGHT));
  EXPECT_EQ(hand_rect_of(WEST), ew_hand_rect(e, POS_LEFT));
  EXPECT_EQ(hand_rect_of(NORTH), (hand_rect{97, 17, 869, 132}));
  for (int s = 0; s < 4; ++s) EXPECT_EQ(pw->PositionOfSeat(s), s);
  EXPECT_EQ(pw->PositionOfSeat(NO_SEAT), NO_SEAT);
  EXPECT_FALSE(pw->CanClose());
}

TEST_F(PlayWindow, ScreenSouthNorthTurnsTheTableAndBack) {
  set_preference_flags(get_preference_flags() | PREF_NORTH_TO_SOUTH);
  set_seat_kind(NORTH, SK_HUMAN, 'U');
  set_seat_kind(SOUTH, SK_COMPUTER, 'U');
  ASSERT_EQ(get_screen_south(), NORTH);
  pw->InitPlayerPos();
  const int expected[4] = {POS_BOTTOM, POS_LEFT, POS_TOP, POS_RIGHT};
  for (int s = 0; s < 4; ++s) EXPECT_EQ(pw->PositionOfSeat(s), expected[s]) << s;
  const hand_env e = layout_env();
  EXPECT_EQ(hand_rect_of(NORTH), ns_hand_rect(e, POS_BOTTOM));
  EXPECT_EQ(hand_rect_of(EAST), ew_hand_rect(e, POS_LEFT));
  EXPECT_NE(dynamic_cast<TNSPlayer*>(pw->hand(NORTH)), nullptr);

  // The next deal with South at the bottom puts every hand home again.
  set_preference_flags(get_preference_flags() & ~PREF_NORTH_TO_SOUTH);
  pw->InitPlayerPos();
  for (int s = 0; s < 4; ++s) EXPECT_EQ(pw->PositionOfSeat(s), s);
  EXPECT_EQ(hand_rect_of(NORTH), ns_hand_rect(e, POS_TOP));
}

TEST_F(PlayWindow, MarksBesideTheTable) {
  pw->RedrawSeatTabs();
  EXPECT_EQ(pw->arrows_drawn, 4);
  EXPECT_FALSE(pw->last_bars);
  sink.monitor_text.clear();
  pw->draw_seat_marker(4);
  EXPECT_TRUE(sink.monitor_has("invalid player number 4"));
  EXPECT_EQ(pw->arrows_drawn, 4);

  // Without seat markers the bars are drawn, red on the vulnerable side.
  g_layout.large_screen = 0;
  set_preference_flags(get_preference_flags() | PREF_SHOW_VULN);
  set_gstat(GS_PLAY);
  set_vulnerability(1);
  pw->RedrawSeatTabs();
  ASSERT_TRUE(pw->last_bars);
  EXPECT_EQ(pw->last_bars->red, (std::array<bool, 4>{true, true, false, false}));
}

}  // namespace

// The boxes beside the table: the information boxes on their rectangles, the
// outer name boxes by screen position showing the seat placed there, and
// the inner boxes of North and South hidden without the arc; after the turn
// the name boxes stay in place and name the seats now shown there.
TEST_F(PlayWindow, InformationAndNameBoxesFollowTheTurn) {
  play_box_set* set = pw->box_set();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(pw->boxes(), set);
  const auto rect_of = [&](TWindow* w) { return rect_in(w->GetHandle(), pw->GetHandle()); };
  for (int k = 0; k < 4; ++k) {
    const int32_t* r = g_layout.box_rects[k];
    EXPECT_EQ(rect_of(set->box(k)), (hand_rect{r[0], r[1], r[2], r[3]})) << k;
  }
  const auto paint_names = [&] {
    RedrawWindow(pw->GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  };
  set_seat_kind(NORTH, SK_HUMAN, 'U');
  set_seat_kind(SOUTH, SK_COMPUTER, 'U');
  paint_names();
  for (int p = 0; p < 4; ++p) {
    const int32_t* r = g_layout.name_rects[p];
    EXPECT_EQ(rect_of(set->name_box(p)), (hand_rect{r[0], r[1], r[2], r[3]})) << p;
    EXPECT_EQ(set->name_box(p)->last.seat, p);
    EXPECT_EQ(set->name_box(p)->last.form, NAME_ARROWS);
  }
  EXPECT_EQ(set->name_box(POS_BOTTOM)->last.text, "South");
  EXPECT_EQ(set->name_box(POS_BOTTOM)->last.icon, 10) << "the bidding book before the play";
  for (int s : {NORTH, SOUTH}) {
    ASSERT_NE(set->inner_box(s), nullptr);
    EXPECT_FALSE(IsWindowVisible(set->inner_box(s)->GetHandle()));
  }

  set_preference_flags(get_preference_flags() | PREF_NORTH_TO_SOUTH);
  pw->InitPlayerPos();
  paint_names();
  const int seat_at[4] = {SOUTH, WEST, NORTH, EAST};
  for (int p = 0; p < 4; ++p) {
    const int32_t* r = g_layout.name_rects[p];
    EXPECT_EQ(rect_of(set->name_box(p)), (hand_rect{r[0], r[1], r[2], r[3]})) << p;
    EXPECT_EQ(set->name_box(p)->last.seat, seat_at[p]) << p;
  }
  EXPECT_EQ(set->name_box(POS_BOTTOM)->last.glyph, GLYPH_LEFT);
  // The hands were made again, their inner boxes with them.
  ASSERT_NE(set->inner_box(NORTH), nullptr);
  EXPECT_EQ(set->inner_box(NORTH)->GetParent(), pw->hand(NORTH));
}

// The record window opens in the main client 10 pixels left of the table
// centre's place in the play window (not at the side column's width).
TEST_F(PlayWindow, TheRecordWindowOpensBesideTheTable) {
  ASSERT_NE(pw->table(), nullptr);
  auto* centre = dynamic_cast<TTable*>(pw->table());
  ASSERT_NE(centre, nullptr);
  const hand_rect table = rect_in(centre->GetHandle(), pw->GetHandle());
  EXPECT_EQ(table.left, g_layout.table_rect[0]);
  ASSERT_NE(table.left, g_screen.side_width);

  auto* client = new TMDIClient;
  TMDIFrame frame("main", 0, *client);
  frame.Attr.X = frame.Attr.Y = 0, frame.Attr.W = 1200, frame.Attr.H = 900;
  ASSERT_TRUE(frame.Create());
  set_text_window_owner(client);
  open_record_window();
  ASSERT_NE(get_record_frame(), nullptr);
  RECT r;
  GetWindowRect(get_record_frame()->GetHandle(), &r);
  MapWindowPoints(nullptr, client->GetHandle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, table.left - 10);
  EXPECT_EQ(r.top, 12);
  set_text_window_owner(nullptr);
}
