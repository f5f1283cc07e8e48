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
constexpr int PANE_FRAME = 8;  // a pane's borders and the air inside them
constexpr int TEXT_AIR = 6;    // beside a pane's text, so that its last letter shows whole

class velmora_status_bar;
velmora_status_bar* g_bar = nullptr;

// Runs measure with the bar's font selected into a device context of the bar.
template <typename Measure>
int in_bar_font(HWND bar, Measure measure) {
  HDC dc = GetDC(bar);
  HGDIOBJ old = SelectObject(dc, GetFont(BAR_FONT));
  const int width = measure(dc);
  SelectObject(dc, old);
  ReleaseDC(bar, dc);
  return width;
}

// The width of a text in the bar's font.
int bar_text_width(HWND bar, const char* text) {
  return in_bar_font(bar, [text](HDC dc) {
    SIZE size{};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    return static_cast<int>(size.cx);
  });
}

// The bar font's average character width, the unit of the panes' least widths.
int bar_average_char_width(HWND bar) {
  return in_bar_font(bar, [](HDC dc) {
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    return static_cast<int>(tm.tmAveCharWidth);
  });
}

class velmora_status_bar : public TStatusBar, public status_bar_view {
 public:
  void SetupWindow() override {
    TStatusBar::SetupWindow();
    SetFont(GetFont(BAR_FONT));
    frame_w_ = g_screen.main_rect[2] - g_screen.main_rect[0];
    widths_ = status_pane_widths(frame_w_);
    const int average = bar_average_char_width(handle_);
    cw_ = average > 0 ? average : (g_screen.char_width > 0 ? g_screen.char_width : 8);
    const int lh = g_screen.char_height > 0 ? g_screen.char_height : 16;
    const int sw = g_screen.char_width > 0 ? g_screen.char_width : 8;
    // Twelve screen characters wide, and never narrower than the longest
    // progress (twenty stars) or the quiz mark, so that 100 percent shows
    // whole; pane 1101 is made as wide as the indicator it frames.
    const std::string stars(PROGRESS_MAX_STARS, '*');
    const int w = std::max({12 * sw, bar_text_width(handle_, stars.c_str()) + TEXT_AIR,
                            bar_text_width(handle_, "  Quiz") + TEXT_AIR});
    indicator_right_ = sw + w;
    Layout();
    indicator_ = CreateWindowExA(0, "STATIC", "", WS_CHILD | SS_LEFTNOWORDWRAP | SS_NOPREFIX, sw, 3, w, lh - 5, handle_,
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
    // The panes grow with their texts, which are read whole; the blanks
    // that close the form pane's last piece need no room.
    std::string shown = text ? text : "";
    shown.erase(shown.find_last_not_of(' ') + 1);
    const int width = shown.empty() ? 0 : bar_text_width(handle_, shown.c_str()) + TEXT_AIR;
    if (id == STATUS_FORM_PANE) form_text_width_ = width;
    if (id == STATUS_SOUND_PANE) sound_text_width_ = width;
    Layout();
    SetText(id == STATUS_FORM_PANE ? 1 : (id == STATUS_SOUND_PANE ? 2 : 0), text);
  }

  status_widths widths_{};
  HWND indicator_ = nullptr;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    const LRESULT result = TStatusBar::WindowProc(msg, wp, lp);
    // The frame sizes the bar on every change of its own size: the panes
    // follow the frame's width then, also after the user narrowed it.
    if (msg == WM_SIZE) FollowFrameWidth();
    return result;
  }

 private:
  void FollowFrameWidth() {
    HWND frame = ::GetParent(handle_);
    RECT r{};
    // A minimised frame keeps the layout of its last size.
    if (!frame || IsIconic(frame) || !GetWindowRect(frame, &r) || r.right - r.left <= 0) return;
    frame_w_ = r.right - r.left;
    widths_ = status_pane_widths(frame_w_);
    Layout();
  }

  void Layout() {
    const status_pane_edges e =
        status_pane_layout(widths_, cw_, PANE_FRAME, indicator_right_, form_text_width_, sound_text_width_, frame_w_);
    if (e.first == edges_.first && e.form == edges_.form && e.sound == edges_.sound) return;
    edges_ = e;
    SetParts({e.first, e.form, e.sound, -1});
  }

  int frame_w_ = 0;
  int cw_ = 8;
  int indicator_right_ = 0;
  int form_text_width_ = 0;
  int sound_text_width_ = 0;
  status_pane_edges edges_{};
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
  auto width_of = [](const std::string& text) {
    const std::string shown = text.substr(0, text.find_last_not_of(' ') + 1);
    return shown.empty() ? 0 : bar_text_width(g_bar->GetHandle(), shown.c_str());
  };
  for (int i = 0; i < 3; ++i) {
    s.texts[i] = g_bar->GetText(i);
    s.text_widths[i] = width_of(s.texts[i]);
    SendMessageA(g_bar->GetHandle(), SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&s.pane_rects[i]));
    MapWindowPoints(g_bar->GetHandle(), nullptr, reinterpret_cast<POINT*>(&s.pane_rects[i]), 2);
  }
  if (g_bar->indicator_) {
    char text[128] = "";
    GetWindowTextA(g_bar->indicator_, text, sizeof text);
    s.indicator = text;
    s.indicator_text_width = width_of(s.indicator);
    s.indicator_visible = IsWindowVisible(g_bar->indicator_) != FALSE;
    GetWindowRect(g_bar->indicator_, &s.indicator_rect);
  }
  return s;
}
