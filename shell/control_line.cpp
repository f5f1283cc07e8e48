// TPCLine and TKbButton over the per-state plan of control_line_plan.h.
// Before the window headers: their language macros share names with the
// core's language constants.
#include "core/language.h"

#include "shell/control_line.h"

#include <algorithm>

#include "classlib/application.h"
#include "core/auction.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/stringstore.h"
#include "core/tricks.h"
#include "graphics/card_sets.h"
#include "graphics/graphics_services.h"
#include "graphics/palette.h"
#include "lessons/lesson_items.h"
#include "lessons/lesson_shell.h"
#include "shell/mdi_client.h"
#include "shell/play_access.h"
#include "shell/screen_metrics.h"
#include "shell/shell_settings.h"

namespace {

// Builds and runs the strip of buttons along the bottom of a window. MakeControlLine reads the
// game state, has plan_control_line choose the slots, fills them with AddButton and lets
// CreateButtons make the windows. Between rebuilds DeActivate and ReActivate hide and show
// buttons, each hidden slot keeping the tag of whoever hid it; busy_ holds back changes of the
// whole line until a running rebuild ends. A mouse click posts the slot's command, while the
// keyboard route through PressFocused or PressHotKey sends it to the main window. Painting adds
// the status text that the plan gives during automatic play.
constexpr UINT PWM_HANDCLICK = WM_USER + 17;
constexpr int BG_BOX = 3, BG_CONTROL = 4, FG_CONTROL = 11;
constexpr int POLISH = 5;

// Not an owner: set_play_control_line stores the pointer and the line's destructor takes it back,
// so users must expect null.
TPCLine* g_play_line = nullptr;

// Holds no data and asks the game afresh on each call, so a single shared object can serve any
// line that has no queries of its own.
class game_queries : public control_line_queries {
 public:
  int ui_language() const override { return get_ui_language(); }
  int gstat_detail() const override { return get_gstat_detail(); }
  // Without a main window client this answers false, as if automatic play were off.
  bool auto_play() const override { return mdi_client && mdi_client->auto_play; }
  bool can_skip_bidding() const override { return get_can_skip_bidding(); }
  int declarer() const override { return get_declarer(); }
  // The :: picks the free function of the same name; without it the member would call itself
  // without end. The same holds for the other members written this way.
  bool all_hands_complete() const override { return ::all_hands_complete(); }
  int trick_nr() const override { return get_trick_nr(); }
  int trick_pos() const override { return get_trick_pos(); }
  int eval_button() const override { return get_eval_button(); }
  int review_mode() const override {
    const play_table_api* table = get_table();
    return table ? table->review_mode : 0;
  }
  std::string text(int id) const override { return get_text(id); }
  int step_kind() const override { return get_step_kind(); }
  int next_step_kind() const override { return ::next_step_kind(); }
  bool is_bquiz_first_play_item() const override { return ::is_bquiz_first_play_item(); }
  bool have_any_play_items() const override { return ::have_any_play_items(); }
  int cards_item_hand_count() const override { return get_cards_item_hand_count(); }
  bool have_play_quiz(const char* tag) const override { return ::have_play_quiz(tag); }
  bool have_step_by_step_quizzes() const override { return ::have_step_by_step_quizzes(); }
  bool step_by_step_play() const override { return get_step_by_step_play(); }
  bool have_train_play_general_hint(bool* on) const override { return ::have_train_play_general_hint(false, on); }
  bool have_train_autoclaim() const override { return ::have_train_autoclaim(); }
};

HWND main_window_handle() {
  TApplication* app = TApplication::Current();
  TWindow* main = app ? app->GetMainWindow() : nullptr;
  return main ? main->GetHandle() : nullptr;
}

}  // namespace

const control_line_queries& game_control_line_queries() {
  static const game_queries q;
  return q;
}

// ---- TKbButton -------------------------------------------------------------------

TKbButton::TKbButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool default_button)
    : TWindow(parent, text) {
  // AddButton asks for the default frame for slot 0 alone, which agrees with focused_index_ being
  // 0 after a rebuild.
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (default_button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  Attr.Id = id;
  Attr.X = x, Attr.Y = y, Attr.W = w, Attr.H = h;
}

HWND TKbButton::PerformCreate() { return CreateOwnClass("BUTTON"); }

LRESULT TKbButton::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  // The parent handles the key completely before the button's own processing starts. Its answer is
  // dropped, so the button sees the key as well.
  if ((msg == WM_KEYDOWN || msg == WM_KEYUP) && parent_ && parent_->GetHandle())
    SendMessageA(parent_->GetHandle(), msg, wp, lp);
  return TWindow::WindowProc(msg, wp, lp);
}

