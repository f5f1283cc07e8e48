// Pending: the hand windows draw their cards through these stand-ins until
// they are moved onto the card drawing (graphics/card_drawing.h); the
// table centre is a framed stand-in.
#include <string>

#include "core/monitor.h"
#include "graphics/card_sets.h"
#include "graphics/graphics_services.h"
#include "shell/hand_window.h"
#include "shell/screen_metrics.h"

// ---- stand-ins of the card drawing --------------------------------------------
// The hand set's picture (or back), whole or the strip that the next card
// leaves visible, in a plain frame; a selected card's frame is red.
namespace {

void draw_card_picture(HDC dc, HBITMAP picture, POINT at, int orientation, bool whole, bool selected) {
  const int w = hand_card_metrics.width, h = hand_card_metrics.height;
  const int step = orientation == 2 ? g_layout.ew_card_step : g_layout.ns_card_step;
  const int shown_w = whole || step <= 0 || step > w ? w : step;
  if (picture) {
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, picture);
    BitBlt(dc, at.x, at.y, shown_w, h, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  HPEN pen = CreatePen(PS_SOLID, 1, selected ? RGB(200, 0, 0) : RGB(0, 0, 0));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  MoveToEx(dc, at.x + shown_w, at.y, nullptr);
  LineTo(dc, at.x, at.y);
  LineTo(dc, at.x, at.y + h - 1);
  LineTo(dc, at.x + shown_w, at.y + h - 1);
  if (whole) {
    MoveToEx(dc, at.x + w - 1, at.y, nullptr);
    LineTo(dc, at.x + w - 1, at.y + h);
  }
  SelectObject(dc, old_pen);
  DeleteObject(pen);
}

}  // namespace

void DrawCard(HDC dc, const hand_entry& entry, POINT at, int orientation, bool whole) {
  const HBITMAP picture = hand_card_set && is_card(entry.card_code) ? hand_card_set->pictures[entry.card_code] : nullptr;
  draw_card_picture(dc, picture, at, orientation, whole, entry.mark == MARK_SELECTED);
}

void DrawHiddenCard(HDC dc, POINT at, int orientation, bool whole) {
  draw_card_picture(dc, hand_card_set ? hand_card_set->BkCard : nullptr, at, orientation, whole, false);
}

// ---- stand-in of the table centre ----------------------------------------------
// A framed rectangle carrying the box's name; the play window places it.
namespace {

class framed_stand_in : public TWindow {
 public:
  framed_stand_in(TWindow* parent, std::string name) : TWindow(parent, name.c_str()) {
    Attr.Style = WS_CHILD | WS_VISIBLE;
  }
  void Paint(HDC dc, bool, const RECT&) override {
    RECT r;
    GetClientRect(handle_, &r);
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 3, 2, GetCaption().c_str(), static_cast<int>(GetCaption().size()));
  }
};

}  // namespace

TWindow* create_framed_stand_in(TWindow* parent, const char* name) {
  monitor_print(CH_DEBUG, "pending: %s\n", name);
  return new framed_stand_in(parent, name);
}
