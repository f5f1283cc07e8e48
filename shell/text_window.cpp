// TMultiTextWindow and TChoiceButton: construction by kind, the text and its
// choice buttons, scrolling, painting through the renderer, printing, and
// the process-wide owner of the top-level text windows.
#include "shell/text_window.h"

#include <algorithm>
#include <cstring>

#include "classlib/application.h"
#include "core/monitor.h"
#include "core/stringstore.h"
#include "dialogs/dialog_services.h"
#include "dialogs/print_job.h"
#include "dialogs/print_page_win.h"
#include "dialogs/print_state.h"
#include "graphics/graphics_services.h"
#include "lessons/lesson_shell.h"
#include "shell/dialog_texts.h"
#include "shell/markup.h"
#include "shell/popup_menu.h"
#include "shell/record_window.h"
#include "shell/remark_window.h"
#include "shell/shell_services.h"

namespace {

// Shows marked-up text in scrolling windows, with choice buttons inside the text, and prints it.
// SetText is the centre: it replaces the text, remakes the buttons once a window handle exists and
// resets the scrolling. Painting and printing share DrawTextBody, which feeds the text piece by
// piece to the renderer; on screen the window is the renderer's target, so that buttons can be put
// at their codes. While CmChoice runs, a hold makes SetText park the old buttons instead of
// deleting them. The owner, the dialog-help flag and the window list are shared by the whole
// process.
TWindow* g_owner = nullptr;
// Set by set_help_owner and used up by the next window that create_text_window makes, except that
// a record window returns before the flag is cleared.
bool g_dialog_help = false;
// Holds plain pointers without owning them: the constructor adds a window and the destructor takes
// it out.
std::vector<TMultiTextWindow*> g_windows;

constexpr int PRINT_ITEM_COMMAND = -10;  // the popup's print item
constexpr int PRINT_TEXT_MARGIN = 20;     // the printed text window's left and right margin
// The right edge of a printed text's column in the page's logical units (the
// page is printed from the logical x -20 on). Paper scrolls no line into
// view, so every kind of window wraps its printed lines there.
constexpr int PRINTED_TEXT_RIGHT = PRINT_PAGE_WIDTH - 2 * PRINT_TEXT_MARGIN;
constexpr int BG_HELP = 12, BG_RECORD = 13, BG_REMARK = 14, BG_MONITOR = 19;
constexpr int BLUE = 24, HELP_RED = 22, HELP_GREEN = 21;

COLORREF colour(int index) {
  COLORREF c = 0;
  GetColorRef(&c, index);
  return c;
}

// A plain push button of the layer's window class.
class push_button : public TWindow {
 public:
  push_button(TWindow* parent, int id, const char* text, int x, int y, int w, int h) : TWindow(parent, text) {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    Attr.Id = id;
    Attr.X = x, Attr.Y = y, Attr.W = w, Attr.H = h;
  }

 protected:
  HWND PerformCreate() override { return CreateOwnClass("BUTTON"); }
};

// Width classes 0 to 2 give font kinds 9 to 11. Buttons, measuring and screen drawing all ask
// here, so their fonts agree.
int font_kind_for_screen() { return 9 + std::clamp(static_cast<int>(g_screen.width_class), 0, 2); }

}  // namespace

// ---- TChoiceButton ----------------------------------------------------------

TChoiceButton::TChoiceButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, int mode)
    : TOwnerDrawButton(parent, id, text, x, y, w, h), mode_(mode) {}