// ---- TPCLine -----------------------------------------------------------------

const TResponseTable& TPCLine::Table() {
  // The command range reaches one id past the last slot's (800 to 808 are given out); CmButton
  // drops an id that has no slot.
  static const TResponseTable table{"TPCLine",
                                    &TWindow::Table(),
                                    {ev_message<&TPCLine::EvEraseBkgnd>(WM_ERASEBKGND),
                                     ev_message<&TPCLine::EvLButtonUp>(WM_LBUTTONUP),
                                     ev_command_range<&TPCLine::CmButton>(FIRST_CONTROL_ID, FIRST_CONTROL_ID + 9)}};
  return table;
}

TPCLine::TPCLine(TWindow* parent, int gap, int base_width, bool post_to_parent, int x_shift)
    : TWindow(parent), gap_(gap), base_width_(base_width), x_shift_(x_shift), post_to_parent_(post_to_parent) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_BORDER;
  // A parent that has no window yet is measured by its Attr size, with unset or negative sizes
  // taken as 0; once it has a handle the real client area replaces this.
  RECT client{0, 0, parent && parent->Attr.W > 0 ? parent->Attr.W : 0, parent && parent->Attr.H > 0 ? parent->Attr.H : 0};
  if (parent && parent->GetHandle()) GetClientRect(parent->GetHandle(), &client);
  Attr.X = 1;
  // For a client area of 640 x 400 and a line height of 30 the line gets y 370, width 638 and
  // height 29, which leaves one pixel free at the left, right and bottom.
  Attr.Y = client.bottom - g_layout.control_line_height;
  Attr.W = client.right - 2;
  Attr.H = g_layout.control_line_height - 1;
}

TPCLine::~TPCLine() {
  // The test matters when another line was registered before this one goes: the newer pointer must
  // survive.
  if (g_play_line == this) g_play_line = nullptr;
}

// The client width is smaller than Attr.W because of WS_BORDER, so a line that has its window
// measures the area its buttons really sit in.
int TPCLine::LineWidth() const {
  if (handle_) {
    RECT r;
    GetClientRect(handle_, &r);
    return r.right;
  }
  return Attr.W;
}

