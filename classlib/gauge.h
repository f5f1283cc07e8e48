// A gauge: a bar filled in its colour to its value's share of the range,
// with the value written in the middle when a format is given (only "%d",
// the value in decimal, is known). A window of the layer's own class, made
// in code as a child of a dialog or window.
#pragma once

#include <windows.h>

#include <string>

#include "classlib/window.h"

class TGauge : public TWindow {
 public:
  TGauge(TWindow* parent, const char* format, int id, int x, int y, int w, int h, bool vertical = false);

  void SetRange(int lo, int hi);
  void SetValue(int value);
  int GetValue() const { return value_; }
  void SetColor(COLORREF colour);
  COLORREF GetColor() const { return colour_; }
  void SetMargin(int margin) { margin_ = margin; }

  void Paint(HDC dc, bool erase, const RECT& rect) override;

 private:
  std::string format_;
  bool vertical_;
  int lo_ = 0, hi_ = 100, value_ = 0, margin_ = 1;
  COLORREF colour_ = RGB(0, 0, 255);
};
