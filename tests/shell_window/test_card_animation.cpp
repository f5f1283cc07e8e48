// A card gliding over a window: the window ends as it was except under the
// card's final place, which holds the card picture, child windows included.

// The language header comes before <windows.h>, whose language macros share
// its constants' names.
#include "core/language.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config.h"
#include "core/types.h"
#include "graphics/card_animation.h"
#include "graphics/card_sets.h"
#include "shell/play_access.h"
#include "shell/screen_metrics.h"
#include "tests/support/current_folder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_fixture.h"

namespace {

// The client size is shared by the stripes, the captures and both tests, and a pixel's place in a
// capture is y * CW + x. Point (10, 2), for instance, is entry 2 * 400 + 10 = 810.
constexpr int CW = 400, CH = 300;

// Every stripe is 10 rows high and has a colour of its own: y = 250 gives (250, 150, 50) and y =
// 260 wraps to (4, 160, 50). Background put back at the wrong height therefore shows up as changed
// pixels, which a plain ground would hide.
LRESULT CALLBACK striped_proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    for (int y = 0; y < CH; y += 10) {
      HBRUSH b = CreateSolidBrush(RGB(y % 256, 100 + y % 100, 50));
      const RECT r = {0, y, CW, y + 10};
      FillRect(dc, &r, b);
      DeleteObject(b);
    }
    EndPaint(w, &ps);
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

// The client area, row by row.
std::vector<COLORREF> capture(HWND w) {
  // The window has WS_CLIPCHILDREN, so a plain GetDC would leave the child's area out. A cache
  // context without clip flags can read and compare those pixels as well.
  HDC dc = GetDCEx(w, nullptr, DCX_CACHE);  // the children too
  std::vector<COLORREF> out(static_cast<size_t>(CW) * CH);
  for (int y = 0; y < CH; ++y)
    for (int x = 0; x < CW; ++x) out[static_cast<size_t>(y) * CW + x] = GetPixel(dc, x, y) & 0xFFFFFF;
  ReleaseDC(w, dc);
  return out;
}

// Only the window handle of the play window, as the move asks for it.
struct handle_only_play_window : play_window_api {
  // The object enters itself as the global play window and its destructor clears the entry, so its
  // scope decides when AnimateCardMove finds a window.
  explicit handle_only_play_window(HWND w) : hwnd(w) { play_window = this; }
  ~handle_only_play_window() override { play_window = nullptr; }
  void* window_handle() override { return hwnd; }
  // From here on the answers are null, 0 or no action at all: the move has to manage with the
  // handle alone.
  play_table_api* table() override { return nullptr; }
  play_boxes_api* boxes() override { return nullptr; }
  play_control_line_api* control_line() override { return nullptr; }
  play_hand_api* player(int) override { return nullptr; }
  int InitPlayerPos() override { return 0; }
  void RelayoutHands(int) override {}
  void UpdateNSLayout() override {}
  int RedrawSeatTab(int) override { return 0; }
  void RedrawSeatTabs() override {}
  void CardClick(int, int) override {}
  void ReviewBack() override {}
  void ShowReviewTrick(int, bool) override {}
  void ShowReviewHands(int) override {}
  void EndReview() override {}
  void Invalidate(bool) override {}
  void AnimateCardMove(screen_point, screen_point, int) override {}
  HWND hwnd;
};

class CardAnimation : public EngineTest {
 protected:
  // The screen metrics, the card style and the library files must be in place before LoadCardSets,
  // which picks its sets by them. The window comes last and is fully painted before a test takes
  // its first capture.
  void SetUp() override {
    EngineTest::SetUp();
    g_screen.screen_mode = 3;
    g_screen.screen_cx = 1280, g_screen.screen_cy = 1024;
    g_screen.expl_position = 2;
    g_screen.char_height = 16;
    set_cards_pref('B');
    copy_card_sets(dir.path(), {"C-84B-E", "C-72B-E"}, false);
    LoadCardSets();
    WNDCLASSA c = {};
    c.lpfnWndProc = striped_proc;
    c.hInstance = GetModuleHandleA(nullptr);
    // The class is not unregistered in TearDown. When both tests run in one process, the second
    // registration fails and the class from the first one serves again.
    c.lpszClassName = "velmora_move_test";
    RegisterClassA(&c);
    RECT r = {0, 0, CW, CH};
    // WS_POPUP has no border or caption, so the rectangle stays 400 by 300 and the client area is
    // exactly what capture reads.
    AdjustWindowRect(&r, WS_POPUP, FALSE);
    window = CreateWindowA("velmora_move_test", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20,
                           r.right - r.left, r.bottom - r.top, nullptr, nullptr, c.hInstance, nullptr);
    // A child in the card's way, as the hands and the table centre are.
    CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE | SS_WHITERECT, 200, 100, 120, 120, window, nullptr,
                  c.hInstance, nullptr);
    // UpdateWindow paints only the parent at once. The child's own WM_PAINT comes through the
    // queue, so the loop empties it; otherwise the child could appear between two captures and
    // count as a change.
    UpdateWindow(window);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  void TearDown() override {
    // This destroys the STATIC child too.
    DestroyWindow(window);
    FreeCardSets();
    reset_screen_metrics_for_test();
    EngineTest::TearDown();
  }
  // The order of these two matters: here is built from dir.path(), and members are destroyed in
  // reverse, so here goes before the folder object does.
  temp_dir dir;
  current_folder here{dir.path()};
  HWND window = nullptr;
};

TEST_F(CardAnimation, TheCardLeavesNoTraceAndEndsOnTheTarget) {
  const std::vector<COLORREF> before = capture(window);
  const int card = make_card(RANK_ACE, SPADES);
  // With an 84 by 112 card the final place is x 230 to 313 and y 120 to 231. The child covers x
  // 200 to 319 and y 100 to 219, so the card's last 12 rows lie on the parent and the rest on the
  // child.
  const POINT start = {10, 170}, target = {230, 120};
  AnimateCardMoveIn(window, card, start, target);
  const std::vector<COLORREF> after = capture(window);
  const RECT final_place = {target.x, target.y, target.x + hand_card_metrics.width,
                            target.y + hand_card_metrics.height};
  HDC pic = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(pic, hand_card_set->pictures[card]);
  int changed_outside = 0, wrong_inside = 0;
  for (int y = 0; y < CH; ++y)
    for (int x = 0; x < CW; ++x) {
      const size_t i = static_cast<size_t>(y) * CW + x;
      const POINT p = {x, y};
      // PtInRect leaves out the right and bottom edges, so the rectangle holds exactly width by
      // height pixels and no lookup falls outside the picture.
      if (PtInRect(&final_place, p))
      {
        const COLORREF want = GetPixel(pic, x - target.x, y - target.y) & 0xFFFFFF;
        // Only the first five wrong pixels are written out; the total is still counted and checked
        // after the loop.
        if (after[i] != want && wrong_inside < 5) ADD_FAILURE() << x << "," << y << " " << std::hex << after[i] << " " << want;
        wrong_inside += after[i] != want;
      }
      else
        changed_outside += after[i] != before[i];
    }
  // The picture belongs to the card set, so it is taken out of the context and not deleted.
  SelectObject(pic, old);
  DeleteDC(pic);
  EXPECT_EQ(changed_outside, 0);
  EXPECT_EQ(wrong_inside, 0) << "the card over the child window too";

  // A move of no length draws nothing.
  const std::vector<COLORREF> still = capture(window);
  AnimateCardMoveIn(window, card, POINT{50, 50}, POINT{50, 50});
  EXPECT_EQ(capture(window) == still, true);
}

TEST_F(CardAnimation, ScreenPointsLandInThePlayWindowsClientArea) {
  const int card = make_card(RANK_KING, HEARTS);
  AnimateCardMove(card, POINT{0, 0}, POINT{100, 100});  // no play window: nothing
  const std::vector<COLORREF> before = capture(window);
  handle_only_play_window pw(window);
  // This path stays left of the child: the card ends at x = 40 + 84 = 124 and the child begins at
  // 200. Only the change of coordinates is under test here.
  POINT start = {10, 170}, target = {40, 30};
  ClientToScreen(window, &start);
  ClientToScreen(window, &target);
  // The borderless window stands at (20, 20), so client (40, 30) becomes screen (60, 50). If both
  // systems had the same origin, a move that forgot to convert would pass unnoticed.
  ASSERT_NE(target.x, 40) << "the window must not stand at the screen's corner";
  AnimateCardMove(card, start, target);
  const std::vector<COLORREF> after = capture(window);
  HDC pic = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(pic, hand_card_set->pictures[card]);
  int changed = 0, matched = 0;
  for (int y = 0; y < CH; ++y)
    for (int x = 0; x < CW; ++x) {
      const size_t i = static_cast<size_t>(y) * CW + x;
      const bool inside = x >= 40 && x < 40 + hand_card_metrics.width && y >= 30 && y < 30 + hand_card_metrics.height;
      if (!inside) changed += after[i] != before[i];
      else matched += after[i] == (GetPixel(pic, x - 40, y - 30) & 0xFFFFFF);
    }
  SelectObject(pic, old);
  DeleteDC(pic);
  EXPECT_EQ(changed, 0);
  // Every pixel of the card must match, 84 * 112 = 9408 of them for this set.
  EXPECT_EQ(matched, hand_card_metrics.width * hand_card_metrics.height) << "the card at client (40, 30)";
}

}  // namespace
