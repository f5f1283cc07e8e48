// The play window's access functions and services: see play_access.h.
#include "shell/play_access.h"

#include "core/bridge.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/tricks.h"
#include "lessons/lesson_shell.h"

// Passes requests from the rest of the program to the play window through one shared pointer,
// which the exported functions test before they use it. The children, such as the table or the
// boxes, are fetched anew on each call and can be null on their own, so they get a second test.
// The state that outlasts a call, such as the solution marks, the wish for a card flight and the
// review's trick number, lives in the window objects. The services work on it in sequence: a card
// is marked and later cleared, a review is started and then stepped.
play_window_api* play_window = nullptr;

namespace {

constexpr int SEATS = 4;
// A value of get_seat_kind, not a seat number.
constexpr int COMPUTER_SEAT = 2;
// Tricks count from 0, so 12 is the thirteenth.
constexpr int LAST_TRICK = 12;

play_boxes_api* boxes() { return play_window ? play_window->boxes() : nullptr; }

// Uses play_window without a test, so callers must have made sure that it is set. Seats without a
// hand window are skipped.
void arrange_all(bool repaint) {
  for (int seat = 0; seat < SEATS; ++seat)
    if (play_hand_api* hand = play_window->player(seat)) hand->ArrangeSuits(repaint);
}

// The centre text shows the result only at the end of a deal.
void update_centre_text_after_play() {
  const int g = get_gstat();
  if (g != 7 && g != 8) return;
  if (play_table_api* t = play_window->table()) t->UpdateCentreText();
}

}  // namespace

play_window_api* get_play_window_api() { return play_window; }
void* get_play_window_handle() { return play_window ? play_window->window_handle() : nullptr; }
play_table_api* get_table() { return play_window ? play_window->table() : nullptr; }
play_control_line_api* get_control_line() { return play_window ? play_window->control_line() : nullptr; }

play_hand_api* get_player_window(int seat) {
  if (!play_window || seat < 0 || seat >= SEATS) return nullptr;
  return play_window->player(seat);
}

void invalidate_play_window(bool erase) {
  if (play_window) play_window->Invalidate(erase);
}

int init_player_positions() { return play_window ? play_window->InitPlayerPos() : 0; }

void relayout_hands(int force) {
  if (play_window) play_window->RelayoutHands(force);
}

void update_ns_layout() {
  if (play_window) play_window->UpdateNSLayout();
}

int redraw_seat_tab(int seat) {
  // A number outside 0 to 3 comes straight back and never reaches the window: 4 returns 4.
  if (!play_window || seat < 0 || seat >= SEATS) return seat;
  return play_window->RedrawSeatTab(seat);
}

void redraw_all_hands() {
  if (play_window) arrange_all(true);
}

void clear_play_window_info() {
  if (!play_window) return;
  clear_result_and_centre();
  redraw_contract_box_if_dirty();
  arrange_all(false);
}

void clear_result_and_centre() {
  if (!play_window) return;
  if (play_boxes_api* b = boxes()) b->ResultClear();
  if (play_table_api* t = play_window->table()) t->ClearCentreText();
}

play_boxes_api* set_dealer_box_levels(int bidding_level, int play_level) {
  play_boxes_api* b = boxes();
  if (b) b->SetDifficulty(bidding_level, play_level);
  return b;
}

play_boxes_api* set_dealer_box_text(const char* text) {
  play_boxes_api* b = boxes();
  // A null text becomes an empty string, so SetNote never receives a null pointer.
  if (b) b->SetNote(text ? text : "");
  return b;
}

void redraw_contract_box() {
  if (play_boxes_api* b = boxes()) b->UpdateContents(BOX_CONTRACT);
}

play_boxes_api* redraw_contract_box_if_dirty() {
  play_boxes_api* b = boxes();
  // The flag falls before the redraw, so a second call does nothing until the flag is raised
  // again.
  if (b && b->contract_shown) {
    b->contract_shown = false;
    b->UpdateContents(BOX_CONTRACT);
  }
  return b;
}

play_boxes_api* update_result_box(int trick_limit) {
  play_boxes_api* b = boxes();
  if (b) b->CountTricks(trick_limit);
  return b;
}

play_boxes_api* show_result_box_score(int a, int b_value, int c) {
  play_boxes_api* b = boxes();
  if (b) b->ShowTrickCount(a, b_value, c);
  return b;
}

