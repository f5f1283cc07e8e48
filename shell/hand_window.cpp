// The hand windows: the cards of one seat, their updates, painting and the
// mouse. Where the suits stand and what a point hits is hand_layout's.
#include "shell/hand_window.h"
#include "shell/popup_menu_win.h"

#include "core/auction.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/timing.h"
#include "core/tricks.h"
#include "dialogs/dialog_services.h"
#include "graphics/card_drawing.h"
#include "graphics/palette.h"
#include "lessons/lesson_quiz_checks.h"
#include "shell/screen_metrics.h"
#include "shell/shell_services.h"

namespace {

RECT as_rect(const hand_rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// Each coordinate keeps its low 16 bits, so a negative one survives the packing: -5 travels as
// 0xFFFB and reads as -5 again once the receiver casts the word to short, as WindowProc does.
LPARAM point_param(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

void remove_mouse_messages(HWND hwnd) {
  MSG msg;
  while (PeekMessageA(&msg, hwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
}

}  // namespace

// The window rectangle is left to the derived constructors, because GetHandRect is theirs and
// cannot be reached from here. The position has to be stored first, since their rectangle is
// computed from it.
TPlayer::TPlayer(TWindow* parent, int seat, int position) : TWindow(parent), hand_seat_(seat) {
  hand_.position = position;
  Attr.Style = WS_CHILD | WS_VISIBLE;
}

// Built afresh on each call from the current globals, so a changed preference, metric or contract
// reaches the geometry without any notice. Slots already stored in hand_ keep their old places
// until ArrangeSuits runs again.
hand_env TPlayer::env() const {
  hand_env e;
  e.layout = g_layout;
  e.cards = hand_card_metrics;
  e.screen = g_screen;
  e.preference_flags = get_preference_flags();
  e.contract_strain = get_contract_strain();
  return e;
}

// View 0 is face up. View 2 is face up only while this seat is the demand-opened one, and any
// other nonzero view stays face down even then.
bool TPlayer::shown_face_down() const {
  const int view = get_hand_view(hand_seat_);
  return view != 0 && !(view == 2 && get_demand_open_seat() == hand_seat_);
}

bool TPlayer::draws_hidden_cards() const {
  return (get_preference_flags() & PREF_DISPLAY_INV_CARDS) && get_gstat() != GS_NOTHING;
}

// Keeps the creation attributes and the hand's own size in step: the background erase and the
// strip cleared by RedrawSuit work from hand_.width and hand_.height. It does not move a window
// that already exists.
void TPlayer::SetWindowRect(const hand_rect& r) {
  Attr.X = r.left, Attr.Y = r.top, Attr.W = r.right - r.left, Attr.H = r.bottom - r.top;
  hand_.width = Attr.W, hand_.height = Attr.H;
}

// Takes a whole suit of 13 entries; a shorter array would be read past its end. With redraw false
// the cards are stored and nothing is invalidated or marked.
void TPlayer::SetSuitCards(int suit, const hand_entry* entries, bool redraw) {
  if (suit < 0 || suit > 3 || !entries) return;
  suit_cards incoming;
  for (int i = 0; i < 13; ++i) incoming[i] = entries[i];
  // The comparison and the old count need the held cards, so both come before the assignment. The
  // counts cover the whole hand, because the face-down groups depend on the total and not on the
  // suit.
  const suit_change change = compare_suit(hand_.suits[suit], incoming);
  const int old_count = hand_.count_cards();
  hand_.suits[suit] = incoming;
  const int new_count = hand_.count_cards();
  if (!redraw) return;
  hand_.face_down = shown_face_down();
  if (hand_.face_down) {
    // A marked suit gets one full redraw of the group with its index, and the mark is used up.
    // Otherwise just the group whose size differs between the two counts is redrawn, and that
    // index is a group number, not a suit.
    if (facedown_marks_[suit]) {
      facedown_marks_[suit] = false;
      RedrawSuit(suit, -1, true);
      if (handle_) UpdateWindow(handle_);
    } else {
      const int group = changed_hidden_group(is_side(hand_.position), old_count, new_count);
      if (group >= 0 && handle_) {
        RedrawSuit(group, -1, true);
        UpdateWindow(handle_);
      }
    }
    // The face-up picture of this suit is now out of date, so the first face-up update after this
    // redraws it whole instead of from its first changed card.
    faceup_marks_[suit] = true;
    return;
  }
  int from = get_demand_open_seat() == hand_seat_ ? -1 : change.first;
  if (faceup_marks_[suit]) {
    faceup_marks_[suit] = false;
    from = -1;
  }
  RedrawSuit(suit, from, false);
  // A mark change before the redrawn part needs its own repaint: with from 5 and lone_mark 2, card
  // 2 is invalidated separately. When from is -1 the test fails, as the whole suit is already
  // covered.
  if (change.lone_mark != -1 && change.lone_mark < from) InvalidateCard(incoming[change.lone_mark].card_code);
}

// Any nonzero mark becomes MARK_SELECTED, and zero makes the card plain, even if it carried the
// won mark. A card not in the hand is ignored.
void TPlayer::SetCardSelected(int card, int mark) {
  const int suit = hand_.suit_of(card);
  if (suit < 0) return;
  hand_.suits[suit][hand_.card_index(card)].mark = mark ? MARK_SELECTED : 0;
  InvalidateCard(card);
}

// The printed steps are the same ones PaintPrintedSuits uses, so a page laid out from this measure
// matches what is drawn. The screen measure follows the current layout's steps and card set.
int TPlayer::GetWidestSuitExtent(bool printing) const {
  const bool side = is_side(hand_.position);
  if (printing)
    return widest_suit_extent(hand_, side ? print_metrics.half_width : print_metrics.third_width, fixed_card_metrics.width);
  return widest_suit_extent(hand_, side ? g_layout.ew_card_step : g_layout.ns_card_step, hand_card_metrics.width);
}

int TPlayer::GetRowExtent(bool printing) const {
  const bool side = is_side(hand_.position);
  if (printing)
    return row_extent(hand_, side ? print_metrics.half_width : print_metrics.third_width, fixed_card_metrics.width);
  return row_extent(hand_, side ? g_layout.ew_card_step : g_layout.ns_card_step, hand_card_metrics.width);
}

void TPlayer::Refresh() {
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

// Windows gathers the rectangles into one update region, so the single UpdateWindow at the end
// paints them together. Without update_now the painting waits for the message loop, which lets
// several calls merge.
void TPlayer::InvalidateRegion(const rect_region& region, bool erase, bool update_now) {
  if (!handle_) return;
  for (const hand_rect& r : region.rects()) {
    const RECT rc = as_rect(r);
    InvalidateRect(handle_, &rc, erase ? TRUE : FALSE);
  }
  if (update_now) UpdateWindow(handle_);
}

// Sent, not posted: the parent has finished handling the card before this returns, so callers must
// have their own state in order first.
void TPlayer::notify_card(int card) {
  if (parent_ && parent_->GetHandle())
    SendMessageA(parent_->GetHandle(), PWM_CARDSELECTED, static_cast<WPARAM>(card), hand_seat_);
}

void TPlayer::CardClick(int x, int y) {
  click_input in;
  in.gstat = get_gstat();
  in.review_clicks = review_clicks_;
  in.pquiz_start = get_pquiz_start_time();
  // The clock is read only while a quiz runs; otherwise both times stay 0, which
  // classify_card_click takes as no quiz.
  if (in.pquiz_start != 0) {
    in.now = get_elapsed_ms();
    monitor_print(CH_DEBUG, "- card click: pquiz_start_time %ld - now_time %ld\n", static_cast<long>(in.pquiz_start),
                  static_cast<long>(in.now));
  }
  in.current_player = get_current_player();
  in.hand_seat = hand_seat_;
  in.seat_kind = get_seat_kind(hand_seat_);
  switch (classify_card_click(in)) {
    case click_action::ignore:
      return;
    case click_action::hand_click:
      if (parent_ && parent_->GetHandle())
        SendMessageA(parent_->GetHandle(), PWM_HANDCLICK, hand_seat_ + HAND_CLICK_FLAG, point_param(x, y));
      return;
    case click_action::choose_card:
      // Arming and capture come before HitTest, which sends the card to the parent synchronously.
      // If that opens a modal box, the loss of capture clears drag_armed_ through WindowProc;
      // arming afterwards would leave a drag alive once the box had closed.
      drag_armed_ = true;
      press_point_ = POINT{x, y};
      SetCapture(handle_);
      HitTest(x, y, true);
      return;
  }
}

// Capture is released only if this window holds it, so another window's capture is left alone.
// ReleaseCapture brings a WM_CAPTURECHANGED back here, which merely clears the flag again.
void TPlayer::release_drag() {
  drag_armed_ = false;
  if (GetCapture() == handle_) ReleaseCapture();
}

LRESULT TPlayer::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  // The words are read as signed because a captured mouse can be left of or above the window: -5
  // would otherwise arrive as 65531 and spoil the drag distance.
  const int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
  switch (msg) {
    case WM_ERASEBKGND: {
      const RECT r{0, 0, hand_.width, hand_.height};
      PaintPaletteBackground(reinterpret_cast<HDC>(wp), r, 1);
      return 1;
    }
    case WM_LBUTTONDOWN:
      CardClick(x, y);
      return 0;
    case WM_LBUTTONUP:
      if (drag_armed_ || GetCapture() == handle_) release_drag();
      // Drops mouse input that queued up while the press was being handled, so stale clicks do not
      // choose further cards.
      remove_mouse_messages(handle_);
      return 0;
    case WM_LBUTTONDBLCLK:
      // A double click is two card choices.
      remove_mouse_messages(handle_);
      // The second press is replayed as an ordinary one. The queue has to be emptied before
      // posting, or the new pair would be removed with the rest.
      PostMessageA(handle_, WM_LBUTTONDOWN, wp, lp);
      PostMessageA(handle_, WM_LBUTTONUP, wp, lp);
      return 0;
    case WM_RBUTTONUP:
      if (get_gmode() != GM_TOURNAMENT && get_gstat() >= GS_PLAY) {
        track_seat_menu(handle_, x, y, hand_seat_);
        invalidate_play_window(false);
      }
      return 0;
    case WM_MOUSEMOVE:
      // The distance must exceed the limit: 20 pixels do nothing, 21 repeat the selection. The
      // flag is cleared before the send, so one press gives at most one repeat however far the
      // mouse goes on.
      if (drag_armed_ && drag_toward_table(hand_.position, press_point_.x, press_point_.y, x, y) > DRAG_REPEAT_PIXELS) {
        drag_armed_ = false;
        if (parent_ && parent_->GetHandle()) SendMessageA(parent_->GetHandle(), PWM_REPEATSELECT, 0, hand_seat_);
      }
      return 0;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
      // A modal box opened during a press takes the capture: a later move
      // must not play the card again.
      drag_armed_ = false;
      break;
    default:
      break;
  }
  return TWindow::WindowProc(msg, wp, lp);
}

void TPlayer::Paint(HDC dc, bool, const RECT&) {
  // The view can change without the cards changing, so it is read again before each paint; the
  // choice between face-up and face-down slots hangs on it.
  hand_.face_down = shown_face_down();
  PaintSuits(dc, POINT{0, 0});
  if (get_preference_flags() & PREF_VERIFIED_DISPLAY) Sleep(60);
}

// The printed page's own layout, whatever the seat's view and the screen's
// steps: the fixed set's cards a third of a card apart with a sixth between
// suits in one row at the top and bottom, a half apart in rows half a card
// high at the sides; each card covers the one before, each row the one above.
void TPlayer::PaintPrintedSuits(HDC dc, POINT origin) const {
  const hand_env e = env();
  const bool side = is_side(hand_.position);
  const int step = side ? print_metrics.half_width : print_metrics.third_width;
  int x = 0, y = 0;
  for (int p = 3; p >= 0; --p) {
    const int suit = display_suit(e, p);
    const int count = hand_.count_suit(suit);
    const int kind = side ? CARD_KIND_EW_HAND : CARD_KIND_NS_HAND;
    for (int i = 0; i < count; ++i) {
      const hand_entry& entry = hand_.suits[suit][i];
      SelectFixedCardColors(dc, make_shown_card(entry.card_code, entry.mark), origin.x + x + i * step, origin.y + y,
                            kind, i == count - 1);
    }
    // A row is used up even by a void suit, so at the sides each suit keeps its fixed place on the
    // page.
    if (side) y += print_metrics.half_height;
    else x += run_width(count, step, fixed_card_metrics.width) + print_metrics.sixth_width;
  }
}

// The index means a suit when the hand is face up and one of the four hidden groups when it is
// face down. A face-down hand draws no cards unless draws_hidden_cards allows it.
void TPlayer::PaintSuit(HDC dc, int index) {
  if (hand_.face_down) {
    if (draws_hidden_cards()) DrawSuit(dc, hand_.facedown_slots[index], index, true);
    return;
  }
  if (index != hand_.wrap_suit) {
    DrawSuit(dc, hand_.faceup_slots[index], index, false);
    return;
  }
  const suit_slot& own = hand_.faceup_slots[index];
  const suit_slot& over = hand_.overflow_slot;
  // The upper row is drawn first so that the lower one covers it where they overlap. The overflow
  // row may stand on either side of the suit's own row.
  const bool own_first = own.y <= over.y;
  DrawSuit(dc, own_first ? own : over, index, false);
  DrawSuit(dc, own_first ? over : own, index, false);
}

void TPlayer::DrawSuit(HDC dc, const suit_slot& slot, int index, bool face_down) {
  const hand_env e = env();
  const bool side = is_side(hand_.position);
  const int count =
      face_down ? hidden_group_size(side, hand_.count_cards(), index) : hand_.count_suit(index);
  const int step = side ? e.layout.ew_card_step : e.layout.ns_card_step;
  const int kind = side ? CARD_KIND_EW_HAND : CARD_KIND_NS_HAND;
  int x = slot.x, y = slot.y;
  // For a right-aligned slot x is the right edge, so the start moves left by the width of the full
  // run.
  if (slot.right_aligned) x -= run_width(count, step, e.cards.width);
  // A slot may hold part of a suit. With 9 cards, first 0 and last 6 draw cards 0 to 6 with card 6
  // whole, and a second slot with first 7 and last -1 draws 7 and 8, since -1 never equals i.
  for (int i = slot.first; i < count; ++i, x += step) {
    bool whole = i == slot.last || i == count - 1;
    // On an arc each card takes its height from its own x. Neighbours then differ in height and no
    // longer cover each other evenly, so every card is drawn whole.
    if (!side && e.layout.arc_hands) {
      y = arc_offset(e, hand_, x);
      whole = true;
    }
    const hand_entry& entry = hand_.suits[index][i];
    if (face_down) DrawHiddenCard(dc, x, y, kind, whole);
    else SelectCardColors(dc, make_shown_card(entry.card_code, entry.mark), x, y, kind, whole);
    if (i == slot.last) break;
  }
}

// ---- top and bottom ------------------------------------------------------------

TNSPlayer::TNSPlayer(TWindow* parent, int seat, int position) : TPlayer(parent, seat, position) {
  SetWindowRect(GetHandRect());
}

hand_rect TNSPlayer::GetHandRect() const { return ns_hand_rect(env(), hand_.position); }

// With redraw the window is repainted at once. Without it, all suits are marked, so the next
// face-up SetSuitCards that redraws repaints its suit whole; a partial redraw would leave cards
// standing at the old slots.
void TNSPlayer::ArrangeSuits(bool redraw) {
  ns_arrange_suits(env(), &hand_);
  if (redraw && handle_) {
    InvalidateRect(handle_, nullptr, TRUE);
    UpdateWindow(handle_);
  } else if (!redraw) {
    faceup_marks_.fill(true);
  }
}

// A hit is reported to the parent whatever notify says; notify governs only the message for a
// miss. That one is posted, so it is handled after the current click has finished.
bool TNSPlayer::HitTest(int x, int y, bool notify) {
  const int card = ns_hit_test(env(), hand_, x, y);
  if (card != NO_CARD) {
    notify_card(card);
    return true;
  }
  if (notify && parent_ && parent_->GetHandle()) PostMessageA(parent_->GetHandle(), PWM_HANDCLICK, 0, 0);
  return false;
}

void TNSPlayer::InvalidateCard(int card) {
  const int suit = hand_.suit_of(card);
  if (suit < 0) return;
  const hand_env e = env();
  const int i = hand_.card_index(card);
  // The region from this card on, less the region from the next card on, leaves just the part of
  // the card that shows. No erase is needed, as the card paints over its own old picture.
  rect_region region = ns_suit_region(e, hand_, suit, i, false);
  region.subtract(ns_suit_region(e, hand_, suit, i + 1, false));
  InvalidateRegion(region, false, true);
}

void TNSPlayer::RedrawSuit(int index, int from, bool face_down) {
  if (!handle_ || index < 0 || index > 3) return;
  const hand_env e = env();
  hand_rect band = ns_suit_band(hand_, index, face_down);
  if (from != -1) {
    // Cards before `from` stay untouched: with a step of 15 and from 3, the band starts 45 pixels
    // further right.
    band.left += e.layout.ns_card_step * from;
    InvalidateRegion(rect_region(band), true, true);
    return;
  }
  // A whole-suit redraw is not flushed here, so redraws of several suits can share one paint.
  // SetSuitCards calls UpdateWindow itself where it wants the result at once.
  InvalidateRegion(rect_region(band), true, false);
  // The leftmost suit also clears the strip left of it.
  const int leftmost = display_suit(e, 3);
  const int x = hand_.faceup_slots[index].x;
  if (!face_down && index == leftmost && x != 0) InvalidateRegion(rect_region(hand_rect{0, 0, x, hand_.height}), true, false);
}

void TNSPlayer::PaintSuits(HDC dc, POINT origin) {
  if (is_printing()) {
    PaintPrintedSuits(dc, origin);
    return;
  }
  // Moving the window origin by the negative offset shifts the drawing by +origin, and the call at
  // the end undoes it. The printed path returns before this because it adds the origin to each
  // card itself.
  OffsetWindowOrgEx(dc, -origin.x, -origin.y, nullptr);
  const bool verified = get_preference_flags() & PREF_VERIFIED_DISPLAY;
  for (int s = 3; s >= 0; --s) {
    PaintSuit(dc, s);
    if (verified) Sleep(20);
  }
  OffsetWindowOrgEx(dc, origin.x, origin.y, nullptr);
}

// The view is refreshed first, since hand_.face_down may date from an earlier paint. The point is
// written even when the card is not found, so callers must test the result; without a window it
// stays in client coordinates.
bool TNSPlayer::GetCardPos(int card, POINT* screen) {
  hand_.face_down = shown_face_down();
  int x = 0, y = 0;
  const bool found = ns_card_pos(env(), hand_, card, &x, &y);
  *screen = POINT{x, y};
  if (handle_) ClientToScreen(handle_, screen);
  return found;
}

// ---- the sides ---------------------------------------------------------------------

TEWPlayer::TEWPlayer(TWindow* parent, int seat, int position) : TPlayer(parent, seat, position) {
  SetWindowRect(GetHandRect());
  hand_.wrap_suit = NO_SUIT;
}

hand_rect TEWPlayer::GetHandRect() const { return ew_hand_rect(env(), hand_.position); }

// Unlike the top and bottom hands, a redraw here is left to the message loop and not forced at
// once. The marking without redraw serves the same purpose.
void TEWPlayer::ArrangeSuits(bool redraw) {
  ew_arrange_suits(env(), &hand_);
  if (redraw && handle_) InvalidateRect(handle_, nullptr, TRUE);
  else if (!redraw) faceup_marks_.fill(true);
}

bool TEWPlayer::HitTest(int x, int y, bool notify) {
  const int card = ew_hit_test(env(), hand_, x, y);
  if (card != NO_CARD) {
    notify_card(card);
    return true;
  }
  if (notify && parent_ && parent_->GetHandle()) PostMessageA(parent_->GetHandle(), PWM_HANDCLICK, 0, 0);
  return false;
}

void TEWPlayer::InvalidateCard(int card) {
  const int suit = hand_.suit_of(card);
  if (suit < 0) return;
  // Invalidates the suit from its first card instead of the single card, without erasing, and
  // paints at once.
  InvalidateRegion(ew_suit_region(env(), hand_, suit, 0, false, false), false, true);
}

void TEWPlayer::RedrawSuit(int index, int from, bool face_down) {
  if (index < 0 || index > 3) return;
  // A partial redraw is painted immediately, while a whole suit waits and can merge with others.
  // InvalidateRegion does nothing when there is no window yet.
  InvalidateRegion(ew_suit_region(env(), hand_, index, from, true, face_down), true, from != -1);
}

void TEWPlayer::PaintSuits(HDC dc, POINT origin) {
  if (is_printing()) {
    PaintPrintedSuits(dc, origin);
    return;
  }
  OffsetWindowOrgEx(dc, -origin.x, -origin.y, nullptr);
  const int row_step = g_layout.ew_suit_gap;
  for (int row = 0; row < 4; ++row) {
    for (int s = 3; s >= 0; --s) {
      const suit_slot& slot = hand_.face_down ? hand_.facedown_slots[s] : hand_.faceup_slots[s];
      // Rows are painted from top to bottom so that each covers the one above. A suit is found by
      // exact match: with a gap of 30 its y must be 0, 30, 60 or 90, and one suit is drawn per
      // row. Slots must therefore stand on these multiples; a wrapped suit draws both its rows
      // when its own row comes up.
      if (slot.y != row * row_step) continue;
      PaintSuit(dc, s);
      break;
    }
  }
  OffsetWindowOrgEx(dc, origin.x, origin.y, nullptr);
}

bool TEWPlayer::GetCardPos(int card, POINT* screen) {
  hand_.face_down = shown_face_down();
  int x = 0, y = 0;
  const bool found = ew_card_pos(env(), hand_, card, &x, &y);
  *screen = POINT{x, y};
  if (handle_) ClientToScreen(handle_, screen);
  return found;
}

// The position fixes the class for the window's lifetime: right and left get the stacked rows, top
// and bottom the single row. The object comes from new, and nothing here keeps a pointer to it.
TPlayer* make_hand_window(TWindow* parent, int seat, int position) {
  if (is_side(position)) return new TEWPlayer(parent, seat, position);
  return new TNSPlayer(parent, seat, position);
}
