// The status bar on Windows: the common-controls bar with three panes and a
// static child for the quiz and progress indicator.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classlib/mdi.h"
#include "core/monitor.h"
#include "graphics/graphics_services.h"
#include "shell/screen_metrics.h"
#include "shell/shell_services.h"
#include "shell/status_bar.h"
#include "shell/status_bar_win.h"

namespace {

constexpr int BAR_FONT = 12;
constexpr int PANE_EDGE = 3;  // the right border of a pane and a pixel of air

class velmora_status_bar;
velmora_status_bar* g_bar = nullptr;

// The average character width of the bar's font.
int bar_char_width(HWND bar) {
  HDC dc = GetDC(bar);
  HGDIOBJ old = SelectObject(dc, GetFont(BAR_FONT));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(bar, dc);
  return tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : (g_screen.char_width > 0 ? g_screen.char_width : 8);
}

class velmora_status_bar : public TStatusBar, public status_bar_view {
 public:
  void SetupWindow() override {
    TStatusBar::SetupWindow();
    SetFont(GetFont(BAR_FONT));
    const int frame_w = g_screen.main_rect[2] - g_screen.main_rect[0];
    widths_ = status_pane_widths(frame_w);
    const int cw = bar_char_width(handle_);
    // The panes in the bar's own characters, each with room for its frame.
    const int first = widths_.first * cw + 8;
    const int form = first + widths_.form * cw + 8;
    const int sound = form + widths_.sound * cw + 8;
    SetParts({first, form, sound, -1});
    const int lh = g_screen.char_height > 0 ? g_screen.char_height : 16;
    const int sw = g_screen.char_width > 0 ? g_screen.char_width : 8;
    // Inside the frame of pane 1101: twenty stars or the search's numbers
    // are cut at its edge and never cover the pane beside it.
    const int x = std::min(sw, first / 2);
    const int w = std::max(1, std::min(12 * sw, first - PANE_EDGE - x));
    indicator_ = CreateWindowExA(0, "STATIC", "", WS_CHILD | SS_LEFTNOWORDWRAP | SS_NOPREFIX, x, 3, w, lh - 5, handle_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(STATUS_INDICATOR)),
                                 GetModuleHandleA(nullptr), nullptr);
    if (indicator_) SendMessageA(indicator_, WM_SETFONT, reinterpret_cast<WPARAM>(GetFont(BAR_FONT)), FALSE);
    set_status_bar_view(this);
    update_statusbar_texts();
    monitor_print(CH_DEBUG, "<-- Setting Statusbar\n");
  }
  ~velmora_status_bar() override {
    set_status_bar_view(nullptr);
    if (g_bar == this) g_bar = nullptr;
  }

  bool has_indicator() override { return indicator_ && IsWindow(indicator_); }
  void show_indicator() override { ShowWindow(indicator_, SW_SHOWNA); }
  void set_indicator_text(const char* text) override { SetWindowTextA(indicator_, text); }
  void set_pane_text(int id, const char* text) override {
    SetText(id == STATUS_FORM_PANE ? 1 : (id == STATUS_SOUND_PANE ? 2 : 0), text);
  }

  status_widths widths_{};
  HWND indicator_ = nullptr;
};

}  // namespace

void setup_statusbar(TDecoratedMDIFrame* frame) {
  const int frame_w = g_screen.main_rect[2] - g_screen.main_rect[0];
  monitor_print(CH_DEBUG, "--> Setting Statusbar (cx %d cy %d frame_w %d)\n", g_screen.char_width,
                g_screen.char_height, frame_w);
  g_bar = new velmora_status_bar;
  frame->InsertStatusBar(g_bar);
}

status_bar_state get_status_bar_state() {
  status_bar_state s{};
  if (!g_bar || !g_bar->GetHandle()) return s;
  s.built = true;
  s.widths[0] = g_bar->widths_.first;
  s.widths[1] = g_bar->widths_.form;
  s.widths[2] = g_bar->widths_.sound;
  for (int i = 0; i < 3; ++i) {
    s.texts[i] = g_bar->GetText(i);
    SendMessageA(g_bar->GetHandle(), SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&s.pane_rects[i]));
    MapWindowPoints(g_bar->GetHandle(), nullptr, reinterpret_cast<POINT*>(&s.pane_rects[i]), 2);
  }
  if (g_bar->indicator_) {
    char text[128] = "";
    GetWindowTextA(g_bar->indicator_, text, sizeof text);
    s.indicator = text;
    s.indicator_visible = IsWindowVisible(g_bar->indicator_) != FALSE;
    GetWindowRect(g_bar->indicator_, &s.indicator_rect);
  }
  return s;
}
