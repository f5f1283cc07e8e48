// The hand windows under real mouse messages: a click chooses the card under
// it, a double click chooses twice, a drag toward the table repeats the
// choice, and a lost capture ends the drag; clicks on a hand not to play go
// to the play window as hand clicks.
#include <vector>

#include <gtest/gtest.h>

#include "core/gamestate.h"
#include "core/tricks.h"
#include "core/types.h"
#include "shell/hand_window.h"
#include "shell/screen_metrics.h"
#include "tests/support/engine_fixture.h"

namespace {

struct message {
  UINT id;
  WPARAM wp;
  LPARAM lp;
};

// The play window's part: records what the hands send it.
class recording_parent : public TWindow {
 public:
  recording_parent() : TWindow(nullptr, "table") {
    Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    Attr.X = Attr.Y = 0, Attr.W = 700, Attr.H = 400;
  }
  std::vector<message> got;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg >= PWM_CARDSELECTED && msg <= PWM_REPEATSELECT) {
      got.push_back({msg, wp, lp});
      return 0;
    }
    return TWindow::WindowProc(msg, wp, lp);
  }
};

void fill_suit(TPlayer* hand, int suit, int n) {
  hand_entry cards[13];
  for (int i = 0; i < n; ++i) cards[i].card_code = static_cast<uint16_t>(make_card(12 - i, suit));
  hand->SetSuitCards(suit, cards, false);
}

