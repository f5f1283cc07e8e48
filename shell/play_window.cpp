// The play window's object, its creation and the layout computation with
// the system's metrics.
#include "shell/play_window.h"

#include <windows.h>

#include "core/config.h"
#include "core/monitor.h"
#include "shell/control_line.h"
#include "shell/play_layout.h"
#include "shell/screen_metrics.h"

TPlayWindow::TPlayWindow(int) : TWindow(nullptr) {
  // Until the play-window layout is applied: the main frame less the side
  // column, above the status bar.
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  const int frame_w = g_screen.main_rect[2] - g_screen.main_rect[0];
  const int frame_h = g_screen.main_rect[3] - g_screen.main_rect[1];
  Attr.W = frame_w > g_screen.side_width + 200 ? frame_w - g_screen.side_width : 600;
  Attr.H = frame_h > 300 ? frame_h - 140 : 400;
  play_window = this;
  set_play_control_line(new TPCLine(this, g_layout.button_gap, g_layout.button_width, false, 0));
}

TPlayWindow::~TPlayWindow() {
  if (play_window == this) play_window = nullptr;
  set_play_control_line(nullptr);
}

bool TPlayWindow::CanClose() { return false; }

void* TPlayWindow::window_handle() { return GetHandle(); }

void TPlayWindow::Invalidate(bool erase) {
  if (GetHandle()) InvalidateRect(GetHandle(), nullptr, erase ? TRUE : FALSE);
}

void create_play_window(int view) {
  delete get_play_window();
  new TPlayWindow(view);
}

TPlayWindow* get_play_window() { return dynamic_cast<TPlayWindow*>(play_window); }

void compute_play_layout() {
  const play_layout_env env{get_cards_pref(), GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYCAPTION),
                            GetSystemMetrics(SM_CYMENU)};
  play_layout_trace trace{};
  compute_play_layout_from(g_screen, hand_card_metrics, g_layout_start, env, &g_layout, &trace);
  for (const char* line : trace.lines) monitor_print(CH_DEBUG, "%s", line);
}
