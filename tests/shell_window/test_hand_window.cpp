// The hand windows under real mouse messages: a click chooses the card under
// it, a double click chooses twice, a drag toward the table repeats the
// choice, and a lost capture ends the drag; clicks on a hand not to play go
// to the play window as hand clicks.
// The language header comes before <windows.h>, whose language macros share
// its constants' names.
#include "core/language.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config.h"
#include "core/gamestate.h"
#include "core/tricks.h"
#include "core/types.h"
#include "dialogs/print_state.h"
#include "graphics/card_drawing.h"
#include "graphics/card_sets.h"
#include "shell/hand_window.h"
#include "shell/screen_metrics.h"
#include "tests/support/current_folder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/memory_canvas.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_fixture.h"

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

// The hands painted through the card drawing with the installed card sets,
// into a memory bitmap of the hand window's size.
class HandDrawing : public HandWindow {
 protected:
  void SetUp() override {
    g_screen.screen_mode = 3;
    g_screen.screen_cx = 1280, g_screen.screen_cy = 1024;
    g_screen.char_height = 16;
    HandWindow::SetUp();
    set_cards_pref('B');
    set_preference_flags(0);
    copy_card_sets(dir.path(), {"C-84B-E", "C-72B-E"}, false);
    LoadCardSets();
    ASSERT_NE(hand_card_set, nullptr);
    ASSERT_EQ(hand_card_metrics.width, 84);
    hand->ArrangeSuits(false);
  }
  void TearDown() override {
    FreeCardSets();
    HandWindow::TearDown();
  }
  // The hand as its window paints it, pixel by pixel (x, y); with a window,
  // size and origin given, as that window paints itself on the printed page.
  std::vector<COLORREF> paint(TPlayer* printed = nullptr, int w = 0, int h = 0, POINT origin = {}) {
    if (!printed) w = hand->state().width, h = hand->state().height;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    HBRUSH ground = CreateSolidBrush(RGB(1, 2, 3));
    const RECT all = {0, 0, w, h};
    FillRect(dc, &all, ground);
    DeleteObject(ground);
    if (printed) printed->PaintSuits(dc, origin);
    else hand->Paint(dc, false, all);
    std::vector<COLORREF> out(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) out[static_cast<size_t>(y * w + x)] = GetPixel(dc, x, y) & 0xFFFFFF;
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(target);
    return out;
  }
  COLORREF at(const std::vector<COLORREF>& p, int x, int y, int w = 0) const {
    return p[static_cast<size_t>(y * (w ? w : hand->state().width) + x)];
  }

  temp_dir dir;
  current_folder here{dir.path()};
};

TEST_F(HandDrawing, FacesAreTheSetsPicturesInFramedStrips) {
  const suit_slot& spades = hand->state().faceup_slots[SPADES];
  const suit_slot& hearts = hand->state().faceup_slots[HEARTS];
  const std::vector<COLORREF> p = paint();
  const int ace = make_card(RANK_ACE, SPADES), jack = make_card(RANK_JACK, SPADES);
  // The ace's strip: framed black on the left, the picture inside, covered
  // by the king 15 pixels on.
  EXPECT_EQ(at(p, spades.x, 40), RGB(0, 0, 0));
  EXPECT_EQ(at(p, spades.x + 5, 40), bitmap_pixel(hand_card_set->pictures[ace], 5, 40));
  // The last spade is whole: 84 wide with its right frame.
  const int last_x = spades.x + 3 * 15;
  EXPECT_EQ(at(p, last_x + 40, 40), bitmap_pixel(hand_card_set->pictures[jack], 40, 40));
  EXPECT_EQ(at(p, last_x + 83, 40), RGB(0, 0, 0));
  // A heart's frame is red.
  EXPECT_EQ(at(p, hearts.x, 40), RGB(255, 0, 0));
}

TEST_F(HandDrawing, ExtentsOnScreenAndOnThePrintedPage) {
  // 4-3-3-3 at step 15 with the hand set's 84; printed at a third of the
  // fixed set's width.
  EXPECT_EQ(hand->GetWidestSuitExtent(false), 3 * 15 + 84);
  EXPECT_EQ(hand->GetRowExtent(false), 3 * 15 + 84 + 3 * (2 * 15 + 84));
  fixed_card_metrics.width = 60;
  print_metrics.third_width = 20, print_metrics.half_width = 30;
  EXPECT_EQ(hand->GetWidestSuitExtent(true), 3 * 20 + 60);
  EXPECT_EQ(hand->GetRowExtent(true), 3 * 20 + 60 + 3 * (2 * 20 + 60));
}

