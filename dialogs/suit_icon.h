// The small owner-drawn button that heads a suit's group of values in the
// hand evaluation dialog: the suit's symbol on a raised light-grey face.
// A click on it does nothing.
#pragma once

#include <windows.h>

#include "classlib/control.h"

// Draws the icon's picture into the rectangle. The DC keeps the pen, brush
// and font it had; every object made for the picture is deleted.
void paint_suit_icon(HDC dc, const RECT& item, int suit);

class TSuitIcon : public TButton {
 public:
  // Binds to the control of that id in the parent's template.
  TSuitIcon(TWindow* parent, int id, int suit) : TButton(parent, id), suit_(suit) {}
  int GetSuit() const { return suit_; }

 protected:
  // The whole item and a change of selection draw the picture; a change of
  // focus draws nothing of its own, so the icon has no pressed look.
  void ODADrawEntire(const DRAWITEMSTRUCT& item) override {
    TButton::ODADrawEntire(item);
    paint_suit_icon(item.hDC, item.rcItem, suit_);
  }
  void ODASelect(const DRAWITEMSTRUCT& item) override {
    TButton::ODASelect(item);
    paint_suit_icon(item.hDC, item.rcItem, suit_);
  }

 private:
  int suit_;
};