void update_result_text() {
  if (!play_window) return;
  if (play_boxes_api* b = boxes()) b->UpdateScore();
  update_centre_text_after_play();
}

void redraw_info_boxes() {
  if (!play_window) return;
  play_boxes_api* b = boxes();
  if (b) {
    b->UpdateContents(BOX_GAME);
    b->UpdateContents(BOX_DEALER);
  }
  // The seat tabs are redrawn even when the boxes do not exist, which is why the null test is
  // split around this call.
  play_window->RedrawSeatTabs();
  if (b) b->UpdateScore();
  update_centre_text_after_play();
}

void redraw_dealer_box() {
  if (play_boxes_api* b = boxes()) b->UpdateContents(BOX_DEALER);
}

void animate_played_card(int seat, int card) {
  if (!play_window) return;
  play_table_api* t = play_window->table();
  // A flight needs the request, the user's preference and a table that can name the target;
  // without any one of them the card simply does not fly.
  if (play_window->animation_request && (get_preference_flags() & PREF_MOVED_CARDS) && t)
    play_window->AnimateCardMove(play_window->animation_start, t->GetPlayedCardScreenPos(seat), card);
  // A stale start point would send a later card from the wrong place.
  play_window->animation_request = false;
}

void clear_trick_and_continue() {
  if (!play_window) return;
  // Read before the game state changes and the trick is cleared, so the prompt below goes to the
  // player who was current on entry.
  const int s = get_current_player();
  if (!have_play_quiz("AP")) set_gstat(6);
  if (play_table_api* t = play_window->table()) t->ClearTrick();
  if (s >= 0 && s < SEATS && get_seat_kind(s) != COMPUTER_SEAT) show_player_to_play(s);
}

void show_solution_card(int seat, int card) {
  if (!play_window) return;
  // The range test stands first, so the lookups are not made for a number outside 0 to 51.
  const bool held = card >= 0 && card <= 51 && card_owner(card) == seat && get_card_status(card) == 'H';
  const bool accepted = get_gstat() > 7 || get_gmode() == 1 || held;
  play_hand_api* hand = get_player_window(seat);
  if (!accepted || seat < 0 || seat >= SEATS) {
    play_window->solution_seat = play_window->solution_card = NO_MARK;
    return;
  }
  play_window->solution_seat = static_cast<uint8_t>(seat);
  play_window->solution_card = static_cast<uint8_t>(card);
  if (hand) hand->SetCardSelected(card, 1);
  // Back to the values a new window starts with, so a half typed card does not linger beside the
  // mark.
  play_window->typed_suit = NO_MARK;
  play_window->typed_rank_state = 15;
}

void clear_solution_card() {
  // The seat alone tells whether a mark exists; a second call therefore ends here.
  if (!play_window || play_window->solution_seat == NO_MARK) return;
  if (play_hand_api* hand = get_player_window(play_window->solution_seat))
    hand->SetCardSelected(play_window->solution_card, 0);
  play_window->solution_seat = play_window->solution_card = NO_MARK;
}

void click_card_for_seat(int a, int b) {
  if (play_window) play_window->CardClick(a, b);
}

void review_start(int mode) {
  if (!play_window) return;
  play_table_api* t = play_window->table();
  if (t) t->review_mode = mode;
  if (play_control_line_api* line = play_window->control_line()) line->MakeControlLine("RVS");
  if (t) t->review_trick = 0;
  play_window->ReviewBack();
  // Raised after ReviewBack, so it ends up true whatever that call does to it.
  if (t) t->review_at_start = true;
}

void review_next() {
  if (!play_window) return;
  play_table_api* t = play_window->table();
  if (!t) return;
  // Falls even when the last trick is already showing and nothing else moves.
  t->review_at_start = false;
  // From trick 11 the step leads to 12, which is shown; from 12 there is no further step.
  if (t->review_trick >= LAST_TRICK) return;
  ++t->review_trick;
  play_window->ShowReviewTrick(t->review_trick, true);
  play_window->ShowReviewHands(t->review_trick);
}

void review_back() {
  if (play_window) play_window->ReviewBack();
}

void review_first() {
  if (!play_window) return;
  play_table_api* t = play_window->table();
  if (t) t->review_trick = 0;
  play_window->ReviewBack();
  if (t) t->review_at_start = true;
}

void review_end() {
  if (play_window) play_window->EndReview();
}
