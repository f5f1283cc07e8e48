// The play window: its hand windows around the table, its own size, the
// places of the seats, the switch of North and South for a human dummy and
// the vulnerability marks. The geometry is table_geometry's and
// hand_layout's; this file makes the windows follow it.
// The engine's language header comes before <windows.h>, whose LANG_*
// macros would otherwise rename its constants.
#include "core/language.h"

#include "shell/play_window.h"

#include <windows.h>

#include "core/auction.h"
#include "core/bridge.h"
#include "core/config.h"
#include "core/dealflow.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/window_sink.h"
#include "graphics/card_sets.h"
#include "graphics/graphics_services.h"
#include "graphics/palette.h"
#include "shell/control_line.h"
#include "shell/play_layout.h"
#include "shell/screen_metrics.h"
#include "shell/table_window.h"

namespace {

// Builds the play window with its table, boxes, control line and four hands, and keeps them in
// step with the shared g_layout. The window size is computed first, the layout from it, and the
// children are then placed by the result. A seat that changes its place gets a new hand window
// instead of a moved one, so a pointer to a hand must not be kept across such a change. Window
// messages lead to the card handlers, while the functions at the end let other code create the
// window, fill a suit or note where a card starts its flight.
inline constexpr int BG_PLAYW = 1, VULN_WHITE = 25, VULN_RED = 26, VULN_ARROW_RED = 27;

frame_metrics system_frame() {
  return frame_metrics{GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME), GetSystemMetrics(SM_CYCAPTION),
                       GetSystemMetrics(SM_CYBORDER)};
}

hand_rect table_of(const layout_metrics& l) {
  return hand_rect{l.table_rect[0], l.table_rect[1], l.table_rect[2], l.table_rect[3]};
}

}  // namespace

TPlayWindow::TPlayWindow(int) : TWindow(nullptr) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  // Set before the children are built, so code that runs during their construction can already
  // reach this window.
  play_window = this;
  LoadCardSets();
  // The order matters: the size calculation reads the card metrics and fills client_rect, the
  // layout needs client_rect, and the control line takes its button gap and width from the layout.
  ComputeWindowSize();
  compute_play_layout();
  table_ = new TTable(this);
  set_play_control_line(new TPCLine(this, g_layout.button_gap, g_layout.button_width, false, 0));
  box_set_ = std::make_unique<play_box_set>(this);
  for (int s = 0; s < 4; ++s) {
    // Each seat starts at the position of its own number. There is no window handle yet, so the
    // hands are only arranged here and not created.
    place_hand(s, s, false);
    hand_window_[s]->ArrangeSuits(false);
  }
  place_table_windows(false);
}

