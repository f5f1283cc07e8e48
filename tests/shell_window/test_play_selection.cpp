// The play window's card selection and trick review through its window
// messages: chosen cards marked in the hand window and played, typed cards
// and Enter, the follow-suit message, a drag, and a played deal reviewed on
// the table with the review's control line.
// The language header comes before <windows.h>, whose language macros share
// its constants' names.
#include "core/language.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/auction.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"
#include "shell/control_line.h"
#include "shell/play_window.h"
#include "shell/screen_metrics.h"
#include "shell/table_window.h"
#include "tests/support/deal_driver.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/window_fixture.h"

namespace {

const char* const kDeal = "N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43";

void pump_selection(HWND hwnd) {
  MSG msg;
  while (PeekMessageA(&msg, hwnd, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

class PlaySelection : public PlayWindowTest {
 protected:
  void SetFigures() override {
    set_preference_flags(get_preference_flags() & ~(PREF_DISPLAY_NS_HANDS_AS_ARC | PREF_SC_ALL | PREF_SC_FORCED));
  }
  void SetUp() override {
    PlayWindowTest::SetUp();
    set_dealer(NORTH);
    set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
    driver_deal_hands(kDeal);
    ASSERT_TRUE(driver_bid("1N P P P"));  // North declares, East leads
  }
  // The hands as the deal holds them now (the test's sink does not reach
  // the hand windows).
  void show_hands() {
    for (int seat = 0; seat < 4; ++seat)
      for (int suit = 0; suit < 4; ++suit) {
        suit_entry entries[14];
        int n = 0;
        for (int r = 12; r >= 0; --r)
          if (card_owner(make_card(r, suit)) == seat && get_card_status(make_card(r, suit)) == 'H')
            entries[n++] = suit_entry{make_card(r, suit), 0};
        entries[n] = suit_entry{NO_CARD, 0};
        play_window_set_suit_cards(seat, suit, entries, false);
      }
  }
  // East leads the heart five: South to play.
  void lead_heart() {
    ASSERT_TRUE(driver_play(card_of("h5")));
    set_gstat(GS_PLAY);
    show_hands();
    ASSERT_EQ(get_current_player(), SOUTH);
  }
  int mark_of(int seat, const char* card) {
    const hand_state& h = pw->hand(seat)->state();
    const int c = card_of(card);
    return h.suits[h.suit_of(c)][h.card_index(c)].mark;
  }
  LRESULT send(UINT msg, WPARAM wp, LPARAM lp) { return SendMessageA(pw->GetHandle(), msg, wp, lp); }
  void choose(const char* card) { send(PWM_CARDSELECTED, static_cast<WPARAM>(card_of(card)), SOUTH); }
};

TEST_F(PlaySelection, TwoClicksMarkThenPlayTheCard) {
  lead_heart();
  choose("hK");
  EXPECT_EQ(pw->selection().selected_card, card_of("hK"));
  EXPECT_EQ(mark_of(SOUTH, "hK"), MARK_SELECTED);
  choose("hT");
  EXPECT_EQ(mark_of(SOUTH, "hK"), 0);
  EXPECT_EQ(mark_of(SOUTH, "hT"), MARK_SELECTED);
  choose("hT");
  EXPECT_EQ(get_card_status(card_of("hT")), 'P');
  EXPECT_EQ(pw->selection().selected_card, 255);
}

TEST_F(PlaySelection, ADragPlaysTheSelectedCard) {
  lead_heart();
  choose("h8");
  send(PWM_REPEATSELECT, 0, SOUTH);
  pump_selection(pw->GetHandle());
  EXPECT_EQ(get_card_status(card_of("h8")), 'P');
}

TEST_F(PlaySelection, TheSecondWrongSuitShowsTheRule) {
  lead_heart();
  choose("c5");
  EXPECT_EQ(sink.count("message_box"), 0);
  choose("c5");
  ASSERT_EQ(sink.count("message_box"), 1);
  // Text 81 (the test loads no texts).
  EXPECT_NE(sink.with_prefix("message_box")[0].find("text 81"), std::string::npos)
      << sink.with_prefix("message_box")[0];
  EXPECT_EQ(get_card_status(card_of("c5")), 'H');
}

TEST_F(PlaySelection, TypedCardAndEnter) {
  lead_heart();
  EXPECT_EQ(send(WM_KEYDOWN, 'K', 1), 0);
  EXPECT_EQ(mark_of(SOUTH, "hK"), MARK_SELECTED);
  send(WM_KEYUP, 'K', 1);
  send(WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_EQ(get_card_status(card_of("hK")), 'P');
  send(WM_KEYUP, VK_RETURN, 1);
  // A key of no meaning here goes on to the system.
  send(WM_KEYDOWN, VK_F9, 1);
  send(WM_KEYUP, VK_F9, 1);
  EXPECT_EQ(pw->selection().selected_card, 255);
}

TEST_F(PlaySelection, APlayedDealIsReviewedOnTheTable) {
  driver_play_out();
  ASSERT_EQ(get_gstat(), GS_DEAL_OVER);
  TTable* table = pw->table_window();
  review_start(1);
  EXPECT_EQ(table->review_mode, 1);
  EXPECT_EQ(table->review_trick, -1);
  EXPECT_EQ(table->marker_seat(), EAST);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(table->cards().card[s], 255);
  TPCLine* line = get_play_control_line();
  ASSERT_NE(line, nullptr);
  std::vector<int> commands;
  for (int i = 0; i <= line->GetLastIndex(); ++i) commands.push_back(line->GetSlot(i).command);
  EXPECT_EQ(commands, (std::vector<int>{509, 517, 513, 515, 287}));

  review_next();
  review_next();
  const trick_record* t = get_trick(1);
  EXPECT_EQ(table->review_trick, 1);
  EXPECT_EQ(table->marker_seat(), t->leader);
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(table->cards().card[s], t->card[s]);
    EXPECT_EQ(table->cards().mark[s] != 0, s == t->winner) << s;
  }
  review_back();
  EXPECT_EQ(table->review_trick, 0);
  EXPECT_EQ(table->cards().card[get_trick(0)->leader], get_trick(0)->card[get_trick(0)->leader]);

  review_end();
  EXPECT_EQ(table->review_mode, 0);
  EXPECT_EQ(table->review_trick, -1);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(table->cards().card[s], 255);
  commands.clear();
  for (int i = 0; i <= line->GetLastIndex(); ++i) commands.push_back(line->GetSlot(i).command);
  EXPECT_EQ(commands.front(), 1401);
}

}  // namespace
