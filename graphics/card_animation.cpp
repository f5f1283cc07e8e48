// The card move: each step puts back what the card uncovers from the
// save-under picture, saves what it will cover and draws the card anew, so
// that only the pixels under the card's two rectangles are touched.
#include "graphics/card_animation.h"

#include "core/types.h"
#include "graphics/card_move_plan.h"
#include "graphics/card_sets.h"
#include "graphics/graphics_settings.h"
#include "platform/platform.h"
#include "shell/play_access.h"
#include "shell/screen_metrics.h"

namespace {

struct CardMove {
  HDC dc = nullptr;     // the play window's client area
  HDC save = nullptr;   // holds the save-under picture
  HDC card = nullptr;   // holds the card picture
  HBITMAP save_under = nullptr;
  HGDIOBJ old_save = nullptr, old_card = nullptr;
  int width = 0, height = 0;
};

void draw_card(CardMove& m, int x, int y) { BitBlt(m.dc, x, y, m.width, m.height, m.card, 0, 0, SRCCOPY); }

void RestoreUncoveredBackground(CardMove& m, const card_path_step& s) {
  if (s.old_x == s.x && s.old_y == s.y) return;
  plain_rect parts[4];
  const int n = rect_difference({s.old_x, s.old_y, s.old_x + m.width, s.old_y + m.height},
                                {s.x, s.y, s.x + m.width, s.y + m.height}, parts);
  for (int i = 0; i < n; ++i) {
    const plain_rect& r = parts[i];
    BitBlt(m.dc, r.left, r.top, r.right - r.left, r.bottom - r.top, m.save, r.left - s.old_x, r.top - s.old_y,
           SRCCOPY);
  }
}

void SaveCoveredBackground(CardMove& m, const card_path_step& s) {
  if (s.old_x == s.x && s.old_y == s.y) return;
  const int dx = s.x - s.old_x, dy = s.y - s.old_y;
  // What lies under both rectangles keeps its place relative to the new one.
  BitBlt(m.save, 0, 0, m.width, m.height, m.save, dx, dy, SRCCOPY);
  plain_rect parts[4];
  const int n = rect_difference({0, 0, m.width, m.height}, kept_save_under(dx, dy, m.width, m.height), parts);
  for (int i = 0; i < n; ++i) {
    const plain_rect& r = parts[i];
    BitBlt(m.save, r.left, r.top, r.right - r.left, r.bottom - r.top, m.dc, s.x + r.left, s.y + r.top, SRCCOPY);
  }
}

}  // namespace

void AnimateCardMoveIn(HWND window, int card, POINT start, POINT target) {
  if (!window || !hand_card_set || card < 0 || card > 51) return;
  const std::vector<card_path_step> steps =
      plan_card_path(start.x, start.y, target.x, target.y, get_animation_step(), g_screen.screen_cx);
  if (steps.empty()) return;
  CardMove m;
  m.width = hand_card_set->metrics->width;
  m.height = hand_card_set->metrics->height;
  // The client area without clipping the child windows: the card passes over
  // the hands and the table centre.
  m.dc = GetDCEx(window, nullptr, DCX_CACHE);
  if (!m.dc) return;
  m.save_under = CreateCompatibleBitmap(m.dc, m.width, m.height);
  m.save = CreateCompatibleDC(m.dc);
  m.card = CreateCompatibleDC(m.dc);
  if (m.save_under && m.save && m.card) {
    m.old_save = SelectObject(m.save, m.save_under);
    m.old_card = SelectObject(m.card, hand_card_set->pictures[card]);
    BitBlt(m.save, 0, 0, m.width, m.height, m.dc, start.x, start.y, SRCCOPY);
    draw_card(m, start.x, start.y);
    const uint32_t pause = is_coarse_timer() ? 10 : 5;
    for (const card_path_step& s : steps) {
      if (s.pause) plat_sleep_ms(pause);
      RestoreUncoveredBackground(m, s);
      SaveCoveredBackground(m, s);
      draw_card(m, s.x, s.y);
    }
    SelectObject(m.card, m.old_card);
    SelectObject(m.save, m.old_save);
  }
  if (m.card) DeleteDC(m.card);
  if (m.save) DeleteDC(m.save);
  if (m.save_under) DeleteObject(m.save_under);
  ReleaseDC(window, m.dc);
}

void AnimateCardMove(int card, POINT start, POINT target) {
  HWND window = static_cast<HWND>(get_play_window_handle());
  if (!window) return;
  ScreenToClient(window, &start);
  ScreenToClient(window, &target);
  AnimateCardMoveIn(window, card, start, target);
}
