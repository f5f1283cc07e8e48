// The play window's card selection and trick review: its message handlers
// hand the clicks, drags and keys to card_selection and the review steps to
// trick_review; play_window_port answers what those ask of the windows.
// The engine's language header comes before <windows.h>, whose LANG_*
// macros would otherwise rename its constants.
#include "core/language.h"

#include "shell/play_window.h"

#include <windows.h>

#include "core/commands.h"
#include "core/monitor.h"
#include "dialogs/dialog_services.h"
#include "shell/control_line.h"
#include "shell/mdi_client.h"
#include "shell/shell_messages.h"
#include "shell/table_window.h"

// ---- the handlers ------------------------------------------------------------

void TPlayWindow::EvCardSelected(int card, int seat) {
  monitor_print(CH_DEBUG, "- EvCardSelected card %d seat %d\n", card, seat);
  // port_ answers questions about the windows, while selection_ keeps the state between messages.
  // Clicks, repeats and keys all pass the same pair and so work on one selection.
  card_selected(port_, selection_, card, seat);
}

// The casts to short keep the sign: a low half of 0xFFFB becomes -5 instead of 65531, so the hit
// test sees a point outside the hand.
void TPlayWindow::EvHandClick(int seat, LPARAM point) {
  // The point's halves are signed: a hand may report a point left of or
  // above its own corner.
  const int x = static_cast<short>(LOWORD(point)), y = static_cast<short>(HIWORD(point));
  monitor_print(CH_DEBUG, "- EvHandClick 0x%x %d %d\n", static_cast<unsigned>(seat), x, y);
  hand_click(port_, selection_, seat, x, y);
}

void TPlayWindow::EvRepeatSelect(int seat) {
  monitor_print(CH_DEBUG, "- EvRepeatSelect seat %d\n", seat);
  repeat_select(port_, selection_, seat);
}

// The repeat count and the flags are dropped, so the selection is not told whether a key press is
// an automatic repeat.
bool TPlayWindow::typed_card_entry(UINT key, UINT, UINT) { return typed_card_key(port_, selection_, key); }

bool TPlayWindow::EvKeyUp(UINT key) { return typed_key_up(port_, selection_, key); }

// Goes without selection_, unlike the handlers above, so a card played this way does not pass
// through their half-finished selection state.
void TPlayWindow::CardClick(int seat, int card) { card_click(port_, seat, card); }

// The port's review methods use the table without a test, so the table has to be checked here,
// before the review starts to call them. Without a table the step is ignored.
void TPlayWindow::ReviewBack() {
  if (table_) review_step_back(port_);
}

void TPlayWindow::ShowReviewTrick(int trick, bool animate) {
  if (table_) show_review_trick(port_, trick, animate);
}

// Passes no port and so needs no table check.
void TPlayWindow::ShowReviewHands(int trick) { refresh_review_suits(trick); }

void TPlayWindow::EndReview() {
  if (table_) review_finish(port_);
}

// ---- the port ------------------------------------------------------------------

int play_window_port::hand_count_suit(int seat, int suit) {
  // hand() is null for a number that is no seat and for a seat whose hand is not made yet; both
  // count as holding no cards.
  TPlayer* hand = window_->hand(seat);
  return hand ? hand->CountSuit(suit) : 0;
}

bool play_window_port::hand_holds_card(int seat, int card) {
  TPlayer* hand = window_->hand(seat);
  return hand && hand->HoldsCard(card);
}

void play_window_port::hand_mark_card(int seat, int card, bool marked) {
  if (TPlayer* hand = window_->hand(seat)) hand->SetCardSelected(card, marked ? 1 : 0);
}

// The point is relative to the hand's own corner, as EvHandClick unpacked it. A missing hand is
// never hit.
bool play_window_port::hand_hit_test(int seat, int x, int y) {
  TPlayer* hand = window_->hand(seat);
  return hand && hand->HitTest(x, y, false);
}

