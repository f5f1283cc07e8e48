/*
 * Engine code calls these functions to have its state displayed, and they pass each request on to
 * the one registered window_sink. The helpers for the table, play and hand windows give null when
 * that window is absent, so the request is then dropped and engine code can run without a display.
 * Cards reach the hand windows through show_hand and show_suit, which turn the state letters of a
 * suit into entries. The defer_redraw flag links the two ends of that path: show_deal_hands raises
 * it and show_suit reads it when it hands over the cards.
 */
#include "core/bridge.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/auction.h"
#include "core/cards.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/stringstore.h"
#include "core/textformat.h"
#include "core/tricks.h"
#include "core/types.h"
#include "graphics/color_table.h"

namespace {

// Borrowed, not owned: nothing here deletes the sink, so it must outlive its registration or be
// replaced with null first.
window_sink* g_sink = nullptr;

struct bridge_state {
  bool defer_redraw = false;
  int progress = 0;
  int proposed_card = NO_CARD;
  int proposed_bid = NO_CALL;
};
bridge_state g_state;

// These helpers ask the sink anew on each call, so a window that opens or closes between two
// requests is noticed. Don't keep the result for longer than one operation.
window_sink* table() { return (g_sink && g_sink->has_table()) ? g_sink : nullptr; }
window_sink* play_window() { return (g_sink && g_sink->has_play_window()) ? g_sink : nullptr; }
window_sink* hand_window(int seat) {
  return (g_sink && is_seat(seat) && g_sink->has_player_window(seat)) ? g_sink : nullptr;
}

// In the play, dummy's requests go to declarer.
int requesting_seat(int seat) {
  // Without a valid declarer, or outside the play, the seat stays as it came, which may be no seat
  // at all; callers still have to check it.
  if (get_gstat() == GS_PLAY && seat == get_dummy() && is_seat(get_declarer())) return get_declarer();
  return seat;
}

}  // namespace

void set_window_sink(window_sink* sink) { g_sink = sink; }
window_sink* get_window_sink() { return g_sink; }

void show_played_card(int seat, int card, bool show, bool winning) {
  if (!show) return;
  if (window_sink* t = table()) {
    t->animate_played_card(seat, card);
    t->table_set_played_card(seat, card, winning);
  }
}

void reset_table_trick_cards() {
  if (window_sink* t = table()) t->table_reset_trick_cards();
}

void clear_table_trick() {
  if (window_sink* t = table()) t->table_clear_trick();
}

void redraw_seat(int seat) {
  if (window_sink* w = play_window()) w->redraw_seat_tab(seat);
}

void redraw_seat_tabs() {
  if (window_sink* w = play_window()) w->redraw_seat_tabs();
}

void redraw_changed_boxes() {
  if (window_sink* w = play_window()) w->redraw_changed_boxes();
}

// Returns the number of cards listed, even when no hand window takes them; 0 also stands for a bad
// seat or suit.
int show_suit(int trick, int seat, int suit, bool show) {
  if (!is_seat(seat) || suit < 0 || suit > 3) return 0;
  // Trick -1 reads the states from trick 0 and anything lower reads them from 13; other numbers,
  // 255 included, pass unchanged. So -1 gives 0, -2 gives 13 and 5 gives 5.
  const int from = trick < -1 ? 13 : (trick == -1 ? 0 : trick);
  int* letters = nullptr;
  suit_card_states(from, seat, suit, &letters);
  const int gstat = get_gstat();
  const bool over = gstat == GS_LAST_CARD || gstat == GS_DEAL_OVER;
  int marked = NO_CARD;
  // Only a look back at a single trick marks a card, and a level of 0 means there was no contract
  // and so no trick to look up. The card counts only if it belongs to the suit being listed.
  if (over && trick >= 0 && trick <= 12 && get_contract_level() > 0) {
    int c = get_trick(trick)->card[seat];
    if (is_card(c) && card_suit(c) == suit) marked = c;
  }
  suit_entry entries[14];
  int n = 0;
  // Goes from the highest rank down, so entries are in descending order. With letter 'H' at ranks
  // 12 and 8 during the play, entries 0 and 1 are filled, NO_CARD goes into entry 2 and the result
  // is 2.
  for (int r = 12; r >= 0; --r) {
    const int card = make_card(r, suit);
    const int letter = letters[r];
    int state = -1;
    if (over && trick == 255) {
      if (letter == 'W') state = 1;
      else if (letter == 'T') state = 0;
    } else if (over) {
      if (letter == 'H') state = (card == marked && show) ? 2 : 0;
    } else if (letter == 'H') {
      state = 0;
    }
    if (state >= 0) entries[n++] = {card, state};
  }
  // NO_CARD ends a shorter list. A full suit of 13 gets no end mark, so the receiver must stop
  // after 13 entries by itself.
  if (n < 13) entries[n] = {NO_CARD, 0};
  if (window_sink* w = hand_window(seat)) w->player_set_suit_cards(seat, suit, entries, !g_state.defer_redraw);
  return n;
}