// A marked button gets a coloured frame 3 pixels thick; a plain one has no outline and gets a
// raised edge drawn line by line instead.
void TChoiceButton::Draw(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const RECT r = item.rcItem;
  const COLORREF c = colour(mode_ == 2 ? HELP_GREEN : (mode_ == 1 ? HELP_RED : BLUE));
  // The null pen is a stock object, so the end of the method deletes the pen only when the mode is
  // not 0.
  HPEN pen = mode_ ? CreatePen(PS_SOLID, 3, c) : static_cast<HPEN>(GetStockObject(NULL_PEN));
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, face);
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SetTextColor(dc, c);
  SetBkMode(dc, TRANSPARENT);
  SIZE size{};
  GetTextExtentPoint32A(dc, title_.c_str(), static_cast<int>(title_.size()), &size);
  // Centres the label but starts it at least 2 pixels in: a width of 100 with a label of 60 gives
  // 20, and a label too wide for the button begins at 2.
  const int x = std::max(2L, (r.right - r.left - size.cx) / 2);
  const int y = std::max(2L, (r.bottom - r.top - size.cy) / 2);
  ::TextOutA(dc, r.left + x, r.top + y, title_.c_str(), static_cast<int>(title_.size()));
  if (mode_ == 0) {
    auto line = [dc](COLORREF col, std::initializer_list<POINT> points) {
      HPEN p = CreatePen(PS_SOLID, 1, col);
      HGDIOBJ old = SelectObject(dc, p);
      auto it = points.begin();
      MoveToEx(dc, it->x, it->y, nullptr);
      for (++it; it != points.end(); ++it) LineTo(dc, it->x, it->y);
      // The old pen goes back first, because a GDI object must not be deleted while it is selected
      // into a device context.
      SelectObject(dc, old);
      DeleteObject(p);
    };
    line(GetSysColor(COLOR_3DLIGHT), {{r.left + 1, r.bottom - 1}, {r.left + 1, r.top + 1}, {r.right - 2, r.top + 1}});
    line(GetSysColor(COLOR_BTNSHADOW), {{r.right - 2, r.top + 1}, {r.right - 2, r.bottom - 2}, {r.left + 1, r.bottom - 2}});
    line(RGB(255, 255, 255), {{r.left, r.bottom}, {r.left, r.top}, {r.right - 1, r.top}});
    line(GetSysColor(COLOR_3DDKSHADOW), {{r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}});
  }
  // Both old objects return to the context before the pen and the brush are deleted.
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  if (mode_) DeleteObject(pen);
  DeleteObject(face);
}

// ---- TMultiTextWindow -------------------------------------------------------

const TResponseTable& TMultiTextWindow::Table() {
  // The choice range covers the ids 1201 to 1212, one for each button a text can have.
  static const TResponseTable table{"TMultiTextWindow",
                                    &TWindow::Table(),
                                    {ev_command<&TMultiTextWindow::CmPrint>(PRINT_BUTTON_ID),
                                     ev_command_range<&TMultiTextWindow::CmChoice>(
                                         FIRST_CHOICE_ID, FIRST_CHOICE_ID + MAX_CHOICE_BUTTONS - 1)}};
  return table;
}

TMultiTextWindow::TMultiTextWindow(TWindow* parent, int kind, bool print_button, bool centred, const char* text)
    : TWindow(parent), centred_(centred), kind_(kind) {
  const int bg = kind == TW_RECORD ? BG_RECORD : (kind == TW_MONITOR ? BG_MONITOR : (kind == TW_PANEL ? BG_REMARK : BG_HELP));
  background_ = colour(bg);
  // This corrects the shared metrics themselves, and must come before the pitch is taken from
  // them.
  correct_text_metrics(&g_screen);
  pitch_ = text_line_pitch(g_screen);
  if (kind == TW_PANEL) {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL;
  } else {
    Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL;
  }
  // The text is copied, so the caller's buffer need not outlive the call. No window exists yet, so
  // its choice buttons wait for SetupWindow.
  SetText(text, false);
  const text_window_size size = text_window_size_for(g_screen, kind, text);
  Attr.W = size.width;
  Attr.H = size.height;
  if (print_button) {
    print_size_ = print_button_size(g_screen);
    // The position 0, 0 is provisional: EvSize moves the button to the top right corner.
    print_button_ = new push_button(this, PRINT_BUTTON_ID, strip_first_amp(get_text(198)), 0, 0, print_size_.width,
                                    print_size_.height);
  }
  g_windows.push_back(this);
}

