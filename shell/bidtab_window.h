// The bidding-table window: a lesson's overview of calls and their meanings
// in two columns, with an optional heading, over the left part of the play
// window. One at a time; the next overview replaces it.
#pragma once

#include <windows.h>

#include "classlib/control.h"
#include "classlib/window.h"

struct overview_item;
class TMultiTextWindow;

class TBidTabList : public TListBox {
 public:
  TBidTabList(TWindow* parent, int id, int x, int y, int width, int height, int left_columns);
  void MeasureItem(MEASUREITEMSTRUCT& item) override;
  void DrawItem(const DRAWITEMSTRUCT& item) override;  // the whole row

  int line_height;
  int left_columns;

 protected:
  HWND PerformCreate() override;
};

class TBidTabWindow : public TWindow {
  DECLARE_RESPONSE_TABLE()

 public:
  explicit TBidTabWindow(const overview_item* item);
  ~TBidTabWindow() override;
  void SetupWindow() override;

  TBidTabList* list = nullptr;
  TMultiTextWindow* heading_window = nullptr;
  const overview_item* item;
  int heading_height = 0;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  LRESULT EvSize(WPARAM type, LPARAM size);
};

extern TBidTabWindow* bidtab_window;

void open_bidtab_window(const overview_item* item);
void close_bidtab_window();