// Tests for the table itself, unlike the review methods further down, so it may be called before
// the table exists.
void play_window_port::clear_table_trick() {
  if (TTable* t = window_->table_window()) t->ClearTrick();
}

void play_window_port::post_next_card() {
  // Posted, not sent: the handler now running finishes before the main client plays the next card.
  // The zero high word gives the command the form of a menu choice.
  if (mdi_client && mdi_client->GetHandle())
    PostMessageA(mdi_client->GetHandle(), WM_COMMAND, MAKEWPARAM(CM_PLAYCARD, 0), 0);
}

// Without a main client nothing can be running, so the answer is false.
bool play_window_port::auto_play_running() { return mdi_client && mdi_client->auto_play; }

void play_window_port::stop_auto_play() {
  if (mdi_client) mdi_client->StopAutoPlay(1);
}

void play_window_port::follow_play(int seat) {
  if (mdi_client) mdi_client->DoFollowPlay(seat, true);
}

// The time must not be negative, since the cast to unsigned would turn it into a very long one.
void play_window_port::start_step_timer(int ms) {
  if (mdi_client) mdi_client->SetTimer(STEP_TIMER, static_cast<UINT>(ms));
}

void play_window_port::post_card_selected(int card, int seat) {
  // The card travels in wParam and the seat in lParam, and the receiver has to unpack them that
  // way round. Posting lets the current click or key finish first; without a window the selection
  // is dropped.
  if (HWND h = window_->GetHandle()) PostMessageA(h, PWM_CARDSELECTED, static_cast<WPARAM>(card), seat);
}

void play_window_port::make_control_line(const char* tag, int flag) { make_play_control_line(tag, flag); }

// Same work as make_control_line with flag 0, for callers that know only the control-line
// interface.
void play_window_port::MakeControlLine(const char* caller) { make_play_control_line(caller, 0); }

void play_window_port::focus_next_button() {
  // The line is looked up on each call instead of being kept, so a line that was rebuilt or
  // removed leaves no stale pointer here.
  if (TPCLine* line = get_play_control_line()) line->FocusNext();
}

void play_window_port::focus_previous_button() {
  if (TPCLine* line = get_play_control_line()) line->FocusPrevious();
}

void play_window_port::press_focused_button(bool down) {
  if (TPCLine* line = get_play_control_line()) line->PressFocused(down);
}

bool play_window_port::press_hot_key(char letter) {
  TPCLine* line = get_play_control_line();
  // PressHotKey reports by 0, which becomes true here; another value, or no control line at all,
  // gives false.
  return line && line->PressHotKey(letter) == 0;
}

bool play_window_port::play_warning(int seat, int card) { return show_play_warning(window_, seat, card); }

void play_window_port::follow_suit_message() { show_follow_suit_message(window_); }

// This value asks Windows for the simple beep instead of one of the system sounds.
void play_window_port::beep() { MessageBeep(0xFFFFFFFF); }

// A reference cannot stand for a missing table, so the table must exist before this or the table
// methods below are called.
play_table_api& play_window_port::review_table() { return *window_->table_window(); }

void play_window_port::table_refresh() { window_->table_window()->Refresh(); }

void play_window_port::table_refresh_after_trick() { window_->table_window()->RefreshAfterTrick(); }

void play_window_port::table_set_turn_marker(int seat) { window_->table_window()->SetTurnMarker(seat, false); }

void play_window_port::table_set_played_card(int seat, int card, bool winning) {
  window_->table_window()->SetPlayedCard(seat, card, winning ? 1 : 0);
}

void play_window_port::table_end_review_redraw() { window_->table_window()->RefreshAfterReview(); }

void play_window_port::count_tricks(int n) {
  // The box set is null until the play window has made it, and a count that comes earlier is
  // dropped.
  if (play_boxes_api* boxes = window_->boxes()) boxes->CountTricks(n);
}

void play_window_port::update_score() {
  if (play_boxes_api* boxes = window_->boxes()) boxes->UpdateScore();
}