void pump(HWND hwnd) {
  MSG msg;
  while (PeekMessageA(&msg, hwnd, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

class HandWindow : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_layout.ns_card_step = 15, g_layout.ns_suit_gap = 10;
    hand_card_metrics = card_metrics{96, 128, 71, 96, 30, 0};
    set_gstat(GS_PLAY);
    set_seat_kind(SOUTH, SK_HUMAN, 'U');
    set_trick_leader(SOUTH);
    parent = new recording_parent;
    ASSERT_TRUE(parent->Create());
    hand = new TNSPlayer(parent, SOUTH, POS_BOTTOM);
    hand->SetWindowRect(hand_rect{20, 200, 579, 330});
    fill_suit(hand, SPADES, 4), fill_suit(hand, HEARTS, 3), fill_suit(hand, DIAMONDS, 3), fill_suit(hand, CLUBS, 3);
    hand->ArrangeSuits(false);
    ASSERT_TRUE(hand->Create());
  }
  void TearDown() override {
    delete parent;
    reset_screen_metrics_for_test();
    EngineTest::TearDown();
  }
  void mouse(UINT msg, int x, int y) { SendMessageA(hand->GetHandle(), msg, MK_LBUTTON, MAKELPARAM(x, y)); }
  // A press at (x, y) and a move by `dy` toward the table (up for South).
  void press_and_drag(int x, int y, int dy) {
    mouse(WM_LBUTTONDOWN, x, y);
    mouse(WM_MOUSEMOVE, x, y - dy);
  }
  int count(UINT id) const {
    int n = 0;
    for (const message& m : parent->got) n += m.id == id;
    return n;
  }

  recording_parent* parent = nullptr;
  TNSPlayer* hand = nullptr;
};

TEST_F(HandWindow, ClickChoosesTheCardUnderThePoint) {
  // Spades from x 50, hearts from 176, diamonds from 287, clubs from 398.
  const struct {
    int x, card;
  } clicks[] = {{55, make_card(RANK_ACE, SPADES)},   {170, make_card(RANK_TEN + 1, SPADES)},
                {180, make_card(RANK_ACE, HEARTS)},  {300, make_card(RANK_ACE, DIAMONDS)},
                {500, make_card(RANK_QUEEN, CLUBS)}};
  for (const auto& c : clicks) {
    parent->got.clear();
    mouse(WM_LBUTTONDOWN, c.x, 10);
    mouse(WM_LBUTTONUP, c.x, 10);
    ASSERT_EQ(parent->got.size(), 1u) << c.x;
    EXPECT_EQ(parent->got[0].id, PWM_CARDSELECTED);
    EXPECT_EQ(static_cast<int>(parent->got[0].wp), c.card) << c.x;
    EXPECT_EQ(parent->got[0].lp, SOUTH);
  }
  // Left of the first suit: no card, the play window hears of the click.
  parent->got.clear();
  mouse(WM_LBUTTONDOWN, 10, 10);
  pump(parent->GetHandle());
  ASSERT_EQ(parent->got.size(), 1u);
  EXPECT_EQ(parent->got[0].id, PWM_HANDCLICK);
  EXPECT_EQ(parent->got[0].wp, 0u);
}

TEST_F(HandWindow, DoubleClickChoosesTwice) {
  mouse(WM_LBUTTONDOWN, 55, 10);
  mouse(WM_LBUTTONUP, 55, 10);
  mouse(WM_LBUTTONDBLCLK, 55, 10);
  pump(hand->GetHandle());
  EXPECT_EQ(count(PWM_CARDSELECTED), 2);
}

TEST_F(HandWindow, DragTowardTheTableRepeatsTheChoiceOnce) {
  press_and_drag(55, 60, 21);
  EXPECT_EQ(count(PWM_CARDSELECTED), 1);
  EXPECT_EQ(count(PWM_REPEATSELECT), 1);
  mouse(WM_MOUSEMOVE, 55, 0);
  EXPECT_EQ(count(PWM_REPEATSELECT), 1);
  mouse(WM_LBUTTONUP, 55, 0);

  parent->got.clear();
  press_and_drag(55, 60, 20);
  EXPECT_EQ(count(PWM_REPEATSELECT), 0);
  mouse(WM_LBUTTONUP, 55, 40);
  // Away from the table counts nothing either.
  press_and_drag(55, 30, -25);
  EXPECT_EQ(count(PWM_REPEATSELECT), 0);
  mouse(WM_LBUTTONUP, 55, 55);
}

TEST_F(HandWindow, LostCaptureEndsTheDrag) {
  for (UINT lost : {static_cast<UINT>(WM_CANCELMODE), static_cast<UINT>(WM_CAPTURECHANGED)}) {
    parent->got.clear();
    mouse(WM_LBUTTONDOWN, 55, 60);
    EXPECT_TRUE(hand->drag_armed());
    SendMessageA(hand->GetHandle(), lost, 0, 0);
    EXPECT_FALSE(hand->drag_armed());
    mouse(WM_MOUSEMOVE, 55, 10);
    EXPECT_EQ(count(PWM_REPEATSELECT), 0) << lost;
    mouse(WM_LBUTTONUP, 55, 10);
  }
}

TEST_F(HandWindow, ClicksOnAHandNotToPlayAreHandClicks) {
  set_trick_leader(WEST);
  mouse(WM_LBUTTONDOWN, 55, 12);
  ASSERT_EQ(parent->got.size(), 1u);
  EXPECT_EQ(parent->got[0].id, PWM_HANDCLICK);
  EXPECT_EQ(parent->got[0].wp, static_cast<WPARAM>(SOUTH + HAND_CLICK_FLAG));
  EXPECT_EQ(parent->got[0].lp, MAKELPARAM(55, 12));
  EXPECT_FALSE(hand->drag_armed());

  parent->got.clear();
  set_trick_leader(SOUTH);
  set_seat_kind(SOUTH, SK_COMPUTER, 'U');
  mouse(WM_LBUTTONDOWN, 55, 12);
  ASSERT_EQ(parent->got.size(), 1u);
  EXPECT_EQ(parent->got[0].id, PWM_HANDCLICK);

  parent->got.clear();
  set_gstat(GS_AUCTION_OVER);
  mouse(WM_LBUTTONDOWN, 55, 12);
  EXPECT_TRUE(parent->got.empty());
}

TEST_F(HandWindow, SelectionMarksOnlyHeldCards) {
  const int ace = make_card(RANK_ACE, SPADES);
  hand->SetCardSelected(ace, 1);
  EXPECT_EQ(hand->state().suits[SPADES][0].mark, MARK_SELECTED);
  hand->SetCardSelected(ace, 0);
  EXPECT_EQ(hand->state().suits[SPADES][0].mark, 0);
  hand->SetCardSelected(make_card(RANK_TWO, SPADES), 1);  // not held
  for (int s = 0; s < 4; ++s)
    for (const hand_entry& e : hand->state().suits[s]) EXPECT_EQ(e.mark, 0);
  POINT p{};
  EXPECT_FALSE(hand->GetCardPos(make_card(RANK_TWO, SPADES), &p));
  ASSERT_TRUE(hand->GetCardPos(ace, &p));
  POINT client{50, 0};
  ClientToScreen(hand->GetHandle(), &client);
  EXPECT_EQ(p.x, client.x);
  EXPECT_EQ(p.y, client.y);
}

}  // namespace