TMultiTextWindow::~TMultiTextWindow() {
  monitor_print(CH_DEBUG, "- dtor MultiTextWindow, this %p, which %d\n", static_cast<void*>(this), kind_);
  // Without this, relabel_text_windows would later call into a deleted window.
  g_windows.erase(std::remove(g_windows.begin(), g_windows.end(), this), g_windows.end());
  forget_text_window(this);
  if (!hold_buttons_) {
    DestroyButtons(buttons_);
    DestroyButtons(parked_);
  }
  // The print button and anything left are children: the base deletes them.
}

void TMultiTextWindow::RelabelPrintButton() {
  if (print_button_) print_button_->SetCaption(strip_first_amp(get_text(198)));
}

void TMultiTextWindow::DestroyButtons(std::vector<TChoiceButton*>& list) {
  for (TChoiceButton* b : list) delete b;
  list.clear();
}

void TMultiTextWindow::SetTitle(const char* title) {
  title_text_.clear();
  // Keeps at most 79 characters, and strnlen reads no further than that. The title also heads the
  // printed page.
  if (title) title_text_.assign(title, strnlen(title, 79));
}

void TMultiTextWindow::SetBackground(COLORREF colour) {
  background_ = colour;
  // The TRUE asks for an erase, and it is the erase that fills the window with the new colour.
  if (GetHandle()) InvalidateRect(GetHandle(), nullptr, TRUE);
}

// With keep set, only the pointer is stored, so the caller's text must stay alive and unchanged
// while the window shows it. Without it, the window owns a copy. A null text leaves the window
// empty.
void TMultiTextWindow::SetText(const char* text, bool keep) {
  monitor_print(CH_DEBUG, "--> mtext SetText (bc %d)\n", hold_buttons_ ? 1 : 0);
  // The old copy is cleared before the new text is read, so the argument must not point into
  // owned_text_. SetupWindow passes a temporary copy for this reason.
  owned_text_.clear();
  owns_text_ = false;
  text_ = nullptr;
  for (TChoiceButton* b : buttons_) {
    // During a click the old buttons are hidden and kept, up to 120 of them; beyond that number
    // all but the clicked one are deleted.
    if (hold_buttons_ && parked_.size() < static_cast<size_t>(MAX_PARKED_BUTTONS)) {
      if (b->GetHandle()) ShowWindow(b->GetHandle(), SW_HIDE);
      parked_.push_back(b);
    } else if (hold_buttons_ && b == clicked_) {
      // No room to park it, but its own click is still running: it stays
      // hidden until the next text without the hold.
      ShowWindow(b->GetHandle(), SW_HIDE);
      parked_.push_back(b);
    } else {
      delete b;
    }
  }
  buttons_.clear();
  // Parked buttons from earlier clicks end here, at the first new text that arrives without the
  // hold.
  if (!hold_buttons_) DestroyButtons(parked_);
  if (text) {
    if (keep) {
      text_ = text;
    } else {
      // A carriage return shows as a blank, except at the very end.
      owned_text_ = text;
      // Comparing i + 1 with the size, not i with the size less 1, also keeps an empty text from
      // wrapping below zero.
      for (size_t i = 0; i + 1 < owned_text_.size(); ++i)
        if (owned_text_[i] == '\r') owned_text_[i] = ' ';
      text_ = owned_text_.c_str();
      owns_text_ = true;
    }
  }
  if (text_ && handle_) {
    for (const int at : find_choice_codes(text_, MAX_CHOICE_BUTTONS)) AddChoiceButton(text_ + at);
  }
  if (has_scroller_) {
    RECT client{};
    GetClientRect(handle_, &client);
    const int range = scroll_range_after_text(GetTextTenths(), client.bottom, pitch_);
    // An answer of -1 means that the text fits, and the earlier range stays.
    if (range >= 0) SetVRange(range);
    ScrollTo(0);
  }
  // Needed even after ScrollTo(0), which repaints nothing when the view is already at the top.
  Invalidate(true);
  monitor_print(CH_DEBUG, "<-- mtext SetText\n");
}

