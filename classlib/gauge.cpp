// TGauge: the bar, its frame and the centred value.
#include "classlib/gauge.h"

#include <cstdio>

// Draws a value as a bar filling part of a frame, with an optional number over it. The setters
// only store state and invalidate the window; Paint works everything out again from the range,
// value, margin and colour.
TGauge::TGauge(TWindow* parent, const char* format, int id, int x, int y, int w, int h, bool vertical)
    : TWindow(parent), format_(format ? format : ""), vertical_(vertical) {
  Attr.Style = WS_CHILD | WS_VISIBLE;
  Attr.Id = id;
  Attr.X = x, Attr.Y = y, Attr.W = w, Attr.H = h;
}

void TGauge::SetRange(int lo, int hi) {
  lo_ = lo;
  // Keeps hi_ above lo_ because Paint divides by their difference: SetRange(5, 5) stores 5 and 6.
  hi_ = hi > lo ? hi : lo + 1;
  Invalidate(true);
}

void TGauge::SetValue(int value) {
  value_ = value < lo_ ? lo_ : value > hi_ ? hi_ : value;
  Invalidate(true);
}

void TGauge::SetColor(COLORREF colour) {
  colour_ = colour;
  Invalidate(true);
}

void TGauge::Paint(HDC dc, bool, const RECT&) {
  RECT r;
  GetClientRect(handle_, &r);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  RECT bar{r.left + margin_, r.top + margin_, r.right - margin_, r.bottom - margin_};
  const long long span = hi_ - lo_, part = value_ - lo_;
  // A vertical bar grows up from the bottom: with range 0 to 100, value 25 and 200 pixels of
  // height, 200 * 25 / 100 puts the top 50 above the bottom.
  if (vertical_) bar.top = bar.bottom - static_cast<LONG>((bar.bottom - bar.top) * part / span);
  else bar.right = bar.left + static_cast<LONG>((bar.right - bar.left) * part / span);
  if (bar.right > bar.left && bar.bottom > bar.top) {
    HBRUSH brush = CreateSolidBrush(colour_);
    FillRect(dc, &bar, brush);
    DeleteObject(brush);
  }
  if (format_.empty()) return;
  char text[32];
  std::snprintf(text, sizeof text, "%d", value_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, old);
}