void show_hand(int trick, int seat, bool show) {
  for (int suit = SPADES; suit >= CLUBS; --suit) show_suit(trick, seat, suit, show);
}

void show_hand_on_request(int trick, int seat) {
  seat = requesting_seat(seat);
  if (!is_seat(seat) || get_hand_view(seat) != 2) return;
  message_box(1, MBX_OK, 168, nullptr, nullptr, {seat_name(seat)});
  set_demand_open_seat(seat);
  show_hand(trick, seat, true);
}

// The open-seat request is withdrawn even when the seat turns out to be invalid; only the repaint
// depends on the seat and its view.
void hide_hand_on_request(int seat) {
  seat = requesting_seat(seat);
  set_demand_open_seat(NO_SEAT);
  if (is_seat(seat) && get_hand_view(seat) == 2) refresh_hand_window(seat);
}

void refresh_hand_window(int seat) {
  if (window_sink* w = hand_window(seat)) w->player_invalidate(seat);
}

void show_all_hands(int trick, bool show) {
  for (int seat = 0; seat < 4; ++seat) {
    redraw_seat(seat);
    show_hand(trick, seat, show);
  }
}

void show_player_to_play(int seat) {
  if (window_sink* t = table()) t->table_set_turn_marker(seat, seat == NO_SEAT);
}

// The flag governs the table alone; the auction record is updated either way.
void show_auction_after(int last_index, bool flag) {
  if (flag)
    if (window_sink* t = table()) t->table_show_auction(last_index);
  if (g_sink) g_sink->show_auction_record(last_index);
}

void show_alerted_call(int index) {
  if (window_sink* t = table()) t->table_show_alerted_call(index);
  if (g_sink) g_sink->show_auction_record(index);
}

void redraw_table() {
  if (window_sink* t = table()) t->table_refresh_after_trick();
}

void refresh_table() {
  if (window_sink* t = table()) t->table_refresh();
}

void show_trick_record(int trick) {
  if (g_sink) g_sink->show_play_record(trick);
}

void show_full_play_record() {
  if (g_sink) g_sink->show_play_record(13);
}

void redraw_play_info() {
  window_sink* w = play_window();
  if (!w) return;
  w->redraw_info_boxes();
  w->redraw_seat_tabs();
  w->update_score();
  const int gstat = get_gstat();
  if (gstat == GS_LAST_CARD || gstat == GS_DEAL_OVER)
    if (window_sink* t = table()) t->table_update_centre_text();
}

void show_contract() {
  if (window_sink* w = play_window()) w->redraw_contract_box();
}

void show_trick_counts() {
  if (window_sink* w = play_window()) w->update_result_box(255);
}

void refresh_result_text() {
  if (window_sink* w = play_window()) w->update_result_text();
}

void show_pending_text() {
  if (g_sink) g_sink->show_pending_text();
}

void clear_deal_display() {
  if (window_sink* t = table()) t->table_clear_trick();
  for (int seat = 0; seat < 4; ++seat) refresh_hand_window(seat);
  if (window_sink* t = table()) t->table_refresh();
  if (!g_sink) return;
  g_sink->clear_record_window();
  if (window_sink* w = play_window()) {
    w->redraw_contract_box_if_dirty();
    w->clear_result_and_centre();
  }
  g_sink->monitor_append(nullptr, true);
}