void TMultiTextWindow::AddChoiceButton(const char* from_q) {
  const choice_code code = read_choice_code(from_q);
  const button_size size = choice_button_size(g_screen, static_cast<int>(code.label.size()));
  // The id follows the position in the list, so id 1201 + i belongs to buttons_[i]. CmChoice
  // relies on this.
  const int i = static_cast<int>(buttons_.size());
  auto* b = new TChoiceButton(this, FIRST_CHOICE_ID + i, code.label.c_str(), 10 * i, 10 * i, size.width, size.height,
                              code.mode);
  // A button that cannot be created never enters the list, so ids and positions stay in step.
  if (!b->Create()) {
    delete b;
    return;
  }
  SendMessageA(b->GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(GetFont(font_kind_for_screen())), TRUE);
  ShowWindow(b->GetHandle(), SW_SHOW);
  buttons_.push_back(b);
}

int TMultiTextWindow::PlaceChoiceButton(int i, int x, int y) {
  if (i < 0 || i >= static_cast<int>(buttons_.size())) return MISSING_BUTTON_WIDTH;
  TChoiceButton* b = buttons_[i];
  // The renderer draws in text coordinates; the view is scrolled.
  const int client_y = y - v_pos_ * pitch_;
  SetWindowPos(b->GetHandle(), nullptr, x, client_y, b->Attr.W, b->Attr.H, SWP_NOZORDER | SWP_NOACTIVATE);
  return b->Attr.W;
}

void TMultiTextWindow::SetupWindow() {
  TWindow::SetupWindow();
  // From here on SetText and EvSize may work on the scroll range; it must be set before the
  // SetText call below.
  has_scroller_ = true;
  SetVRange(0);
  // The slots 1 and 2 are the ones WM_DESTROY writes, so each kind of help window reopens at its
  // own last place.
  if (kind_ == TW_HELP) restore_window_pos(this, 1);
  if (kind_ == TW_DIALOG_HELP) restore_window_pos(this, 2);
  // Buttons can only be made now that the window exists.
  if (text_ && std::strstr(text_, "\\q")) SetText(owns_text_ ? std::string(owned_text_).c_str() : text_, !owns_text_);
}

void TMultiTextWindow::SetVRange(int range) {
  v_range_ = std::max(0, range);
  // A shorter range pulls the position back with it, so that the view never stands past the end.
  if (v_pos_ > v_range_) v_pos_ = v_range_;
  if (!handle_) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
  si.nMin = 0;
  si.nMax = v_range_;
  // A page of 1 lets the thumb reach the whole range, since Windows stops it at nMax less (nPage -
  // 1). With a range of 0 the bar disappears.
  si.nPage = v_range_ > 0 ? 1 : 0;
  si.nPos = v_pos_;
  SetScrollInfo(handle_, SB_VERT, &si, TRUE);
  ::SetScrollRange(handle_, SB_HORZ, 0, 0, TRUE);
}

void TMultiTextWindow::ScrollTo(int line) {
  const int pos = std::clamp(line, 0, v_range_);
  // An unchanged position costs no repaint, which matters while the thumb is dragged within one
  // line.
  if (pos == v_pos_) return;
  v_pos_ = pos;
  if (handle_) {
    SetScrollPos(handle_, SB_VERT, v_pos_, TRUE);
    Invalidate(true);
  }
}

