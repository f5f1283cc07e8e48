// TProgHintWindow: opening it at start, choosing and showing a hint, its
// buttons and its check box.
// The language header comes before <windows.h>, whose language macros share
// its constants' names.
#include "core/language.h"

#include "shell/prog_hint_window.h"

#include <cstdio>
#include <cstring>

#include "classlib/mdi.h"
#include "core/config.h"
#include "core/help.h"
#include "core/helpers.h"
#include "core/monitor.h"
#include "core/startup.h"
#include "core/stringstore.h"
#include "graphics/graphics_services.h"
#include "shell/control_line.h"
#include "shell/mdi_client.h"
#include "shell/play_window.h"
#include "shell/screen_metrics.h"
#include "shell/text_window.h"

namespace {

constexpr int HINT_ICON = 5;

// The constructor sets g_window and load_program_hints sets g_frame; both set together mean that a
// hint window is already open.
TProgHintWindow* g_window = nullptr;
TMDIChild* g_frame = nullptr;
// Outlives the window, so that prog_hints_after_check can keep a hint number here from one click
// on the check box to the next.
int g_saved_number = -1;

// Read anew on each call, so a resize uses the current fonts, layout and system frame sizes.
prog_hint_metrics current_metrics() {
  prog_hint_metrics m;
  m.cw = g_screen.char_width;
  m.lh = g_screen.char_height;
  m.screen_mode = g_screen.screen_mode;
  m.indent = g_layout.box_text_indent;
  m.line_unit = g_layout.box_line_unit;
  m.button_height = g_layout.button_height;
  m.cx_frame = GetSystemMetrics(SM_CXFRAME);
  m.cy_frame = GetSystemMetrics(SM_CYFRAME);
  return m;
}

// The frame opens over the table centre, where it hides none of the hands
// that a new user's first lesson deals at once; without a play window the
// system places it.
void place_hint_frame(TMDIChild& frame, const TProgHintWindow& window) {
  TWindow* play = get_play_window();
  // Leaves the frame's X and Y untouched, which is how the system's own placing stays in force.
  if (!play || !play->GetHandle() || !mdi_client || !mdi_client->GetHandle()) return;
  RECT table{g_layout.table_rect[0], g_layout.table_rect[1], g_layout.table_rect[2], g_layout.table_rect[3]};
  // The RECT is passed as two points, its corners, to go from the play window's coordinates to
  // those of the main client.
  MapWindowPoints(play->GetHandle(), mdi_client->GetHandle(), reinterpret_cast<POINT*>(&table), 2);
  RECT outer{0, 0, window.Attr.W, window.Attr.H};
  // Attr holds the size of the inner window, and the frame comes on top. Left and top turn
  // negative, so the size is a difference: with borders of 4, a width of 300 becomes -4 to 304, or
  // 308.
  AdjustWindowRectEx(&outer, frame.Attr.Style, FALSE, frame.Attr.ExStyle);
  RECT client{};
  GetClientRect(mdi_client->GetHandle(), &client);
  const int table_in_client[4] = {table.left, table.top, table.right, table.bottom};
  const hint_rect place = prog_hint_frame_place(table_in_client, outer.right - outer.left, outer.bottom - outer.top,
                                                client.right, client.bottom);
  frame.Attr.X = place.x;
  frame.Attr.Y = place.y;
}

}  // namespace

// ---- the check box -------------------------------------------------------------

THintCheckBox::THintCheckBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h)
    : TWindow(parent, text) {
  // BS_AUTOCHECKBOX flips the mark by itself before the parent gets the command, so CmNoMoreHints
  // already reads the new state.
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  Attr.Id = id;
  Attr.X = x, Attr.Y = y, Attr.W = w, Attr.H = h;
}

HWND THintCheckBox::PerformCreate() { return CreateOwnClass("BUTTON"); }