// Moves the line only. The x of each button was worked out in AddButton from the width at that
// time and changes with the next rebuild. Without a handle just the Attr fields are updated and r
// stays zero.
int TPCLine::PlaceAtBottom() {
  if (parent_ && parent_->GetHandle()) {
    RECT client;
    GetClientRect(parent_->GetHandle(), &client);
    Attr.X = 1;
    Attr.Y = client.bottom - g_layout.control_line_height;
    Attr.W = client.right - 2;
    Attr.H = g_layout.control_line_height - 1;
    if (handle_) SetWindowPos(handle_, nullptr, Attr.X, Attr.Y, Attr.W, Attr.H, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT r{};
  if (handle_) GetClientRect(handle_, &r);
  return r.bottom;
}

// Fills the next slot and builds the button object, but makes no window. That is left to
// CreateButtons, so a DeActivate in between decides whether the button first appears at all. A gap
// (command 0) uses up a slot, an id and a place like any button.
void TPCLine::AddButton(int command, const char* text, int width_extra, bool compact, int slot_extra) {
  const int index = last_index_ + 1;
  if (index >= CONTROL_SLOTS) {
    // Nine slots are all a line has; a tenth button is a caller's fault.
    monitor_print(CH_SYSERR, "control line full: button %d refused\n", command);
    return;
  }
  const int cw = g_screen.char_width;
  // text_x_ goes in as the limit so far and comes back moved past this button, so buttons must be
  // added from left to right.
  const control_button_place place = place_control_button(gap_, base_width_, cw, LineWidth(), index, command,
                                                          width_extra, compact, slot_extra, text_x_);
  text_x_ = place.text_x;
  control_slot& s = slots_[index];
  s.command = command;
  // Ids follow the index without holes, slot 3 having 803, because CmButton gets the slot back by
  // subtracting FIRST_CONTROL_ID.
  s.control_id = index == 0 ? FIRST_CONTROL_ID : slots_[index - 1].control_id + 1;
  s.hidden_by = 0;
  s.x = place.x + x_shift_;
  s.width = place.width;
  delete s.button;
  s.button = new TKbButton(this, s.control_id, text, s.x, g_layout.button_top, place.width, g_layout.button_height,
                           index == 0);
  last_index_ = index;
}

void TPCLine::CreateButtons() {
  for (int i = last_index_; i >= 0; --i) {
    control_slot& s = slots_[i];
    // A gap keeps its place but never gets a window.
    if (s.command == 0 || !s.button) continue;
    // Cleared before Create, so a button hidden during the rebuild doesn't flash up first.
    if (s.hidden_by != 0) s.button->Attr.Style &= ~WS_VISIBLE;
    // Without a window for the line there is no parent to create the buttons in; the slots stay
    // filled for a later call.
    if (!handle_) continue;
    s.button->Create();
    if (get_ui_language() == POLISH && s.button->GetHandle())
      SendMessageA(s.button->GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(GetFont(0)), TRUE);
  }
}

void TPCLine::ClearSlots() {
  for (int i = last_index_; i >= 0; --i) {
    delete slots_[i].button;
    slots_[i] = control_slot{};
  }
  last_index_ = -1;
}

// Rebuilds the line for the present game state unless one of the early returns applies. Their
// order counts: the busy_ test comes first, so a nested call doesn't use up suppress_next, which
// is spent by the next call that gets past it, forced or not.
void TPCLine::MakeControlLine(const char* tag, int force) {
  const int g = get_gstat();
  // State 2 is rebuilt on every call that isn't held back below, and it ends the protection of the
  // New deal button that SetKeepNextButton gave.
  if (g == 2) {
    keep_next_ = false;
    force = 1;
  }
  monitor_print(CH_DEBUG, "--> MakeControlLine (%s) gstat %d (last %d) force %d\n", tag ? tag : "", g, last_gstat_,
                force);
  if (busy_) {
    monitor_print(CH_DEBUG, "-- is called\n");
    return;
  }
  if (suppress_next) {
    suppress_next = false;
    monitor_print(CH_DEBUG, "-- suppress next\n");
    return;
  }
  // An unforced call in an unchanged state leaves the line alone, with its hidden buttons and
  // focus. State 8 is exempt: its plan also depends on the review mode, which can change while the
  // state stays 8.
  if (!force && g != 8 && g == last_gstat_) {
    monitor_print(CH_DEBUG, "-- same gstat\n");
    return;
  }
  last_gstat_ = g;
  // Set before the slots are cleared and the plan is asked for, since the queries run game and
  // lesson code that may call back into this line.
  busy_ = true;
  ClearSlots();
  text_x_ = 5 * g_screen.char_width;
  status_text_.clear();
  status_label_.clear();
  const control_line_plan plan = plan_control_line(g, queries_ ? *queries_ : game_control_line_queries());
  for (const control_slot_plan& s : plan.slots) {
    AddButton(s.command, s.text.c_str(), s.width_extra);
    // A call naming a command is carried out even while busy_ is set, so this hides the slot at
    // once, before its window exists.
    if (s.hidden) DeActivate(s.command, 1);
  }
  status_text_ = plan.status_text;
  status_label_ = plan.status_label;
  focused_index_ = 0;
  Invalidate(true);
  CreateButtons();
  // Must come before the delayed changes: with busy_ still set, DeActivate and ReActivate would
  // merely note them again.
  busy_ = false;
  if (pending_deactivate_) {
    pending_deactivate_ = false;
    DeActivate(0, pending_tag_);
  }
  if (pending_reactivate_) {
    pending_reactivate_ = false;
    ReActivate(0, pending_tag_);
  }
  pending_tag_ = 0;
  monitor_print(CH_DEBUG, "<-- MakeControlLine\n");
}

// Command 0 means the whole line. The newest tag replaces an older one: a slot hidden with 1 and
// then with 7 is shown again by ReActivate with tag 7 or 0, no longer with 1.
void TPCLine::DeActivate(int command, int tag) {
  monitor_print(CH_DEBUG, "- DeActivate %d from %d (keep next %d)\n", command, tag, keep_next_ ? 1 : 0);
  if (command == 0 && busy_) {
    DelayChange(true, tag);
    return;
  }
  for (int i = last_index_; i >= 0; --i) {
    control_slot& s = slots_[i];
    if (!s.button || (command != 0 && s.command != command)) continue;
    // While the flag is set the New deal button stays, even when its command is named directly.
    if (s.command == CM_NEWDEAL && keep_next_) continue;
    ShowSlot(s, false, tag);
  }
}

void TPCLine::ReActivate(int command, int tag) {
  monitor_print(CH_DEBUG, "- ReActivate %d, from %d\n", command, tag);
  // Showing the whole line is refused while a play quiz is active in state 8 or a new bidding quiz
  // waits in state 3. These tests precede busy_, so a refused request isn't stored either. Single
  // buttons can still be shown.
  if (command == 0) {
    const int g = get_gstat();
    if (have_active_pquiz() && g == 8) {
      monitor_print(CH_DEBUG, "-- have_now_play_quiz\n");
      return;
    }
    if (g == 3 && have_new_bquiz()) {
      monitor_print(CH_DEBUG, "-- have_now_new_bquiz\n");
      return;
    }
    if (busy_) {
      DelayChange(false, tag);
      return;
    }
  }
  for (int i = last_index_; i >= 0; --i) {
    control_slot& s = slots_[i];
    if (!s.button || (command != 0 && s.command != command)) continue;
    // Tag 0 shows a slot whoever hid it; any other tag shows just the slots hidden with that same
    // tag.
    if (tag != 0 && s.hidden_by != tag) continue;
    // When the whole line returns, the Solution button stays hidden until the quiz allows it; a
    // call naming CM_SOLUTION passes this test.
    if (command == 0 && s.command == CM_SOLUTION && !can_show_quiz_solution()) continue;
    ShowSlot(s, true, 0);
  }
}

// A change of the whole line asked while the line is being rebuilt: the
// rebuild carries out the last one asked at its end, with its own tag, so
// that whoever hid the line (the lesson, the explanation window) can show
// it again.
void TPCLine::DelayChange(bool deactivate, int tag) {
  pending_deactivate_ = deactivate;
  pending_reactivate_ = !deactivate;
  pending_tag_ = tag;
  monitor_print(CH_DEBUG, "-- delayed\n");
}

// The slot must have a button; both callers check that. The style is changed along with the window
// so that a button not yet created starts out in the right state.
void TPCLine::ShowSlot(control_slot& s, bool shown, int hidden_by) {
  s.hidden_by = hidden_by;
  if (shown) s.button->Attr.Style |= WS_VISIBLE;
  else s.button->Attr.Style &= ~WS_VISIBLE;
  if (s.button->GetHandle()) ShowWindow(s.button->GetHandle(), shown ? SW_SHOW : SW_HIDE);
}

// Sets the flag only: a New deal button that is already hidden stays hidden.
void TPCLine::SetKeepNextButton(bool on) {
  keep_next_ = on;
  monitor_print(CH_DEBUG, "- SetKeepNextButton %d\n", on ? 1 : 0);
}

// Place and width stay as AddButton set them, so a longer caption isn't given more room.
// PressHotKey reads the captions, so the hot key follows the new text.
void TPCLine::SetButtonText(int command, const char* text) {
  for (int i = 0; i <= last_index_; ++i)
    if (slots_[i].command == command && slots_[i].button) slots_[i].button->SetCaption(text);
}

// This focus is the line's own mark, shown by the default frame, and not the Windows input focus.
// The range checks cover an empty line, where last_index_ is -1.
void TPCLine::SetFocusSlot(int index) {
  auto style = [](control_slot& s, DWORD kind) {
    if (s.button && s.button->GetHandle()) SendMessageA(s.button->GetHandle(), BM_SETSTYLE, kind, TRUE);
  };
  if (focused_index_ >= 0 && focused_index_ <= last_index_) style(slots_[focused_index_], BS_PUSHBUTTON);
  focused_index_ = index;
  if (focused_index_ >= 0 && focused_index_ <= last_index_) style(slots_[focused_index_], BS_DEFPUSHBUTTON);
}

void TPCLine::FocusNext() {
  if (last_index_ < 0) return;
  SetFocusSlot(focused_index_ >= last_index_ ? 0 : focused_index_ + 1);
}

void TPCLine::FocusPrevious() {
  if (last_index_ < 0) return;
  SetFocusSlot(focused_index_ <= 0 ? last_index_ : focused_index_ - 1);
}

// SendMessageA returns after the command has been carried out, and by then the line may have been
// rebuilt. Callers therefore make this their last use of a slot.
void TPCLine::SendToMain(int command) {
  if (HWND main = main_window_handle()) SendMessageA(main, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

void TPCLine::PressFocused(bool down) {
  if (focused_index_ < 0 || focused_index_ > last_index_) return;
  control_slot& s = slots_[focused_index_];
  if (s.button && s.button->GetHandle()) {
    SendMessageA(s.button->GetHandle(), BM_SETSTATE, down, 0);
    SendMessageA(s.button->GetHandle(), BM_SETCHECK, down, 0);
  }
  // Key down just draws the button pressed; the command goes out on release.
  if (!down) SendToMain(s.command);
}

// Returns 0 when a button took the letter and 1 when none did, the reverse of a usual success
// flag.
int TPCLine::PressHotKey(char ch) {
  std::vector<std::string> captions;
  // Slots without a button add an empty caption, so that an index into captions is also a slot
  // index.
  for (int i = 0; i <= last_index_; ++i) captions.push_back(slots_[i].button ? slots_[i].button->GetCaption() : "");
  const int i = find_hot_key_slot(captions, ch);
  if (i < 0) return 1;
  SetFocusSlot(i);
  if (HWND b = slots_[i].button ? slots_[i].button->GetHandle() : nullptr) {
    SendMessageA(b, BM_SETSTATE, FALSE, 0);
    SendMessageA(b, BM_SETCHECK, FALSE, 0);
  }
  SendToMain(slots_[i].command);
  return 0;
}

bool TPCLine::EvEraseBkgnd(HDC dc) {
  RECT r;
  GetClientRect(handle_, &r);
  PaintPaletteBackground(dc, r, BG_CONTROL);
  return true;
}

// A click on the bare strip is passed on as a hand click with both parameters 0, so it names no
// hand.
LRESULT TPCLine::EvLButtonUp(WPARAM, LPARAM) {
  if (parent_ && parent_->GetHandle()) SendMessageA(parent_->GetHandle(), PWM_HANDCLICK, 0, 0);
  return 0;
}

void TPCLine::CmButton(UINT id) {
  const int index = static_cast<int>(id) - FIRST_CONTROL_ID;
  if (index < 0 || index > last_index_) return;
  // Takes the input focus off the clicked button, so the following keys go to the parent window.
  if (parent_ && parent_->GetHandle()) SetFocus(parent_->GetHandle());
  const WPARAM wp = MAKEWPARAM(slots_[index].command, 0);
  HWND target = post_to_parent_ && parent_ ? parent_->GetHandle() : main_window_handle();
  // Posted, not sent: the command may rebuild the line and delete the very button whose click is
  // still being handled.
  if (target) PostMessageA(target, WM_COMMAND, wp, 0);
}

void TPCLine::Paint(HDC dc, bool, const RECT&) {
  SetTextAlign(dc, TA_LEFT);
  SetBkMode(dc, TRANSPARENT);
  if (status_text_.empty()) return;
  SIZE size{};
  GetTextExtentPoint32A(dc, status_text_.c_str(), static_cast<int>(status_text_.size()), &size);
  // The text is centred in the space that the buttons at the left and the State help button at the
  // right leave free.
  const int x = status_text_x(LineWidth(), size.cx, base_width_, gap_, g_screen.char_width, text_x_);
  COLORREF c = 0;
  GetColorRef(&c, FG_CONTROL);
  SetTextColor(dc, c);
  TextOutA(dc, x, 3, status_text_.c_str(), static_cast<int>(status_text_.size()));
  SetTextColor(dc, RGB(0, 0, 0));
}

TPCLine* get_play_control_line() { return g_play_line; }
void set_play_control_line(TPCLine* line) { g_play_line = line; }

void make_play_control_line(const char* tag, int force) {
  if (g_play_line) g_play_line->MakeControlLine(tag, force);
  else monitor_print(CH_DEBUG, "--> MakeControlLine (%s): no play window\n", tag ? tag : "");
}

void paint_control_strip(HDC dc, HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  const int width = client.right, height = client.bottom;
  // A checkerboard: set bits take the text colour, clear bits the background.
  static const uint8_t kChecker[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  HBRUSH brush = MakePatternBrush(kChecker);
  COLORREF fore = 0, back = 0;
  GetColorRef(&fore, BG_CONTROL);
  GetColorRef(&back, BG_BOX);
  const COLORREF old_text = SetTextColor(dc, fore);
  const COLORREF old_back = SetBkColor(dc, back);
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  // Without a pattern brush the rectangle is filled with whatever brush the device context already
  // holds.
  HGDIOBJ old_brush = brush ? SelectObject(dc, brush) : nullptr;
  Rectangle(dc, 2, height - g_layout.control_line_height, width - 2, height - 1);
  // The pattern brush has to leave the device context before DeleteObject, which can't free a
  // selected brush. Pen and colours are put back for the caller.
  if (old_brush) SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  SetTextColor(dc, old_text);
  SetBkColor(dc, old_back);
  if (brush) DeleteObject(brush);
}