// With move_now false only the Attr fields are set, for a window yet to be created. With true an
// existing window moves as well, without a redraw, so the caller sees to the repaint.
void TPlayWindow::place_table_windows(bool move_now) {
  const auto place = [&](TWindow* w, const int32_t* r) {
    if (!w) return;
    w->Attr.X = r[0], w->Attr.Y = r[1], w->Attr.W = r[2] - r[0], w->Attr.H = r[3] - r[1];
    if (move_now && w->GetHandle())
      SetWindowPos(w->GetHandle(), nullptr, r[0], r[1], r[2] - r[0], r[3] - r[1],
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  };
  place(table_, g_layout.table_rect);
  if (box_set_) box_set_->place(move_now);
}

TPlayWindow::~TPlayWindow() {
  FreeCardSets();
  // Cleared only if it still points here, so a window that has since taken over keeps its place.
  if (play_window == this) play_window = nullptr;
  set_play_control_line(nullptr);
}

// Refuses every request to close; the window goes away by delete, as in create_play_window.
bool TPlayWindow::CanClose() { return false; }

void* TPlayWindow::window_handle() { return GetHandle(); }

play_table_api* TPlayWindow::table() { return table_; }

void TPlayWindow::Invalidate(bool erase) {
  if (GetHandle()) InvalidateRect(GetHandle(), nullptr, erase ? TRUE : FALSE);
}

void TPlayWindow::ComputeWindowSize() {
  compute_play_window_size(g_screen, hand_card_metrics, system_frame(),
                           (get_preference_flags() & PREF_DISPLAY_NS_HANDS_AS_ARC) != 0, &g_layout);
  // The window sits at the corner of its parent and takes the size of the computed client area.
  Attr.X = Attr.Y = 0;
  Attr.W = g_layout.client_rect[2];
  Attr.H = g_layout.client_rect[3];
}

void TPlayWindow::SetupWindow() {
  TWindow::SetupWindow();
  RECT r;
  GetWindowRect(handle_, &r);
  // The real screen rectangle, known only once the window exists, replaces the one in the layout.
  g_layout.window_rect[0] = r.left, g_layout.window_rect[1] = r.top;
  g_layout.window_rect[2] = r.right, g_layout.window_rect[3] = r.bottom;
  monitor_print(CH_DEBUG, "- KO (main): Playw W-corr %d %d %d %d\n", static_cast<int>(r.left), static_cast<int>(r.top),
                static_cast<int>(r.right), static_cast<int>(r.bottom));
  SetFocus(handle_);
}

void TPlayWindow::place_hand(int seat, int position, bool create) {
  // The box set lets go of the seat's inner box before the hand it was made for is deleted; the
  // new hand then gets a new one.
  if (box_set_) box_set_->forget_inner_box(seat);
  delete hand_window_[seat];
  hand_window_[seat] = make_hand_window(this, seat, position);
  // North's hand at the bottom, or South's at the top: the table is turned.
  if (box_set_) box_set_->make_inner_box(hand_window_[seat], seat, (seat == NORTH) == (position == 2));
  // Without create, the caller has to arrange the suits and create the window itself.
  if (!create) return;
  hand_window_[seat]->ArrangeSuits(false);
  if (handle_) hand_window_[seat]->Create();
}

int TPlayWindow::PositionOfSeat(int seat) const {
  // The list is indexed by seat and holds positions; a missing hand enters as -1, which is no
  // position.
  std::array<int, 4> positions{};
  for (int s = 0; s < 4; ++s) positions[s] = hand_window_[s] ? hand_window_[s]->position() : -1;
  return position_of_seat(positions, seat);
}

void TPlayWindow::init_players(bool swap) {
  const int sp = get_screen_south();
  monitor_print(CH_DEBUG, "- PW: init_players sp %d, ns %d\n", sp, swap && sp != NORTH ? 1 : 0);
  // Passes false for create, so the hands stay without suits and windows until the caller arranges
  // and creates them.
  for (int s = 0; s < 4; ++s) place_hand(s, ns_position(s, swap, sp), false);
}

int TPlayWindow::InitPlayerPos() {
  const int sp = get_screen_south();
  monitor_print(CH_DEBUG, "- InitPlayerPos sp %d\n", sp);
  // An earlier exchange of North and South is undone first, because the test further down reads
  // the positions of the hands.
  if (ns_switched_) {
    ns_switched_ = false;
    init_players(false);
    for (TPlayer* hand : hand_window_) {
      hand->ArrangeSuits(false);
      if (handle_) hand->Create();
    }
  }
  // South needs nothing unless an earlier deal turned the table.
  bool home = true;
  for (int s = 0; s < 4; ++s) home = home && hand_window_[s]->position() == seat_position(s, sp);
  // Hands already in place are kept only if South, or no valid seat, is at the bottom. Otherwise
  // all four are rebuilt, even when their positions already fit.
  if (home && (sp == SOUTH || !is_seat(sp))) {
    place_table_windows(true);
    return sp;
  }
  // Holds back drawing while the four hands are replaced. The call with null below must follow, or
  // the window would stay locked.
  if (handle_) LockWindowUpdate(handle_);
  for (int s : {SOUTH, WEST, NORTH, EAST}) place_hand(s, seat_position(s, sp), true);
  place_table_windows(true);
  if (handle_) LockWindowUpdate(nullptr);
  return sp;
}

void TPlayWindow::SwitchNSHands(bool force) {
  ns_switch_input in;
  in.gstat = get_gstat();
  for (int s = 0; s < 4; ++s) in.seat_kind[s] = get_seat_kind(s);
  in.declarer = get_declarer();
  in.screen_south = get_screen_south();
  in.declarer_kind_swapped = is_declarer_kind_swapped();
  in.switch_option = (get_preference_flags() & PREF_SWITCH_NS_HANDS) != 0;
  in.force = force;
  const std::optional<bool> swap = ns_switch_decision(in);
  // No value means that the hands stay as they are; a value tells whether North and South are
  // exchanged or at home.
  if (!swap) return;
  init_players(*swap);
  for (int s = 0; s < 4; ++s) {
    // The new hand is filled with redrawing deferred, as its window does not exist yet. The former
    // setting is put back for each seat, so a deferral begun by a caller stays in force.
    const bool deferred = get_defer_redraw();
    set_defer_redraw(true);
    show_hand(13, s, true);
    set_defer_redraw(deferred);
    TPlayer* hand = hand_window_[s];
    hand->ClearRedrawMark();
    hand->ArrangeSuits(false);
    if (handle_) hand->Create();
    RedrawSeatTab(s);
  }
  // Remembered so that InitPlayerPos knows whether there is an exchange to undo.
  ns_switched_ = *swap;
  place_table_windows(true);
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void TPlayWindow::RelayoutHands(int force) { SwitchNSHands(force != 0); }

void TPlayWindow::UpdateNSLayout() {
  TWindow* frame = GetParent();
  // Read before anything is resized, since the frame is to keep this corner.
  RECT frame_rect{};
  if (frame && frame->GetHandle()) GetWindowRect(frame->GetHandle(), &frame_rect);
  monitor_print(CH_DEBUG, "- UpdateNSLayout\n");
  ComputeWindowSize();
  compute_play_layout();
  // Without a window the new sizes in Attr and g_layout are all that is needed.
  if (!handle_) return;
  constexpr UINT quiet = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
  if (frame && frame->GetHandle()) {
    // The frame keeps its corner and shrinks to the new client, as at creation.
    HWND fh = frame->GetHandle();
    // GetWindowRect gives screen coordinates, but a child window is placed in those of its
    // parent's client area, hence the conversion.
    POINT corner{frame_rect.left, frame_rect.top};
    if (HWND client = ::GetParent(fh)) ScreenToClient(client, &corner);
    RECT outer{0, 0, Attr.W, Attr.H};
    // Turns the client size into the outer one. A client of 800 by 600 with borders of 4 and a
    // caption of 20 gives -4, -24, 804, 604, so the frame becomes 808 by 628.
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrA(fh, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(fh, GWL_EXSTYLE)));
    SetWindowPos(fh, nullptr, corner.x, corner.y, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SetWindowPos(handle_, nullptr, 0, 0, Attr.W, Attr.H, quiet);
  if (TPCLine* line = get_play_control_line()) line->PlaceAtBottom();
  place_table_windows(true);
  // The hands are used without a null test: the constructor makes all four, and place_hand puts a
  // new one in place of each it deletes.
  for (TPlayer* hand : hand_window_) {
    const hand_rect r = hand->GetHandRect();
    hand->SetWindowRect(r);
    if (hand->GetHandle())
      SetWindowPos(hand->GetHandle(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, quiet);
    // The suits follow the new width.
    hand->ArrangeSuits(false);
  }
  // The inner name boxes centre in the hands' new sizes.
  box_set_->place(true);
  // The moves inside the window were made without redrawing, so the repaint is asked for once, at
  // the end.
  InvalidateRect(handle_, nullptr, TRUE);
}

void TPlayWindow::ApplyTrumpFirstOrder() {
  const int strain = get_contract_strain();
  // A strain outside CLUBS to HEARTS leaves the order of the suits alone.
  if (!(get_preference_flags() & PREF_SUIT_SEQ_TRUMP_FIRST) || strain < CLUBS || strain > HEARTS) return;
  // Every hand present is arranged again, but only those whose view is 0 are asked to repaint.
  for (int s = 0; s < 4; ++s)
    if (hand_window_[s]) hand_window_[s]->ArrangeSuits(get_hand_view(s) == 0);
}

int TPlayWindow::RedrawSeatTab(int seat) {
  if (!is_seat(seat)) return seat;
  box_set_->redraw_names(seat);
  // Only the large layout has a mark for each seat; the small one draws its bars for all four
  // together in draw_marks.
  if (g_layout.large_screen) draw_seat_marker(seat);
  return seat;
}

void TPlayWindow::RedrawSeatTabs() {
  // The dealer box first: the dealer or the vulnerability beside the marks
  // may be new.
  redraw_dealer_box();
  if (box_set_) box_set_->redraw_changed();
  draw_marks();
}

void TPlayWindow::draw_marks() {
  if (g_layout.large_screen) {
    for (int s = 0; s < 4; ++s) draw_seat_marker(s);
  } else {
    draw_vulnerability_bars();
  }
}

// The passed device context goes unused: the marks fetch their own, which lets them be drawn
// outside a paint message too.
void TPlayWindow::Paint(HDC, bool, const RECT&) { draw_marks(); }

void TPlayWindow::draw_vulnerability_bars() {
  mark_input in;
  in.table = table_of(g_layout);
  in.screen_mode = g_screen.screen_mode, in.screen_cy = g_screen.screen_cy, in.char_height = g_screen.char_height;
  in.vulnerability = get_vulnerability();
  in.gstat = get_gstat();
  in.show_vuln = (get_preference_flags() & PREF_SHOW_VULN) != 0;
  in.north_position = PositionOfSeat(NORTH);
  // The result is stored before the handle is tested, so last_bars is up to date even without a
  // window. No value means there is nothing to draw.
  last_bars = vulnerability_bars_for(in);
  if (!last_bars || !handle_) return;
  HDC dc = GetDC(handle_);
  for (int i = 0; i < 4; ++i) {
    const hand_rect& b = last_bars->rects[i];
    PaintPaletteBackground(dc, RECT{b.left, b.top, b.right, b.bottom}, last_bars->red[i] ? VULN_RED : VULN_WHITE);
  }
  ReleaseDC(handle_, dc);
}

void TPlayWindow::draw_seat_marker(int seat) {
  if (!is_seat(seat)) {
    monitor_print(CH_SYSERR, "invalid player number %d\n", seat);
    return;
  }
  if (!handle_) return;
  const seat_arrow arrow =
      seat_arrow_at(table_of(g_layout), g_layout.name_extra_x, g_layout.name_extra_y, PositionOfSeat(seat));
  // The colour follows the seat's side, so partners get the same one.
  const int colour = side_vulnerable(get_vulnerability(), seat) ? VULN_ARROW_RED : VULN_WHITE;
  COLORREF fill = 0, background = 0;
  GetColorRef(&fill, colour);
  GetColorRef(&background, BG_PLAYW);
  HDC dc = GetDC(handle_);
  HBRUSH brush = CreateSolidBrush(fill);
  // The pen has the brush's colour, so the arrow shows no separate outline.
  HPEN pen = CreatePen(PS_SOLID, 1, fill);
  HGDIOBJ old_brush = SelectObject(dc, brush), old_pen = SelectObject(dc, pen);
  POINT points[4];
  // The remainder closes the triangle: the corners run 0, 1, 2, 0.
  for (int i = 0; i < 4; ++i) points[i] = POINT{arrow.corners[i % 3][0], arrow.corners[i % 3][1]};
  Polygon(dc, points, 4);
  // The old objects go back first, because a brush or pen must not be deleted while it is selected
  // into a device context.
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(brush);
  DeleteObject(pen);
  // Paints the three tips back in the window's background, which blunts them; it has to come after
  // the polygon.
  for (const auto& c : arrow.corners) SetPixel(dc, c[0], c[1], background);
  SetBkMode(dc, TRANSPARENT);
  const char letter = seat_letter(seat);
  TextOutA(dc, arrow.letter[0], arrow.letter[1], &letter, 1);
  ReleaseDC(handle_, dc);
  ++arrows_drawn;
}

LRESULT TPlayWindow::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(handle_, &r);
      PaintPaletteBackground(reinterpret_cast<HDC>(wp), r, BG_PLAYW);
      // A nonzero result tells Windows that the background has been erased.
      return 1;
    }
    case WM_LBUTTONUP:
      TWindow::WindowProc(msg, wp, lp);
      // A release over the window's own area is handed on as a hand click with both values 0,
      // after the base class has dealt with the button.
      SendMessageA(handle_, PWM_HANDCLICK, 0, 0);
      return 0;
    case WM_KEYDOWN:
      // The low word of lp is the repeat count, the high word the key flags. A key that the card
      // entry does not take goes on to the base class.
      if (typed_card_entry(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp))) return 0;
      break;
    case WM_KEYUP:
      if (EvKeyUp(static_cast<UINT>(wp))) return 0;
      break;
    case PWM_CARDSELECTED:
      EvCardSelected(static_cast<int>(wp), static_cast<int>(lp));
      return 0;
    case PWM_HANDCLICK:
      EvHandClick(static_cast<int>(wp), lp);
      return 0;
    case PWM_REPEATSELECT:
      EvRepeatSelect(static_cast<int>(lp));
      return 0;
    default:
      break;
  }
  return TWindow::WindowProc(msg, wp, lp);
}