// Positions are whole lines and a page is five of them. The sums may leave the range, because
// ScrollTo clamps them.
void TMultiTextWindow::EvVScroll(WPARAM wp) {
  int pos = v_pos_;
  switch (LOWORD(wp)) {
    case SB_LINEUP: --pos; break;
    case SB_LINEDOWN: ++pos; break;
    case SB_PAGEUP: pos -= 5; break;
    case SB_PAGEDOWN: pos += 5; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = HIWORD(wp); break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = v_range_; break;
    default: return;
  }
  ScrollTo(pos);
}

void TMultiTextWindow::EvSize(WPARAM type, LPARAM size) {
  const int w = LOWORD(size), h = HIWORD(size);
  // The restored type is required so that the zero height of a minimised window does not set the
  // range. A text of 300 tenths in 320 pixels at a pitch of 16 shows 200 and gives a range of 10.
  if (type == SIZE_RESTORED && has_scroller_) SetVRange(scroll_range_after_size(GetTextTenths(), h, pitch_));
  if (print_button_ && print_button_->GetHandle())
    SetWindowPos(print_button_->GetHandle(), nullptr, w - print_size_.width, 0, print_size_.width, print_size_.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TMultiTextWindow::EvRButtonUp(LPARAM point) {
  // One item, printing; its command value is the window's own.
  static const popup_item print_item[] = {{PRINT_ITEM_COMMAND, 198, -1}};
  popup_menu menu;
  build_popup_menu(&menu, print_item, 1);
  // The casts to short keep the sign of the coordinates, which LOWORD and HIWORD alone would lose.
  const int chosen = track_popup_menu(&menu, handle_, static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point)), 0);
  destroy_popup_menu(&menu);
  if (chosen == PRINT_ITEM_COMMAND) PrintText();
}

LRESULT TMultiTextWindow::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SIZE:
      EvSize(wp, lp);
      return 0;
    case WM_RBUTTONUP:
      EvRButtonUp(lp);
      return 0;
    case WM_VSCROLL:
      EvVScroll(wp);
      return 0;
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(handle_, &r);
      HBRUSH b = CreateSolidBrush(background_);
      ::FillRect(reinterpret_cast<HDC>(wp), &r, b);
      DeleteObject(b);
      // A result of 1 tells Windows that the background is already erased.
      return 1;
    }
    case WM_DESTROY:
      // The place is stored while the window still exists; the message then goes on to the base
      // class.
      if (kind_ == TW_HELP) remember_window_pos(this, 1);
      if (kind_ == TW_DIALOG_HELP) remember_window_pos(this, 2);
      break;
    default:
      break;
  }
  return TWindow::WindowProc(msg, wp, lp);
}

