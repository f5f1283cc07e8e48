// TRemarkWindow and the explanation functions: creation on demand, the text
// with the pending explanation above it, the layout by the explanation
// position, the buttons and their commands.
// The language header comes before <windows.h>, whose language macros share
// its constants' names.
#include "core/language.h"

#include "shell/remark_window.h"

#include <cstring>

#include "classlib/application.h"
#include "core/gamestate.h"
#include "core/help.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/stringstore.h"
#include "core/timing.h"
#include "core/tricks.h"
#include "graphics/graphics_services.h"
#include "lessons/lesson_quiz_checks.h"
#include "lessons/lesson_shell.h"
#include "shell/app_commands.h"
#include "shell/control_line.h"
#include "shell/mdi_client.h"
#include "shell/play_window.h"
#include "shell/screen_metrics.h"
#include "shell/text_window.h"

// Runs the single explanation window behind plain functions that work on a global pointer. Text
// comes in through update_remark_window, which creates the window if need be, sets any pending
// explanation above the text and lays the window out again. Button requests change the buttons_
// record first, and SyncButtons then carries the differences to the control line. The seat, the
// size and the pending explanation are kept outside the window, so they hold while none exists.
// Setting the seat or the size moves nothing by itself; the next AdjustSize does.
TRemarkWindow* remark_window = nullptr;

namespace {

constexpr int CH_REMARK_BUTTONS = 4;  // the buttons' trace channel
constexpr int HIDE_REASON = 9;
constexpr int REMARK_ICON = 4;

// The seat and size last asked for; the constructor takes them over, so a request made before the
// window exists is not lost.
int g_default_position = 1;
bool g_default_large = false;
char* g_pending = nullptr;  // the pending explanation, EXPL_PENDING_SIZE bytes
// Zero means that nothing is pending, even when g_pending is already allocated: clearing resets
// the length and keeps the buffer.
int g_pending_length = 0;
char* g_combined = nullptr;  // EXPL_COMBINED_SIZE bytes

char position_letter(int seat) { return seat_letter(seat); }

const char* repeat_label_text(remark_repeat_label label) {
  switch (label) {
    case REPEAT_LABEL_OPEN: return strip_first_amp(get_text(222));
    case REPEAT_LABEL_STOP: return "Stop";
    default: return strip_first_amp(get_text(170));
  }
}

void set_remark_icon(HWND window) {
  HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(REMARK_ICON));
  if (icon && window) SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
}

// Takes the play_line value of a remark_control_effect: above zero shows, below zero hides, zero
// leaves the line alone. Without a play control line the request is dropped.
void play_line_buttons(int shown) {
  TPCLine* line = get_play_control_line();
  if (!line || shown == 0) return;
  if (shown > 0) line->ReActivate(0, HIDE_REASON);
  else line->DeActivate(0, HIDE_REASON);
}


}  // namespace

remark_layout_env current_remark_layout_env() {
  remark_layout_env env;
  env.screen_mode = g_screen.screen_mode;
  env.expl_position = g_screen.expl_position;
  env.char_height = g_screen.char_height;
  env.control_line_height = g_layout.control_line_height;
  std::memcpy(env.play_rect, g_layout.window_rect, sizeof env.play_rect);
  // Before the play layout has been computed: the play window as it is.
  TPlayWindow* play = get_play_window();
  RECT r{};
  // The stored rectangle counts as not computed while its right edge is not beyond its left, as
  // with 0, 0, 0, 0. If there is no play window to ask either, it goes on unchanged.
  if (env.play_rect[2] <= env.play_rect[0] && play && play->GetHandle() && GetWindowRect(play->GetHandle(), &r)) {
    env.play_rect[0] = r.left, env.play_rect[1] = r.top, env.play_rect[2] = r.right, env.play_rect[3] = r.bottom;
  }
  std::memcpy(env.table_rect, g_layout.table_rect, sizeof env.table_rect);
  env.column_width = g_screen.side_width;
  env.cx_frame = GetSystemMetrics(SM_CXFRAME);
  env.cy_frame = GetSystemMetrics(SM_CYFRAME);
  env.cy_caption = GetSystemMetrics(SM_CYCAPTION);
  env.cy_menu = GetSystemMetrics(SM_CYMENU);
  env.family = windows_family;
  return env;
}

// ---- the window ---------------------------------------------------------------