bool THintCheckBox::IsChecked() const {
  // A box whose window is not made yet counts as unchecked.
  return handle_ && SendMessageA(handle_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// ---- the window ------------------------------------------------------------------

const TResponseTable& TProgHintWindow::Table() {
  // Built once, on the first call. The link to TWindow's table leaves messages not listed here to
  // the base class.
  static const TResponseTable table{"TProgHintWindow",
                                    &TWindow::Table(),
                                    {ev_command<&TProgHintWindow::CmNoMoreHints>(CM_HINT_NO_MORE),
                                     ev_command<&TProgHintWindow::CmNextHint>(CM_HINT_NEXT),
                                     ev_command<&TProgHintWindow::CmHelp>(CM_HINT_HELP),
                                     ev_command<&TProgHintWindow::CmClose>(CM_HINT_CLOSE),
                                     ev_message<&TProgHintWindow::EvSize>(WM_SIZE)}};
  return table;
}

TProgHintWindow::TProgHintWindow(TWindow* parent, const char* path) : TWindow(parent) {
  // A null path becomes an empty string. snprintf would cut a path that is too long, which is why
  // load_program_hints turns such a path away beforehand.
  std::snprintf(path_, sizeof path_, "%s", path ? path : "");
  const prog_hint_metrics m = current_metrics();
  const hint_rect size = prog_hint_window_size(m);
  Attr.W = size.w;
  Attr.H = size.h;
  text_window_ = new TMultiTextWindow(this, TW_PANEL, true, false, "");
  const hint_rect box = prog_hint_initial_check_box(m);
  // A first place only; EvSize works out the final one from the client area. The box sends the
  // same command id that the response table maps to CmNoMoreHints.
  check_ = new THintCheckBox(this, CM_HINT_NO_MORE, get_text(267), box.x, box.y, box.w, box.h);
  const int cw = g_screen.char_width;
  // Its buttons speak to this window directly, whichever window is active.
  line_ = new TPCLine(this, 23 - cw, 10 * cw + 30, true, 0);
  line_->AddButton(CM_HINT_CLOSE, strip_first_amp(get_text(47)), -1, true, -1);
  line_->AddButton(CM_HINT_NEXT, strip_first_amp(get_text(266)), 0, true, -2);
  line_->AddButton(CM_HINT_HELP, strip_first_amp(get_text(36)), -2, true, 1);
  g_window = this;
}

TProgHintWindow::~TProgHintWindow() {
  // The text window, the control line and the check box are child objects:
  // the window tree deletes them.
  if (g_window == this) {
    // Only the registered window clears these, and both at once: if one stayed set, it would point
    // to a window that is gone.
    g_window = nullptr;
    g_frame = nullptr;
  }
}

void TProgHintWindow::SetupWindow() {
  TWindow::SetupWindow();
  if (line_) line_->CreateButtons();
  RECT client{};
  GetClientRect(handle_, &client);
  // EvSize skips children that have no window, so a size message that came too early placed
  // nothing. This call lays them out with the real client size before the first hint is shown.
  EvSize(SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  ShowNextHint();
}

LRESULT TProgHintWindow::EvSize(WPARAM, LPARAM size) {
  const int cx = LOWORD(size), cy = HIWORD(size);
  // The control line goes first, because both places below depend on the value it returns.
  const int ch = line_ ? line_->PlaceAtBottom() : 0;
  const prog_hint_metrics m = current_metrics();
  if (text_window_ && text_window_->GetHandle()) {
    const hint_rect t = prog_hint_text_place(m, cx, cy, ch);
    SetWindowPos(text_window_->GetHandle(), nullptr, t.x, t.y, t.w, t.h, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (check_ && check_->GetHandle()) {
    const hint_rect b = prog_hint_check_box_place(m, cx, cy, ch);
    SetWindowPos(check_->GetHandle(), nullptr, b.x, b.y, b.w, b.h, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Zero tells Windows that the size message has been handled.
  return 0;
}

void TProgHintWindow::Paint(HDC dc, bool, const RECT&) {
  if (line_) paint_control_strip(dc, handle_);
}

// Opens the file anew for each hint and closes it before the text is used. If it cannot be opened,
// the old text and number stay as they are.
void TProgHintWindow::ShowNextHint() {
  const int n = get_prog_hint_nr();
  if (!text_window_) return;
  FILE* file = nullptr;
  if (!open_file(&file, path_, "rb", true)) return;
  const prog_hint hint = choose_prog_hint(file, n);
  std::fclose(file);
  // A file without a single hint header stores -1, and load_program_hints then opens no window at
  // the next start.
  set_prog_hint_nr(hint.any_header ? hint.number : -1);
  text_window_->SetText(hint.text.c_str(), false);
}

void TProgHintWindow::CmNoMoreHints() {
  // The saved number goes by address so that the function can fill it or read it back. A missing
  // check box counts as unchecked.
  set_prog_hint_nr(prog_hints_after_check(check_ && check_->IsChecked(), get_prog_hint_nr(), &g_saved_number));
}

void TProgHintWindow::CmNextHint() { ShowNextHint(); }

void TProgHintWindow::CmHelp() { show_help("prog-hint"); }

void TProgHintWindow::CmClose() {
  // The close is posted to the frame, so the button's handler returns before the frame and this
  // window are taken down. Without a frame the window destroys itself.
  if (g_window == this && g_frame && g_frame->GetHandle()) PostMessageA(g_frame->GetHandle(), WM_CLOSE, 0, 0);
  else Destroy();
}

// ---- opening -------------------------------------------------------------------

void load_program_hints() {
  // A number of -1 means hints are off, whether through the check box or for lack of a usable
  // file.
  if (get_prog_hint_nr() == -1) return;
  char folder[PATH_BUFFER];
  char path[PATH_BUFFER];
  // The hints lie below the program folder, whatever the help folder is.
  if (!format_path(folder, "%s/MANUAL", get_install_dir()) || !help_language_file(path, folder, "PROGHINT.HLZ"))
    return;
  if (!file_exists(path)) {
    monitor_print(CH_DEBUG, "- no file %s\n", path);
    // Stored so that later calls stop at the first test instead of looking for the file again.
    set_prog_hint_nr(-1);
    return;
  }
  // There is at most one hint window: a second call restores the open one and brings it to the
  // front, without going on to another hint.
  if (g_window && g_frame) {
    if (g_frame->GetHandle() && IsWindow(g_frame->GetHandle())) {
      ShowWindow(g_frame->GetHandle(), SW_RESTORE);
      BringWindowToTop(g_frame->GetHandle());
    }
    return;
  }
  // The window keeps a path of at most 159 characters: a longer one is not cut.
  if (std::strlen(path) >= static_cast<size_t>(PROG_HINT_PATH_SIZE) || !mdi_client) return;
  auto* window = new TProgHintWindow(nullptr, path);
  auto* frame = new TMDIChild(*mdi_client, get_text(265), window, true);
  // Style and place have to be settled before Create, which makes the window from Attr.
  frame->Attr.Style &= ~WS_MAXIMIZEBOX;
  place_hint_frame(*frame, *window);
  frame->SetIcon(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(HINT_ICON)));
  // Set before Create, so the frame is already known while the windows are being set up.
  g_frame = frame;
  if (!frame->Create()) {
    delete frame;
    // Both are cleared after a failure, or the next call would take the deleted frame for an open
    // one.
    g_window = nullptr;
    g_frame = nullptr;
  }
}

// Null while no hint window is open, so callers have to test the result.
TProgHintWindow* get_prog_hint_window() { return g_window; }
TMDIChild* get_prog_hint_frame() { return g_frame; }
