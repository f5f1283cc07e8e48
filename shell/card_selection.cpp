// Card selection and play: see card_selection.h.
#include "shell/card_selection.h"

#include "core/bridge.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"
#include "lessons/lesson_game_flow.h"
#include "lessons/lesson_items.h"
#include "lessons/lesson_quiz_checks.h"
#include "lessons/lesson_shell.h"
#include "lessons/lesson_step_run.h"

namespace {

constexpr int NONE = 255;
constexpr int NO_RANK = 15;
constexpr int STEP_TIMER_MS = 100;

bool is_computer(int seat) { return is_seat(seat) && get_seat_kind(seat) == SK_COMPUTER; }
bool is_letter(unsigned key) { return key >= 'A' && key <= 'Z'; }
bool is_letter_or_digit(unsigned key) { return is_letter(key) || (key >= '0' && key <= '9'); }

// The suit led in the open trick; none before its first card.
int lead_suit_now() {
  const int suit = get_lead_suit();
  return suit >= CLUBS && suit <= SPADES ? suit : NONE;
}

// No card of the play yet: the first trick is open (or about to be) and empty.
bool play_not_begun() { return get_trick_nr() <= 0 && lead_suit_now() == NONE; }

void deselect(selection_port& port, card_selection& sel) {
  if (sel.selected_card != NONE && is_seat(sel.selected_seat))
    port.hand_mark_card(sel.selected_seat, sel.selected_card, false);
  sel.selected_card = sel.selected_seat = NONE;
}

// A finished deal (a play quiz's review) and the Tournament form select any
// card; otherwise only a card that the seat still holds.
bool select_card(selection_port& port, card_selection& sel, int card, int seat) {
  const bool any = get_gstat() == GS_DEAL_OVER || get_gmode() == GM_TOURNAMENT;
  const bool held = is_card(card) && card_owner(card) == seat && get_card_status(card) == 'H';
  if (!is_seat(seat) || !is_card(card) || !(any || held)) {
    sel.selected_card = sel.selected_seat = NONE;
    return false;
  }
  sel.selected_card = card;
  sel.selected_seat = seat;
  port.hand_mark_card(seat, card, true);
  sel.typed_suit = NONE;
  sel.typed_rank = NO_RANK;
  return true;
}

void play_chosen(selection_port& port, card_selection& sel, int card, int seat) {
  const int g = get_gstat();
  if (g <= GS_LAST_CARD && play_not_begun()) port.clear_table_trick();
  if (g <= GS_LAST_CARD && have_play_quiz("CRD")) port.make_control_line("CRD", 1);
  if (port.play_warning(seat, card)) {
    deselect(port, sel);
    return;
  }
  sel.wrong_suit_count = 0;
  if (card_click(port, seat, card)) sel.selected_card = NONE;
}

// A letter or digit typed in game states 5 and 6.
bool typed_card_letter(selection_port& port, card_selection& sel, char letter) {
  const int g = get_gstat();
  if (g != GS_OPENING_LEAD && g != GS_PLAY) return false;
  const int strain = strain_from_letter(letter);
  const int suit = strain >= CLUBS && strain <= SPADES ? strain : NONE;
  const int letter_rank = rank_from_letter(letter);
  const int rank = letter_rank >= RANK_TWO && letter_rank <= RANK_ACE ? letter_rank : NONE;
  // A card typed after a complete trick belongs to the next one, as a
  // clicked card does: the turn moves to the trick's winner first.
  if (suit != NONE || rank != NONE) advance_play(true);
  const int p = get_current_player();
  if (!is_seat(p) || is_computer(p)) return false;

  if (sel.typed_suit > SPADES) {
    const int led = lead_suit_now();
    if (led != NONE && rank != NONE && port.hand_holds_card(p, make_card(rank, led))) {
      deselect(port, sel);
      select_card(port, sel, make_card(rank, led), p);
      sel.wrong_suit_count = 0;
      return true;
    }
    if (suit == NONE) return false;
    if (led == NONE) {
      sel.typed_suit = static_cast<uint8_t>(suit);
      return false;
    }
    if (suit != led && port.hand_count_suit(p, led) > 0) {
      if (sel.wrong_suit_count++ == 0) port.beep();
      else port.follow_suit_message();
      sel.typed_suit = NONE;
      return true;
    }
    sel.typed_suit = static_cast<uint8_t>(suit);
    return true;
  }
  if (rank == NONE) {
    port.beep();
    return false;
  }
  sel.typed_rank = static_cast<uint8_t>(rank);
  deselect(port, sel);
  select_card(port, sel, make_card(rank, sel.typed_suit), p);
  sel.wrong_suit_count = 0;
  return false;
}

void typed_enter(selection_port& port, card_selection& sel) {
  sel.key_down = false;
  const int g = get_gstat();
  // After the last trick there is no turn to move on, and the chosen card
  // keeps its own seat.
  int seat = sel.selected_seat;
  if (g <= GS_LAST_CARD) {
    advance_play(true);
    if (play_not_begun()) port.clear_table_trick();
    seat = get_current_player();
  }
  if (have_play_quiz("RET")) port.make_control_line("RET", 1);
  if (port.play_warning(seat, sel.selected_card)) deselect(port, sel);
  else if (card_click(port, seat, sel.selected_card)) sel.selected_card = NONE;
}

}  // namespace

