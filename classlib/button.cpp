// The owner-drawn button.
#include "classlib/button.h"

TOwnerDrawButton::TOwnerDrawButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h)
    : TWindow(parent, text) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
  Attr.Id = id;
  Attr.X = x, Attr.Y = y, Attr.W = w, Attr.H = h;
}

HWND TOwnerDrawButton::PerformCreate() { return CreateOwnClass("BUTTON"); }

void TOwnerDrawButton::Enable(bool on) {
  if (handle_) EnableWindow(handle_, on);
}

void TOwnerDrawButton::Draw(const DRAWITEMSTRUCT& item) {
  RECT r = item.rcItem;
  const bool pressed = item.itemState & ODS_SELECTED;
  // The frame is drawn first and the text laid over it with a transparent background, so the
  // button face shows between the letters.
  DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(item.itemState & ODS_DISABLED ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  // Moves the label one pixel right and down with the pushed frame; the focus rectangle below
  // shares the shifted rectangle.
  if (pressed) OffsetRect(&r, 1, 1);
  DrawTextA(item.hDC, title_.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (item.itemState & ODS_FOCUS) {
    InflateRect(&r, -3, -3);
    DrawFocusRect(item.hDC, &r);
  }
}

// The item's window handle leads back to its object. False means that the item is no button or its
// window belongs to no TOwnerDrawButton, so the caller can try other handlers.
bool TOwnerDrawButton::DrawItem(LPARAM lp) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
  if (!item || item->CtlType != ODT_BUTTON) return false;
  auto* button = dynamic_cast<TOwnerDrawButton*>(FromHandle(item->hwndItem));
  if (!button) return false;
  button->Draw(*item);
  return true;
}