void TMultiTextWindow::Paint(HDC dc, bool, const RECT&) {
  if (!text_) return;
  POINT old{};
  SetViewportOrgEx(dc, 0, -v_pos_ * pitch_, &old);
  DrawTextBody(dc, false, SIZE{});
  SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

// Draws at once instead of waiting for WM_PAINT, so it fetches its own device context and must
// release it.
void TMultiTextWindow::PaintNow() {
  if (!handle_) return;
  HDC dc = GetDC(handle_);
  RECT r;
  GetClientRect(handle_, &r);
  if (r.bottom > 0) {
    HBRUSH b = CreateSolidBrush(colour(BG_REMARK));
    ::FillRect(dc, &r, b);
    DeleteObject(b);
  }
  if (text_) DrawTextBody(dc, false, SIZE{});
  ReleaseDC(handle_, dc);
}

// Each renderer call draws one piece and answers how many characters it took and, through tenths,
// how far to move down: 15 tenths at a pitch of 16 are 24 pixels.
void TMultiTextWindow::DrawTextBody(HDC dc, bool printing, SIZE) {
  const int font = printing ? 21 : font_kind_for_screen();
  // The matching RestoreDC undoes the font, the text colour and the background mode in one go.
  const int saved = SaveDC(dc);
  SelectTextFont(dc, font, true);
  SetTextColorForType(dc, 0, true);
  SetBkMode(dc, TRANSPARENT);
  int y = 0;
  int margin = 1;
  if (printing) {
    // Paper has no buttons to place, so the renderer gets no target window.
    set_rich_text_target(font, font, 0, nullptr);
    int tenths = 10;
    draw_rich_text(dc, 20, 2, title_text_.c_str(), true, &tenths);
    margin = 2;
  } else {
    set_rich_text_target(font, font, 0, nullptr);
    RECT r{};
    GetClientRect(handle_, &r);
    // Only a panel's margin depends on the text's height.
    margin = kind_ == TW_PANEL ? text_top_margin(kind_, centred_, TextTenthsIn(dc), r.bottom, pitch_) : 1;
    // The window becomes the target after the margin has been measured. The target is cleared
    // again at the end, so that later drawing does not move this window's buttons.
    set_rich_text_target(font, font, 0, this);
  }
  y = margin * pitch_;
  const bool markup = kind_ != TW_MONITOR;
  const int right = printing ? PRINTED_TEXT_RIGHT : TextRight();
  for (size_t offset = 0; text_ && text_[offset];) {
    int tenths = 10;
    const int n = draw_rich_text(dc, 5, y, text_ + offset, markup, &tenths, right);
    // An answer of 0 would leave the offset where it is and repeat the loop for ever.
    if (n <= 0) break;
    y += tenths * pitch_ / 10;
    offset += static_cast<size_t>(n);
    if (printing && printing_) {
      const int before = y;
      if (!printing_->new_page_if_full(&y)) break;
      // A y smaller than before shows that a new page has begun; its text starts one line down.
      if (y < before) y = pitch_;
    }
  }
  set_rich_text_target(font, font, 0, nullptr);
  RestoreDC(dc, saved);
}

int TMultiTextWindow::TextRight() const {
  // The trace and the record keep one row a line: they are read line by
  // line, and the trace grows with every line written.
  if (kind_ == TW_MONITOR || kind_ == TW_RECORD) return 0;
  // Without a handle the rectangle stays zero and the answer is 0, which means no wrapping. A
  // client width of 400 gives 396.
  RECT r{};
  if (handle_) GetClientRect(handle_, &r);
  // A window not laid out yet has no column to wrap in.
  return r.right > 10 ? r.right - 4 : 0;
}

// The plain height knows nothing of wrapping, so the rows are counted with and without the right
// edge and the difference is added: 7 rows against 5 add 20 tenths. The caller must have selected
// the text font into dc.
int TMultiTextWindow::TextTenthsIn(HDC dc) const {
  const int tenths = measure_text_height(text_);
  const int right = TextRight();
  if (!text_ || right <= 0) return tenths;
  const bool markup = kind_ != TW_MONITOR;
  const int extra = count_rich_text_rows(dc, 5, text_, markup, right) - count_rich_text_rows(dc, 5, text_, markup, 0);
  return tenths + 10 * std::max(extra, 0);
}

// Selects the same font as the screen drawing, so that rows wrap here where they will wrap on
// screen. Without a window or a text it falls back to the unwrapped height.
int TMultiTextWindow::GetTextTenths() const {
  if (!handle_ || !text_) return measure_text_height(text_);
  HDC dc = GetDC(handle_);
  const int saved = SaveDC(dc);
  const int font = font_kind_for_screen();
  SelectTextFont(dc, font, true);
  set_rich_text_target(font, font, 0, nullptr);
  const int tenths = TextTenthsIn(dc);
  RestoreDC(dc, saved);
  ReleaseDC(handle_, dc);
  return tenths;
}

void TMultiTextWindow::PrintText() {
  run_printing(handle_, [this](print_job& job, HDC dc) {
    // Putting the logical point -20, -30 at the page's corner leaves a margin to the left and
    // above.
    SetWindowOrgEx(dc, -PRINT_TEXT_MARGIN, -30, nullptr);
    const print_size size = job.size();
    // DrawTextBody changes pages through this pointer. It is cleared straight after, because the
    // job belongs to the printing call.
    printing_ = &job;
    DrawTextBody(dc, true, SIZE{size.width, size.height});
    printing_ = nullptr;
  });
}

void TMultiTextWindow::CmPrint() { PrintText(); }

void TMultiTextWindow::CmChoice(UINT id) {
  // Buttons count from 1: id 1203 gives 3 and so buttons_[2].
  const int k = static_cast<int>(id) - FIRST_CHOICE_ID + 1;
  if (k <= 6) monitor_print(CH_DEBUG, "- mtext button %02d\n", k);
  if (k < 1 || k > static_cast<int>(buttons_.size())) return;
  hold_buttons_ = true;
  clicked_ = buttons_[k - 1];
  // The label is cut to 63 characters here, although a button may carry up to 127.
  char label[64];
  GetWindowTextA(clicked_->GetHandle(), label, sizeof label);
  // The check may give this window a new text: the clicked button is parked,
  // not deleted, while its own click runs.
  if (check_train_choice(label) == 0) control_remark(880, true, false);
  hold_buttons_ = false;
  clicked_ = nullptr;
}

// ---- the free functions -------------------------------------------------------

TMultiTextWindow* create_text_window(int kind, bool print_button, bool centred, const char* title, const char* text) {
  // Help asked for from a dialog becomes its own kind, with its own remembered place.
  if (kind == TW_HELP && g_dialog_help) kind = TW_DIALOG_HELP;
  auto* w = new TMultiTextWindow(nullptr, kind, print_button, centred, text);
  w->SetTitle(title);
  if (kind == TW_RECORD) {
    // Thirteen tricks and the auction outgrow its 14 lines: a scroll bar
    // beside the 31 characters, which keep their room.
    w->Attr.Style = WS_CHILD | WS_VISIBLE | WS_VSCROLL;
    w->Attr.W += GetSystemMetrics(SM_CXVSCROLL);
    // The record is returned as a child window not yet created; the caller still has to give it a
    // parent and call Create.
    return w;
  }
  w->Attr.Style &= ~WS_CHILD;
  w->Attr.Style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
  w->SetCaption(w->GetTitle().c_str());
  // The owner's children go with it, and a closed window is deleted after
  // its last message.
  if (g_owner) w->SetParent(g_owner);
  g_dialog_help = false;
  // This is a first place: for the two help kinds SetupWindow may replace it with the remembered
  // one during Create.
  const window_place p = text_window_place(g_screen, w->Attr.W);
  w->Attr.X = p.x;
  w->Attr.Y = p.y;
  if (!w->Create()) {
    // The destructor also takes the failed window out of the shared list.
    delete w;
    return nullptr;
  }
  if (g_owner) {
    HINSTANCE module = g_owner->GetModule() ? g_owner->GetModule() : GetModuleHandleA(nullptr);
    // Icons loaded this way are shared by the system, so nothing has to destroy them.
    HICON icon = LoadIconA(module, MAKEINTRESOURCEA(kind == TW_MONITOR ? 8 : 7));
    if (icon) SendMessageA(w->GetHandle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  }
  return w;
}

// The window itself is not kept, only whether there was one; null takes the request back.
void set_help_owner(void* window) { g_dialog_help = window != nullptr; }
void set_text_window_owner(TWindow* owner) { g_owner = owner; }
TWindow* get_text_window_owner() { return g_owner; }
// Corrects the shared metrics first, so the answer matches the pitch of the windows even before
// one has been made.
int get_text_line_height() {
  correct_text_metrics(&g_screen);
  return text_line_pitch(g_screen);
}
// Each print button fetches its text anew, so call this after the texts have changed.
void relabel_text_windows() {
  for (TMultiTextWindow* w : g_windows) w->RelabelPrintButton();
}

// This is the live list, not a copy: making or deleting a text window while walking through it
// breaks the iteration.
const std::vector<TMultiTextWindow*>& all_text_windows() { return g_windows; }