bool card_click(selection_port& port, int seat, int card) {
  bool played = false;
  int delay = 0;
  const bool quiz = have_active_pquiz();
  if (check_train_card(card, &played, &delay) == 1) return false;
  const int g = get_gstat();
  if (g == GS_DEAL_OVER || get_cards_item_hand_count() == 1) {
    monitor_print(CH_BID_PLAY, "# after card click: \n");
    if (g == GS_DEAL_OVER) {
      // The answer on the table is marked in the hand that holds it, as a
      // reviewed trick's cards are.
      if (quiz) port.hand_mark_card(seat, card, true);
      set_train_timer_action(1);
      port.start_step_timer(STEP_TIMER_MS);
    } else {
      run_play_end_steps(false);
      set_gstat(GS_DEAL_OVER);
    }
    return true;
  }
  if (!played && !play_card(card, true)) return false;
  port.follow_play(seat);
  return true;
}

void card_selected(selection_port& port, card_selection& sel, int card, int seat) {
  if (!is_card(card) || !is_seat(seat)) return;
  const int g = get_gstat();
  if (g <= GS_LAST_CARD) {
    advance_play(true);
    if (play_not_begun()) {
      if (!have_play_quiz("AP")) set_gstat(GS_PLAY);
      port.clear_table_trick();
      const int p = get_current_player();
      if (is_seat(p) && !is_computer(p)) show_player_to_play(p);
    }
    const int led = lead_suit_now();
    if (led != NONE && card_suit(card) != led && port.hand_count_suit(seat, led) > 0) {
      // Silent the first time: a slip of the mouse.
      if (sel.wrong_suit_count++ > 0) port.follow_suit_message();
      return;
    }
    if ((led == NONE && seat != get_trick_leader()) || is_computer(seat)) {
      port.post_next_card();
      return;
    }
  }
  const uint32_t flags = get_preference_flags();
  bool two_clicks = !(flags & PREF_SC_ALL);
  int forced = NONE;
  if (g <= GS_LAST_CARD && two_clicks && (flags & PREF_SC_FORCED) && get_forced_card(seat, &forced) && forced == card)
    two_clicks = false;
  if (card != sel.selected_card) {
    deselect(port, sel);
    if (two_clicks) {
      select_card(port, sel, card, seat);
      return;
    }
  }
  play_chosen(port, sel, card, seat);
}

void hand_click(selection_port& port, card_selection&, int seat, int x, int y) {
  if (port.auto_play_running()) {
    port.stop_auto_play();
    port.make_control_line("PAP", 0);
    return;
  }
  if (get_gstat() < GS_PLAY) return;
  // Only a hand sends its seat (with the flag); the background sends none.
  const int s = (seat & HAND_CLICK_SEAT_FLAG) ? (seat & ~HAND_CLICK_SEAT_FLAG) : NONE;
  // The winner of the trick on the table leads next: its click on a card is
  // a card choice, announced by the hit test itself.
  if (is_seat(s) && s == get_trick_winner(get_trick_nr(), nullptr) && port.hand_hit_test(s, x, y)) return;
  port.post_next_card();
}

void repeat_select(selection_port& port, card_selection& sel, int seat) {
  if (sel.selected_card != NONE) port.post_card_selected(sel.selected_card, seat);
}

bool typed_card_key(selection_port& port, card_selection& sel, unsigned key) {
  sel.key_down = true;
  // A held Ctrl repeats its own key-down: that keeps it held.
  if (sel.ctrl_down && key != KEY_CONTROL) {
    sel.ctrl_down = false;
    return is_letter(key) && port.press_hot_key(static_cast<char>(key));
  }
  if (is_letter_or_digit(key)) return typed_card_letter(port, sel, static_cast<char>(key));
  switch (key) {
    case KEY_TAB:
      if (sel.shift_down) port.focus_previous_button();
      else port.focus_next_button();
      return true;
    case KEY_LEFT:
      port.focus_previous_button();
      return true;
    case KEY_RIGHT:
      port.focus_next_button();
      return true;
    case KEY_RETURN:
      if (sel.selected_card == NONE) port.press_focused_button(true);
      else typed_enter(port, sel);
      return true;
    case KEY_SHIFT:
      sel.shift_down = true;
      return false;
    case KEY_CONTROL:
      sel.ctrl_down = true;
      return false;
    default:
      return false;
  }
}

bool typed_key_up(selection_port& port, card_selection& sel, unsigned key) {
  // Shift and Ctrl let go always end their hold, even when their key-down
  // went to another window.
  if (key == KEY_SHIFT) sel.shift_down = false;
  if (key == KEY_CONTROL) sel.ctrl_down = false;
  if (!sel.key_down) return false;
  sel.key_down = false;
  if (key != KEY_RETURN) return false;
  port.press_focused_button(false);
  return true;
}