void create_play_window(int view) {
  // The old window must go first: its destructor frees the card sets and resets the control line,
  // and would otherwise undo what the new constructor has just set up.
  delete get_play_window();
  // The pointer is not kept here because the constructor stores it in play_window.
  new TPlayWindow(view);
}

// Gives null when no window exists and also when play_window is some other implementation of the
// interface.
TPlayWindow* get_play_window() { return dynamic_cast<TPlayWindow*>(play_window); }

void play_window_set_suit_cards(int seat, int suit, const suit_entry* entries, bool redraw) {
  TPlayWindow* pw = get_play_window();
  TPlayer* hand = pw ? pw->hand(seat) : nullptr;
  if (!hand || !entries) return;
  hand_entry cards[13];
  for (int i = 0; i < 13; ++i) {
    // The first entry that is no card ends the list, and later ones are ignored. Without such an
    // entry all 13 are read, so the array must be that long.
    if (entries[i].card == NO_CARD || !is_card(entries[i].card)) break;
    cards[i] = hand_entry{static_cast<uint16_t>(entries[i].card), static_cast<uint16_t>(entries[i].state)};
  }
  hand->SetSuitCards(suit, cards, redraw);
}

void play_window_note_card_position(int seat, int card) {
  TPlayWindow* pw = get_play_window();
  TPlayer* hand = pw ? pw->hand(seat) : nullptr;
  if (!hand) return;
  POINT p{};
  if (!hand->GetCardPos(card, &p)) return;
  // The request is raised only when the hand knows the card's position; animate_played_card later
  // uses it up.
  pw->animation_request = true;
  pw->animation_start = screen_point{p.x, p.y};
}

void compute_play_layout() {
  const play_layout_env env{get_cards_pref(), GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYCAPTION),
                            GetSystemMetrics(SM_CYMENU)};
  play_layout_trace trace{};
  // Reads client_rect from g_layout, so ComputeWindowSize has to run before this.
  compute_play_layout_from(g_screen, hand_card_metrics, g_layout_start, env, &g_layout, &trace);
  // Printed through a format of its own, so a percent sign in a line is not taken as a directive.
  for (const char* line : trace.lines) monitor_print(CH_DEBUG, "%s", line);
}