TEST_F(HandDrawing, ASelectedCardChangesOnlyItsOwnStrip) {
  set_preference_flags(PREF_ENHANCE_COLOR);
  const std::vector<COLORREF> plain = paint();
  hand->SetCardSelected(make_card(RANK_KING, SPADES), 1);
  const std::vector<COLORREF> chosen = paint();
  const int king_x = hand->state().faceup_slots[SPADES].x + 15;
  int changed = 0;
  for (int y = 0; y < hand->state().height; ++y)
    for (int x = 0; x < hand->state().width; ++x) {
      if (at(plain, x, y) == at(chosen, x, y)) continue;
      ++changed;
      ASSERT_TRUE(x >= king_x && x < king_x + 15) << x << "," << y;
    }
  EXPECT_GT(changed, 100);
}

TEST_F(HandDrawing, AHiddenHandShowsBacksOnlyWhenAsked) {
  set_gstat(GS_BIDDING);
  set_seat_view(SOUTH, HV_HIDDEN);
  ASSERT_NE(get_hand_view(SOUTH), HV_VISIBLE);
  hand->ArrangeSuits(false);
  const suit_slot& group = hand->state().facedown_slots[3];
  const int group_x = group.right_aligned ? group.x - run_width(hidden_group_size(false, 13, 3), 15, 84) : group.x;
  // Without the preference a hidden hand shows nothing.
  set_preference_flags(0);
  std::vector<COLORREF> p = paint();
  for (COLORREF c : p) ASSERT_EQ(c, RGB(1, 2, 3));
  set_preference_flags(PREF_DISPLAY_INV_CARDS);
  p = paint();
  EXPECT_EQ(at(p, group_x + 5, 40), bitmap_pixel(hand_card_set->BkCard, 5, 40));
}

// While a print job runs a hand prints face up whatever the seat's view,
// from the fixed set in the printed page's layout, at the given origin.
TEST_F(HandDrawing, APrintedHandIsFaceUpInThePrintedLayout) {
  set_gstat(GS_PLAY);
  set_preference_flags(PREF_DISPLAY_INV_CARDS);
  auto* west = new TEWPlayer(parent, WEST, POS_LEFT);
  fill_suit(west, SPADES, 4), fill_suit(west, HEARTS, 3), fill_suit(west, DIAMONDS, 3), fill_suit(west, CLUBS, 3);
  west->ArrangeSuits(false);
  for (int seat : {SOUTH, WEST}) set_seat_view(seat, HV_HIDDEN);
  paint();  // the last screen paint was face down
  ASSERT_TRUE(hand->state().face_down);
  struct printing {
    printing() { set_printing_flag(true); }
    ~printing() { set_printing_flag(false); }
  } job;
  ASSERT_EQ(fixed_card_metrics.width, 72);
  const int third = print_metrics.third_width, sixth = print_metrics.sixth_width;
  const int half_w = print_metrics.half_width, half_h = print_metrics.half_height;
  const POINT origin{20, 30};
  struct row {
    int suit, n;
  };
  const row rows[4] = {{SPADES, 4}, {HEARTS, 3}, {DIAMONDS, 3}, {CLUBS, 3}};
  auto face = [](int suit, int i, int x, int y) {
    return bitmap_pixel(fixed_card_set->pictures[make_card(12 - i, suit)], x, y);
  };

  // South: one row, a third of a card apart, a sixth between suits.
  const int w = 600, h = 150;
  std::vector<COLORREF> p = paint(hand, w, h, origin);
  int x = origin.x;
  for (const row& r : rows) {
    for (int i = 0; i < r.n; ++i)
      EXPECT_EQ(at(p, x + i * third + 5, origin.y + 40, w), face(r.suit, i, 5, 40)) << r.suit << " " << i;
    x += (r.n - 1) * third + 72 + sixth;
  }
  EXPECT_EQ(at(p, x - sixth - 1, origin.y + 40, w), RGB(0, 0, 0)) << "the last club's right outline";
  EXPECT_EQ(at(p, x - sixth, origin.y + 40, w), RGB(1, 2, 3));
  EXPECT_EQ(at(p, origin.x - 1, origin.y + 40, w), RGB(1, 2, 3)) << "nothing left of the origin";

  // West: one suit a row, rows half a card high, cards half a card apart.
  p = paint(west, 300, 300, origin);
  for (int r = 0; r < 4; ++r)
    for (int i = 0; i < rows[r].n; ++i)
      EXPECT_EQ(at(p, origin.x + i * half_w + 5, origin.y + r * half_h + 30, 300), face(rows[r].suit, i, 5, 30))
          << r << " " << i;
}

}  // namespace
