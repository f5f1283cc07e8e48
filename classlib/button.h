// An owner-drawn push button: the parent's WM_DRAWITEM comes back to the
// button's own Draw.
#pragma once

#include <windows.h>

#include "classlib/window.h"

class TOwnerDrawButton : public TWindow {
 public:
  TOwnerDrawButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h);
  // Draws the button in the state the item gives (selected, focused,
  // disabled).
  virtual void Draw(const DRAWITEMSTRUCT& item);
  void Enable(bool on);

  // The parent's WM_DRAWITEM: true when it was one of these buttons.
  static bool DrawItem(LPARAM lp);

 protected:
  HWND PerformCreate() override;
};