const TResponseTable& TRemarkWindow::Table() {
  // Built at the first call and shared by all instances; TWindow's table is linked in as the base.
  static const TResponseTable table{"TRemarkWindow",
                                    &TWindow::Table(),
                                    {ev_command<&TRemarkWindow::CmContinue>(CM_REMARK_CONTINUE),
                                     ev_command<&TRemarkWindow::CmRepeat>(CM_REMARK_REPEAT),
                                     ev_command<&TRemarkWindow::CmBack>(CM_REMARK_BACK),
                                     ev_command<&TRemarkWindow::CmHelp>(CM_REMARK_HELP),
                                     ev_message<&TRemarkWindow::EvSize>(WM_SIZE)}};
  return table;
}

TRemarkWindow::TRemarkWindow(const char* text) : TWindow(mdi_client) {
  large = g_default_large;
  // Both start equal, so that a later layout sees a change of side only when another seat has been
  // set.
  position = laid_out_position = g_default_position;
  monitor_print(CH_DEBUG, "--> ctor RemarkWindow, BosPos %c\n", position_letter(position));
  // Needs the size and position set above. has_text is still false here, so the creation rectangle
  // is the one for a window without text.
  AdjustSize(true, false);
  const int cw = g_screen.char_width;
  line_ = new TPCLine(this, 22 - cw, 6 * cw + 50, true, -2);
  line_->AddButton(CM_REMARK_CONTINUE, strip_first_amp(get_text(169)), -3, true, -1);
  line_->AddButton(CM_REMARK_REPEAT, strip_first_amp(get_text(170)), -4, true, 0);
  line_->AddButton(CM_REMARK_BACK, "<-", -7, true, 3);
  line_->AddButton(CM_REMARK_HELP, strip_first_amp(get_text(36)), -5, true, 0);
  // Matches repeat_shown, which starts false. SyncButtons compares records and does not ask the
  // line, so the line and buttons_ have to agree from the start.
  line_->DeActivate(CM_REMARK_REPEAT, HIDE_REASON);
  text_window_ = new TMultiTextWindow(this, TW_PANEL, false, true, text);
  has_text = text && *text;
  monitor_print(CH_DEBUG, "<-- ctor RemarkWindow\n");
}

TRemarkWindow::~TRemarkWindow() {
  monitor_print(CH_DEBUG, "- dtor RemarkWindow, this %p RemarkWindow %p\n", static_cast<void*>(this),
                static_cast<void*>(remark_window));
  // The control line and the text window are child objects: the window
  // tree deletes them.
  line_ = nullptr;
  text_window_ = nullptr;
  // open_remark_window sets the pointer before it creates the window and deletes the object when
  // that fails; clearing it here lets a later request try again.
  if (remark_window == this) remark_window = nullptr;
}