// Hands are handed over with immediate drawing off. The flag is cleared at the end whatever its
// earlier value, so an early return added here would leave later show_suit calls undrawn.
void show_deal_hands(bool end) {
  g_state.defer_redraw = true;
  window_sink* w = play_window();
  if (w) w->init_player_positions();
  if (end) {
    show_all_hands(get_gstat() == GS_DEAL_OVER ? 255 : 13, true);
    if (w) w->redraw_all_hands();
  } else {
    show_all_hands(13, true);
    if (w) w->clear_play_window_info();
  }
  g_state.defer_redraw = false;
}

void relayout_hands_now() {
  if (window_sink* w = play_window()) w->relayout_hands(0);
}

void reorder_suits_trump_first() {
  if (window_sink* w = play_window()) w->apply_trump_first_order();
}

void rebuild_control_line(int flag) {
  if (g_sink) g_sink->make_control_line("IS", flag);
}

void flush_monitor() {
  if (g_sink) g_sink->monitor_flush();
}

void note_card_position(int seat, int card) {
  if (window_sink* w = hand_window(seat)) w->note_card_position(seat, card);
}

void set_proposed_card(int card) { g_state.proposed_card = card; }
void set_proposed_bid(int call) { g_state.proposed_bid = call; }

// The window loads the scheme and repaints with it; before any window exists
// the table alone takes it. Only a scheme that loaded becomes the current one,
// so a missing scheme is never written back to the preferences.
bool read_color_file(const char* name) {
  // A null name keeps the current scheme and counts as success.
  if (!name) return true;
  if (g_sink)
    g_sink->load_color_scheme(name);
  else
    read_color_scheme(name);
  return true;
}

const char* get_color_file() { return current_color_scheme(); }

bool is_autoplay_on() { return g_sink && g_sink->is_autoplay_running(); }

// Text 96 names the given seat when it owns the card or when nobody does; otherwise text 97 names
// the owner. If seat 0 is given a card of seat 2, text 97 appears with the name of seat 2.
void show_card_message(int card, int seat) {
  const int owner = card_owner(card);
  if (owner == seat || !is_seat(owner)) {
    std::string name = seat_name(seat);
    message_box(3, MBX_OK, 96, nullptr, nullptr, {card_text(card), name.c_str()});
  } else {
    std::string name = seat_name(owner);
    message_box(3, MBX_OK, 97, nullptr, nullptr, {card_text(card), name.c_str()});
  }
}

void show_hand_count_message(int seat, int count) {
  message_box(3, MBX_OK, 98, nullptr, nullptr, {count, seat_name(seat)});
}

void show_file_message(const char* name) { message_box(4, MBX_OK, 74, nullptr, nullptr, {name}); }

void set_defer_redraw(bool flag) { g_state.defer_redraw = flag; }
bool get_defer_redraw() { return g_state.defer_redraw; }

void update_status_bar() {
  if (g_sink) g_sink->update_statusbar_texts();
}

void start_progress() {
  g_state.progress = 0;
  if (g_sink) g_sink->clear_progress_display(true);
}

void clear_progress() {
  g_state.progress = 0;
  if (g_sink) g_sink->clear_progress_display(false);
}

void show_search_progress(int percent, int done, int total) {
  g_state.progress = percent;
  // The bar shows the search as stars: done 1 of total 0.
  if (g_sink) g_sink->show_progress(percent, 1, 0);
}

// A positive text_nr takes precedence over text. The clamped kind only picks the caption, so kind
// 7 uses word 221 as kind 5 does, while the sink receives 7. Without a sink the answer is IDX_OK,
// so a question counts as confirmed.
int message_box(int kind, int buttons, int text_nr, const char* text, const char* caption,
                std::initializer_list<msg_arg> args) {
  const int k = kind < 0 ? 0 : (kind > 5 ? 5 : kind);
  std::string cap = caption ? caption : get_word(216 + k);
  const char* format = text_nr > 0 ? get_text(text_nr) : (text ? text : "");
  char body[2048];
  format_text_args(body, sizeof body, format, args);
  int answer = IDX_OK;
  if (g_sink) answer = g_sink->show_message_box(kind, buttons, cap.c_str(), body);
  // Only a breakdown ends the program; kinds above it just share its caption.
  if (kind == 5) {
    monitor_print(CH_SYSERR, "fatal error: %s - stop\n", body);
    fatal_exit(8);
  }
  return answer;
}

void reset_bridge_for_test() {
  g_sink = nullptr;
  g_state = bridge_state{};
}