void TRemarkWindow::SetupWindow() {
  TWindow::SetupWindow();
  // The children were made after the window's first size.
  RECT client{};
  GetClientRect(handle_, &client);
  // Calls the size handler directly, with the client size packed as WM_SIZE packs it.
  EvSize(SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  // The window lives as long as the main window: no Close entry.
  if (HMENU menu = GetSystemMenu(handle_, FALSE)) DeleteMenu(menu, SC_CLOSE, MF_BYCOMMAND);
}

LRESULT TRemarkWindow::EvSize(WPARAM, LPARAM size) {
  const int cx = LOWORD(size), cy = HIWORD(size);
  const int ch = line_ ? line_->PlaceAtBottom() : 0;
  // The text window keeps one pixel free at the left, top and right, and box_line_unit above the
  // button row. A client area of 400 by 300 with a row of 40 and a unit of 2 gives 398 by 258. The
  // handle test covers a size that arrives before the child window exists.
  if (text_window_ && text_window_->GetHandle())
    SetWindowPos(text_window_->GetHandle(), nullptr, 1, 1, cx - 2, cy - ch - g_layout.box_line_unit,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}

void TRemarkWindow::EvClose() {
  // Posted: the main window's close may destroy this window, which must not
  // happen inside its own message.
  TApplication* app = TApplication::Current();
  TWindow* main = app ? app->GetMainWindow() : nullptr;
  if (main && main->GetHandle()) PostMessageA(main->GetHandle(), WM_CLOSE, 0, 0);
}

void TRemarkWindow::Paint(HDC dc, bool, const RECT&) {
  if (line_) paint_control_strip(dc, handle_);
}

// Asks remark_layout_changes whether a new rectangle is due, keeps it in Attr and moves the window
// if it exists. At the end small and laid_out_position hold what was laid out, for the next call
// to compare with; force is used up by one call.
void TRemarkWindow::AdjustSize(bool initial, bool restore) {
  RECT now{Attr.X, Attr.Y, Attr.X + Attr.W, Attr.Y + Attr.H};
  if (handle_) GetWindowRect(handle_, &now);
  monitor_print(CH_DEBUG, "- AdjustSize i%d t%d s%d l%d f%d p%c - in x %d y %d w %d h %d\n", initial, has_text,
                small, large, force, position_letter(position), static_cast<int>(now.left),
                static_cast<int>(now.top), static_cast<int>(now.right - now.left),
                static_cast<int>(now.bottom - now.top));
  const remark_layout_env env = current_remark_layout_env();
  const bool computed = remark_layout_changes(env, initial, force, position, laid_out_position, small, has_text);
  remark_geometry g{};
  if (!computed) {
    monitor_print(CH_DEBUG, "- unchanged\n");
  } else {
    g = remark_geometry_for(env, position, large, has_text);
    // The side decides only in position mode 1, so the last side laid out is recorded only there.
    if (env.expl_position == 1) laid_out_position = position;
    Attr.X = g.x, Attr.Y = g.y, Attr.W = g.w, Attr.H = g.h;
    if (!initial) {
      monitor_print(CH_DEBUG, "- calc: x %d y %d w %d h %d", g.x, g.y, g.w, g.h);
      // Moved in place: the icon, the text and hidden buttons stay as they are.
      if (handle_) {
        WINDOWPLACEMENT place{};
        // The length has to be filled in first, or the placement calls fail.
        place.length = sizeof place;
        // While minimized, the window keeps its restored rectangle in the placement. The new one
        // is written there, and SW_SHOWMINNOACTIVE keeps the window minimized without activating
        // it.
        if (IsIconic(handle_) && GetWindowPlacement(handle_, &place)) {
          place.rcNormalPosition = RECT{g.x, g.y, g.x + g.w, g.y + g.h};
          place.showCmd = SW_SHOWMINNOACTIVE;
          SetWindowPlacement(handle_, &place);
        } else {
          SetWindowPos(handle_, nullptr, g.x, g.y, g.w, g.h, SWP_NOZORDER | SWP_NOACTIVATE);
        }
      }
    }
  }
  // Done even when the rectangle is unchanged, so that a minimized window comes back when new text
  // arrives.
  if (!initial && restore && handle_) ShowWindow(handle_, SW_RESTORE);
  small = env.expl_position == 1 && !has_text;
  force = false;
  if (computed) monitor_print(CH_DEBUG, "- end: x %d y %d w %d h %d\n", g.x, g.y, g.w, g.h);
}

// Callers copy buttons_ before they change it and pass the copy. A button whose state is the same
// in both records gets no call, so a state changed without this step would leave the line behind.
void TRemarkWindow::SyncButtons(const remark_buttons& before) {
  if (!line_) return;
  struct one {
    int id;
    bool was, now;
  };
  for (const one& b : {one{CM_REMARK_CONTINUE, before.continue_shown, buttons_.continue_shown},
                       one{CM_REMARK_REPEAT, before.repeat_shown, buttons_.repeat_shown},
                       one{CM_REMARK_BACK, before.back_shown, buttons_.back_shown},
                       one{CM_REMARK_HELP, before.help_shown, buttons_.help_shown}}) {
    if (b.was == b.now) continue;
    if (b.now) line_->ReActivate(b.id, HIDE_REASON);
    else line_->DeActivate(b.id, HIDE_REASON);
  }
  if (before.repeat_label != buttons_.repeat_label)
    line_->SetButtonText(CM_REMARK_REPEAT, repeat_label_text(buttons_.repeat_label));
  // The name is kept only while a document is on offer; dropping the flag is enough to have it
  // emptied here.
  if (!buttons_.open_target) open_target_[0] = '\0';
}

// Drops the offer alone: the label and visibility in buttons_ stay for the caller to decide.
void TRemarkWindow::ClearOpenTarget() {
  buttons_.open_target = false;
  open_target_[0] = '\0';
}

void TRemarkWindow::CmContinue() {
  monitor_print(CH_REMARK_BUTTONS, "--> Remark::CmContinue\n");
  // A document still on offer is withdrawn, and its button hidden, before the lesson moves on, so
  // that this cannot undo button changes made by the next step.
  if (buttons_.open_target) {
    const remark_buttons before = buttons_;
    ClearOpenTarget();
    buttons_.repeat_shown = false;
    SyncButtons(before);
  }
  check_next_lesson_step(1);
  monitor_print(CH_REMARK_BUTTONS, "<-- Remark::CmContinue\n");
}

void TRemarkWindow::CmRepeat() {
  monitor_print(CH_REMARK_BUTTONS, "--> Remark::CmRepeat\n");
  if (buttons_.open_target) {
    char name[REMARK_OPEN_TARGET_SIZE];
    // A local copy, because dropping the offer empties open_target_.
    std::memcpy(name, open_target_, sizeof name);
    monitor_print(CH_REMARK_BUTTONS, "- open %s\n", name);
    open_document(name);
    CmContinue();
  }
  repeat_or_stop();
  monitor_print(CH_REMARK_BUTTONS, "<-- Remark::CmRepeat\n");
}

void TRemarkWindow::CmBack() {
  monitor_print(CH_REMARK_BUTTONS, "--> Remark::CmBack\n");
  back_lesson_step(1);
  monitor_print(CH_REMARK_BUTTONS, "<-- Remark::CmBack\n");
}

void TRemarkWindow::CmHelp() {
  // Missing text is tested first, so a window without text gets "remark-0" even during an active
  // quiz.
  const char* key = !has_text ? "remark-0" : (have_active_gquiz() ? "remark-g" : "remark");
  show_help(key);
}

// ---- the functions ----------------------------------------------------------

void open_remark_window(bool user_request) {
  monitor_print(CH_DEBUG, "- open_remark_window u%d gstat %d\n", user_request, get_gstat());
  if (TRemarkWindow* w = remark_window) {
    // A call from the program leaves an existing window as it is; only the user's own request lays
    // it out afresh and raises it.
    if (!user_request) return;
    // Without force an unchanged layout is skipped, and a window the user has dragged away would
    // not return to its place.
    w->force = true;
    w->AdjustSize(false, true);
    if (w->GetHandle()) BringWindowToTop(w->GetHandle());
    return;
  }
  // In state 1 only the user can open the window. update_remark_window and show_open_button
  // therefore set the state to 2 before they call this.
  if (!user_request && get_gstat() == 1) return;
  if (!mdi_client || !mdi_client->GetHandle()) return;
  auto* w = new TRemarkWindow(nullptr);
  // Set before Create, so that code running during the creation already finds the window.
  remark_window = w;
  // Top-level, owned by the main frame through its client.
  w->Attr.Style = WS_OVERLAPPED | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                  WS_CLIPCHILDREN;
  // In position mode 1 a window opened by the program starts minimized; update_remark_window
  // restores it once there is something to show.
  if (g_screen.expl_position == 1 && !user_request) w->Attr.Style |= WS_MINIMIZE;
  w->SetCaption(get_text(4));
  if (!w->Create()) {
    delete w;
    return;
  }
  set_remark_icon(w->GetHandle());
}

void update_remark_window(const char* text, bool repaint_now, const char* caller_label) {
  // A pending explanation counts as something to show even when the text itself is null or blank.
  const bool show = remark_text_present(text) || g_pending_length > 0;
  monitor_print(CH_DEBUG, "- update_remark_window i%d f:%s (t%d)\n", repaint_now, caller_label ? caller_label : "",
                show);
  if (!remark_window) {
    if (show && get_gstat() == 1) set_gstat(2);
    open_remark_window(false);
    // Creation can be refused or fail. The text is then dropped, but the pending explanation stays
    // stored for the next update.
    if (!remark_window) return;
  }
  TRemarkWindow* w = remark_window;
  // Has to be set before AdjustSize, which picks the rectangle by it.
  w->has_text = show;
  const char* shown = text ? text : "";
  if (g_pending_length > 0) {
    if (!g_combined) g_combined = static_cast<char*>(alloc_mem(EXPL_COMBINED_SIZE, "ExplBuff"));
    // The result may be the text itself and not g_combined, so the returned pointer is what goes
    // to the text window.
    shown = combine_remark_text(g_combined, g_pending, g_pending_length, shown);
  }
  // A copy: the lesson's texts do not outlive their step.
  if (w->GetTextWindow()) w->GetTextWindow()->SetText(shown, false);
  // Without text the window is emptied but neither moved, restored nor raised.
  if (show) w->AdjustSize(false, true);
  if (repaint_now && w->GetTextWindow()) w->GetTextWindow()->PaintNow();
  if (show && w->GetHandle()) BringWindowToTop(w->GetHandle());
}

bool remark_has_text() { return remark_window && remark_window->has_text; }

// An offered document is dropped in either case. Continue, Repeat and Back go only when the
// explanation no longer belongs to the play; Help stays as it is.
void check_remark_position() {
  TRemarkWindow* w = remark_window;
  if (!w) return;
  const remark_buttons before = w->buttons_;
  w->ClearOpenTarget();
  if (!remark_buttons_stay(w->move_index, get_gstat(), get_trick_nr(), get_trick_pos())) {
    w->buttons_.continue_shown = w->buttons_.repeat_shown = w->buttons_.back_shown = false;
    if (g_screen.expl_position == 1 && w->GetHandle()) ShowWindow(w->GetHandle(), SW_SHOWMINIMIZED);
  }
  w->SyncButtons(before);
}

void set_remark_size_mode(bool large) {
  g_default_large = large;
  if (TRemarkWindow* w = remark_window) {
    w->large = large;
    // remark_layout_changes is not given the size, so without force a change of size alone would
    // go unnoticed.
    w->force = true;
  }
}

// Unlike the seat and the size, the index has no stored default: without a window it is dropped,
// and a new window starts at -1.
void set_remark_move_index(int index) {
  if (remark_window) remark_window->move_index = index;
}

void set_pos_remark_window(int seat) {
  monitor_print(CH_DEBUG, "- set_pos_remark_window %c\n", position_letter(seat));
  g_default_position = seat;
  if (TRemarkWindow* w = remark_window) {
    w->position = seat;
    w->ClearOpenTarget();
  }
}

void control_remark(int id, bool show, bool stop) {
  TRemarkWindow* w = remark_window;
  if (!w || !w->line_) return;
  monitor_print(CH_DEBUG, "- control_remark %d %d %d\n", id, show, stop);
  // plan_control_remark changes buttons_ in place, so the old states have to be copied before it
  // runs.
  const remark_buttons before = w->buttons_;
  const remark_control_effect e = plan_control_remark(&w->buttons_, id, show, stop);
  if (!e.changed) return;
  w->SyncButtons(before);
  if (e.relayout) {
    w->AdjustSize(false, false);
    if (w->GetHandle()) ShowWindow(w->GetHandle(), SW_RESTORE);
  }
  play_line_buttons(e.play_line);
}

void name_remark(int id, int text_number) {
  TRemarkWindow* w = remark_window;
  if (!w || !w->GetControlLine()) return;
  monitor_print(CH_DEBUG, "- name_remark %d %d\n", id, text_number);
  // Goes straight to the line and is not recorded in buttons_. A name given to the Repeat button
  // stays until SyncButtons sees its label state change.
  w->GetControlLine()->SetButtonText(id, strip_first_amp(get_text(text_number)));
}

void show_open_button(const char* name) {
  if (!remark_window) {
    if (get_gstat() == 1) set_gstat(2);
    open_remark_window(false);
  }
  TRemarkWindow* w = remark_window;
  if (!w || !w->line_) return;
  const char* file = name ? name : "";
  monitor_print(CH_DEBUG, "- show_open_button %s\n", file);
  // A name that does not fit is not cut: a cut name would open another file.
  if (std::strlen(file) >= sizeof w->open_target_) return;
  const remark_buttons before = w->buttons_;
  // At most 259 characters get this far, so the name and its terminator fit the 260 bytes.
  std::memcpy(w->open_target_, file, std::strlen(file) + 1);
  w->buttons_.open_target = true;
  w->buttons_.repeat_label = REPEAT_LABEL_OPEN;
  w->buttons_.repeat_shown = true;
  w->SyncButtons(before);
}

// Null empties the pending explanation; any other text is added as a further piece. The buffer is
// made at the first piece and then kept.
void add_expl_text(const char* text, int show) {
  if (!text) {
    g_pending_length = 0;
    if (g_pending) g_pending[0] = '\0';
  } else {
    if (!g_pending) {
      g_pending = static_cast<char*>(alloc_mem(EXPL_PENDING_SIZE, "Explanation"));
      // Makes the fresh buffer a valid empty string, also for the case that the first piece does
      // not fit and is dropped.
      g_pending[0] = '\0';
    }
    append_expl_piece(g_pending, &g_pending_length, text);
  }
  // The empty text replaces the one shown, so the window holds the pending explanation alone. A
  // null before the first piece has nothing to update.
  if (show == 1 && (text || g_pending)) update_remark_window("", false, "add_expl_text");
}

void clear_expl_text() {
  g_pending_length = 0;
  if (!g_pending) return;
  g_pending[0] = '\0';
  // Runs even if the length was already zero, and through update_remark_window it can create the
  // window when none exists and the state is not 1.
  update_remark_window("", false, "add_expl_text");
}
