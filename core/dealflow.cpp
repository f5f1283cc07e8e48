/*
 * Carries messages to the four seats and moves a deal from the auction through play to scoring and
 * logging. send_player_msg routes by the kind of the seat: a computer seat goes straight to
 * adv_player_msg, while human and external seats pass filter_player_msg, which drops requests to
 * choose or check a call or card. A prepared call sends further messages from within its own
 * handling. While dummy is exposed, the kind of one seat may be replaced and the old one kept in
 * g_flow, so whatever ends or restarts the play must go through restore_play_kinds.
 */
#include "core/dealflow.h"

#include <cstring>

#include "core/auction.h"
#include "core/bridge.h"
#include "core/cards.h"
#include "core/dealrecord.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/goals.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/scoring.h"
#include "core/startup.h"
#include "core/tricks.h"
#include "core/types.h"
#include "knowledge/hand_know.h"
#include "knowledge/pending_knowledge.h"
#include "knowledge/play_know.h"
#include "knowledge/possible_hands.h"
#include "playengine/engine.h"

namespace {

// The kinds of dummy and declarer while one player plays both hands of the
// declaring side.
struct play_kind_swap {
  // The saved kinds count only while one of the two flags is set. expose_dummy gives back an old
  // swap before it sets one flag, so both are never set together.
  int dummy_kind = SK_COMPUTER;
  int declarer_kind = SK_COMPUTER;
  int swapped_declarer = NO_SEAT;
  bool declarer_swapped = false;
  int swapped_dummy = NO_SEAT;
  bool dummy_swapped = false;
};

struct dealflow_state {
  play_kind_swap swap;
  // The kinds before the automatic play; Computer = nothing to give back.
  int auto_kinds[4] = {SK_COMPUTER, SK_COMPUTER, SK_COMPUTER, SK_COMPUTER};
};

dealflow_state g_flow;

// The longest word of a prepared auction.
constexpr std::size_t CALL_WORD_MAX = 15;

bool tournament() { return get_gmode() == GM_TOURNAMENT; }

int last_call() { return get_call(get_last_call_index()); }

// The mode says what is wanted: 0 to make a call, 1 to check the last one, 2 after the seat's own
// call, 3 for a named call. Mode 4, another seat's call, goes directly to find_bid.
void bidding_routine(int seat, int receiver, int mode, int call) {
  if (get_gmode() == GM_MINI) find_bid_mini(seat, receiver, mode, call);
  else find_bid(seat, receiver, mode, call);
}

// Message 26: the call of the text for the seat to call, then the bidding
// routines of the four seats hear of it.
void make_prepared_call(int seat, const char* text) {
  int level = 0, kind = 0, flags = 0;
  {
    // The inner block ends the English phase before make_call runs, so only the parsing is done in
    // English.
    english_phase english;  // a text exchanged between seats
    parse_call_text(text, false, &level, &kind, &flags);
  }
  // A refused call is reported by make_call; the seats hear of the auction
  // as it stands all the same.
  make_call(level, kind, flags);
  // With this bit set the call is still entered, but no seat's bidding routine hears of it.
  if (get_start_switches() & 0x1) return;
  // Read back from the auction and not taken from the text, so that after a refused call the seats
  // get the call that really stands last.
  const int call = last_call();
  // The caller is served directly, not by PM_OWN_CALL, which would pass over a computer seat
  // without the 'F' text.
  bidding_routine(seat, seat, 2, call);
  send_player_msg(partner_of(seat), PM_OTHER_CALLED, "S");
  send_player_msg(next_seat(seat), PM_OTHER_CALLED, "S");
  send_player_msg(prev_seat(seat), PM_OTHER_CALLED, "SL");
}

// Message 44: the card of the text for the seat on turn.
bool play_text_card(const char* text) {
  int card;
  {
    english_phase english;
    card = parse_card_text(text);
  }
  return play_card(card, true);
}

// Only the first letter counts: "T" gives 2, and an empty text gives 0. The text must not be null;
// adv_player_msg has replaced a null by then.
int check_mode_of(const char* text) {
  switch (text[0]) {
    case 'C': return 3;
    case 'T': return 2;
    case 'U': return 1;
    default: return 0;
  }
}

// The end of the deal in the game log; in the Tournament form the whole
// deal follows and its hands are shown again.
void log_deal_end() {
  write_play_and_result();
  if (tournament()) {
    log_full_deal();
    show_deal_hands(true);
  }
}

void score_played_deal() {
  const int declarer = get_declarer();
  // is_seat comes first so that the vulnerability is not asked for a declarer who is no seat; such
  // a deal is scored as not vulnerable.
  score_deal(is_seat(declarer) && is_vulnerable(declarer), get_declarer_tricks(), false);
}

}  // namespace

char send_player_msg(int seat, int msg, const char* text) {
  if (!is_seat(seat)) {
    monitor_print(CH_SYSERR, "invalid player <%d>\n", seat);
    return PM_UNKNOWN_KIND;
  }
  monitor_print(CH_DEBUG, "--> player_msg %d to %c\n", msg, seat_letter_en(seat));
  const int kind = get_seat_kind(seat);
  switch (kind) {
    case SK_HUMAN:
    case SK_EXTERN: return filter_player_msg(seat, msg, text);
    case SK_COMPUTER: {
      const char result = adv_player_msg(seat, msg, text);
      flush_monitor();
      return result;
    }
    default:
      monitor_print(CH_SYSERR, "unknown who <%d>\n", kind);
      return PM_UNKNOWN_KIND;
  }
}

// The answers of the seats are dropped, so a message whose refusal matters must be sent with
// send_player_msg.
void send_player_msg_all(int msg, const char* text) {
  for (int seat = 0; seat < 4; ++seat) send_player_msg(seat, msg, text);
}

char adv_player_msg(int seat, int msg, const char* text) {
  if (!is_seat(seat)) {
    monitor_print(CH_SYSERR, "invalid player <%d>\n", seat);
    return PM_UNKNOWN_KIND;
  }
  // In the Tournament form the program does nothing for an external seat, not even show pending
  // text.
  if (tournament() && get_seat_kind(seat) == SK_EXTERN) return PM_NOT_HANDLED;
  if (!text) text = "";
  switch (msg) {
    case PM_AUCTION_BEGINS: fill_adv_know(seat); break;
    case PM_MAKE_CALL: bidding_routine(seat, seat, 0, NO_CALL); break;
    case PM_CHECK_CALL: bidding_routine(seat, seat, 1, last_call()); break;
    case PM_NAMED_CALL: bidding_routine(seat, seat, 3, NO_CALL); break;
    // Here bidder and receiver differ: the last caller is the bidder and the addressed seat the
    // receiver. In the other cases both are the same seat.
    case PM_OTHER_CALLED: find_bid(get_last_caller(), seat, 4, last_call()); break;
    case PM_OWN_CALL:
      // A computer seat is passed over unless the text begins with 'F'; seats of other kinds get
      // the routine whatever the text.
      if (get_seat_kind(seat) != SK_COMPUTER || text[0] == 'F') find_bid(seat, seat, 2, last_call());
      break;
    case PM_PREPARED_CALL: make_prepared_call(seat, text); break;
    case PM_PLAY_BEGINS: start_play_for_player(seat); break;
    case PM_DUMMY_SHOWN:
      if (get_gmode() != GM_MINI) know_after_dummy(seat);
      break;
    case PM_CHOOSE_CARD: find_card(seat, 0, 0); break;
    case PM_CHECK_CARD: find_card(seat, 1, check_mode_of(text)); break;
    case PM_CARD_PLAYED: after_card_played(seat); break;
    case PM_PLAY_THIS_CARD:
      // A refusal leaves at once, so pending text is not shown on this path.
      if (!play_text_card(text)) return PM_REFUSED;
      break;
    case PM_CARD_TAKEN_BACK: reset_trick_know(); break;
    default: monitor_print(CH_SYSERR, "ADV  : unknown player_msg : %d\n", msg); break;
  }
  show_pending_text();
  return PM_DONE;
}

char filter_player_msg(int seat, int msg, const char* text) {
  switch (msg) {
    case PM_PLAY_THIS_CARD:
      // A refused card is no card played: the caller must hear of it.
      if (adv_player_msg(seat, msg, text) == PM_REFUSED) return PM_REFUSED;
      break;
    case PM_AUCTION_BEGINS:
    case PM_OTHER_CALLED:
    case PM_OWN_CALL:
    case PM_PREPARED_CALL:
    case PM_PLAY_BEGINS:
    case PM_DUMMY_SHOWN:
    case PM_CARD_PLAYED:
    case PM_CARD_TAKEN_BACK: adv_player_msg(seat, msg, text); break;
    // Requests for a decision are accepted without action, as the program does not decide for
    // these seats.
    case PM_MAKE_CALL:
    case PM_CHECK_CALL:
    case PM_CHOOSE_CARD:
    case PM_CHECK_CARD: break;
    default: monitor_print(CH_SYSERR, "EXT : unknown player_msg : %d\n", msg); break;
  }
  return PM_DONE;
}

void reset_deal(bool reset_cards, bool next_board, bool redraw) {
  monitor_print(CH_DEBUG, "--> reset_deal c %d b %d r %d\n", reset_cards, next_board, redraw);
  // The open deal record ends while the game state still tells an
  // unfinished auction, so that its calls are logged.
  log_pending_deal();
  // GS_NOTHING is kept, as there is no deal to go back to; the same state stops the dealer and
  // vulnerability from moving on below.
  if (get_gstat() != GS_NOTHING) set_gstat(GS_DEALT);
  if (redraw) clear_deal_display();
  restore_play_kinds();
  clear_card_states();
  print_phand_statist(0);
  clear_play_know();
  forget_know_snapshots();
  reset_engine_memory(2);
  if (next_board && get_gstat() != GS_NOTHING) {
    next_dealer();
    next_vulnerability();
  }
  // Must follow next_dealer, so that the dealer of the new board is shown.
  if (redraw) show_player_to_play(get_dealer());
  if (reset_cards) reset_card_records(false, NO_SEAT);
}

void end_bidding(char c) {
  monitor_print(CH_DEBUG, "--> end_bidding %c\n", c);
  const int declarer = get_declarer();
  // Any letter but 'Y' means a passed out deal, and so does a contract without a valid declarer.
  bool contract = c == 'Y';
  if (contract && !is_seat(declarer)) {
    monitor_print(CH_SYSERR, "end_bidding: no declarer, the deal is passed out\n");
    contract = false;
  }
  if (contract) {
    compute_cheat_flags();
    set_gstat(GS_OPENING_LEAD);
    const int leader = next_seat(declarer);
    set_trick_leader(leader);
    redraw_seat(declarer);
    redraw_seat(partner_of(declarer));
    show_player_to_play(leader);
  } else {
    show_player_to_play(get_dealer());
  }
  show_contract();
  reorder_suits_trump_first();
  if (!contract) {
    set_gstat(GS_DEAL_OVER);
    show_all_hands(13, true);
    // A passed out deal is scored as not vulnerable with no tricks, before the result is logged.
    score_deal(false, 0, false);
    write_play_and_result();
  } else {
    relayout_hands_now();
  }
}

bool expose_dummy() {
  monitor_print(CH_DEBUG, "--> expose_dummy\n");
  const int declarer = get_declarer();
  if (!is_seat(declarer)) {
    monitor_print(CH_SYSERR, "expose_dummy: no declarer\n");
    return true;
  }
  const int dummy = partner_of(declarer);
  // A swap still in force is given back first, so that the kinds saved
  // below are the seats' own.
  restore_play_kinds();
  compute_cheat_flags();
  set_gstat(GS_PLAY);
  show_hand(13, dummy, true);
  show_hand(13, declarer, true);

  play_kind_swap& s = g_flow.swap;
  s.dummy_kind = get_seat_kind(dummy);
  s.declarer_kind = get_seat_kind(declarer);
  // One player is to play both hands. With a computer as declarer and a human as dummy, the
  // declarer becomes human. Otherwise, and always in the Tournament form, dummy takes the
  // declarer's kind; with two computers this changes nothing.
  if (!tournament() && s.declarer_kind != SK_HUMAN &&
      (s.dummy_kind == SK_HUMAN || s.dummy_kind == SK_EXTERN)) {
    set_seat_kind(declarer, s.dummy_kind, 'T');
    s.swapped_declarer = declarer;
    s.declarer_swapped = true;
    set_declarer_uses_dummy_view();
    redraw_seat(declarer);
    show_hand(13, declarer, true);
  } else {
    set_seat_kind(dummy, s.declarer_kind, 'T');
    s.swapped_dummy = dummy;
    s.dummy_swapped = true;
  }
  redraw_seat(dummy);
  // Sent after the swap, so each seat is addressed by its new kind. Dummy is left out.
  for (int seat = 0; seat < 4; ++seat)
    if (seat != dummy) send_player_msg(seat, PM_DUMMY_SHOWN, "");
  return true;
}

// Clearing the flags makes a second call do nothing, so callers need not check whether a swap is
// in force.
void restore_play_kinds() {
  play_kind_swap& s = g_flow.swap;
  if (s.dummy_swapped) {
    set_seat_kind(s.swapped_dummy, s.dummy_kind, 'T');
    s.dummy_swapped = false;
    s.swapped_dummy = NO_SEAT;
  }
  if (s.declarer_swapped) {
    set_seat_kind(s.swapped_declarer, s.declarer_kind, 'T');
    s.declarer_swapped = false;
    s.swapped_declarer = NO_SEAT;
  }
}

bool is_declarer_kind_swapped() { return g_flow.swap.declarer_swapped; }

// NO_SEAT also when it was dummy whose kind was replaced.
int get_swapped_declarer() { return g_flow.swap.declarer_swapped ? g_flow.swap.swapped_declarer : NO_SEAT; }

void finish_play() {
  monitor_print(CH_DEBUG, "--> finish_play\n");
  finish_trick_record(true);
  restore_play_kinds();
  // The states are compared by their order. A deal past GS_LAST_CARD is not scored again; one past
  // GS_PLAY but not beyond GS_LAST_CARD is scored with its state unchanged.
  if (get_gstat() <= GS_LAST_CARD) {
    if (get_gstat() <= GS_PLAY) set_gstat(GS_DEAL_OVER);
    score_played_deal();
  }
  reset_table_trick_cards();
  refresh_result_text();
  log_deal_end();
  show_all_hands(255, true);
}

// Without redraw the trick counts, the table and the result text are not refreshed, but scoring
// and logging still take place.
void end_play_by_claim(bool redraw) {
  monitor_print(CH_DEBUG, "--> end_play_by_claim\n");
  restore_play_kinds();
  if (get_gstat() <= GS_PLAY) set_gstat(GS_DEAL_OVER);
  show_full_play_record();
  score_played_deal();
  if (redraw) {
    show_trick_counts();
    clear_table_trick();
    refresh_result_text();
  }
  log_deal_end();
  if (redraw) show_all_hands(255, true);
}

void undo_play_step() {
  monitor_print(CH_DEBUG, "--> undo_play_step\n");
  // Before the first trick is opened there is no card to take back, and no
  // trick to go back to.
  if (get_trick_nr() < 0) {
    monitor_print(CH_DEBUG, "<-- undo_play_step: no card played\n");
    return;
  }
  switch_goal_check(false);
  undo_trick();
  restart_trick();
  // Read again after the undo. Above 0 the seats only reset their trick knowledge; at 0 the play
  // returns to the opening lead, so the kind swap is given back until dummy is exposed again.
  const int trick_nr = get_trick_nr();
  if (trick_nr > 0) send_player_msg_all(PM_CARD_TAKEN_BACK, "");
  if (trick_nr == 0) {
    print_phand_statist(0);
    restore_play_kinds();
    set_gstat(GS_OPENING_LEAD);
    const int declarer = get_declarer();
    if (is_seat(declarer)) {
      set_trick_leader(next_seat(declarer));
      const int dummy = partner_of(declarer);
      if (get_hand_view(dummy) != HV_VISIBLE) refresh_hand_window(dummy);
    }
  }
  show_all_hands(13, true);
  show_player_to_play(get_current_player());
  show_trick_counts();
}

// The kinds must be given back before this is called again: a second call would save Computer over
// the kinds first kept.
void set_all_seats_computer() {
  for (int seat = 0; seat < 4; ++seat) {
    const int kind = get_seat_kind(seat);
    g_flow.auto_kinds[seat] = kind;
    if (kind != SK_COMPUTER) set_seat_kind(seat, SK_COMPUTER, 'T');
  }
}

void restore_seats_after_auto() {
  for (int seat = 0; seat < 4; ++seat) {
    // A seat saved as Computer is left alone, and the entry is cleared afterwards so that a
    // repeated call changes nothing.
    if (g_flow.auto_kinds[seat] != SK_COMPUTER) set_seat_kind(seat, g_flow.auto_kinds[seat], 'T');
    g_flow.auto_kinds[seat] = SK_COMPUTER;
  }
}

char* auction_to_text(char* buffer, std::size_t size, int last_index) {
  if (!buffer || size == 0) return buffer;
  buffer[0] = '\0';
  if (last_index > get_last_call_index()) last_index = get_last_call_index();
  english_phase english;
  std::size_t used = 0;
  for (int i = 0; i <= last_index; ++i) {
    const char* text = call_text_marked(get_call(i), 'p', call_has_alert(i));
    const std::size_t n = std::strlen(text);
    // Room is needed for the word, its blank and the closing zero; a call that does not fit whole
    // ends the text. With size 10 and words of two letters, three fit: they take 9 characters, and
    // the zero goes to index 9.
    if (used + n + 1 >= size) break;
    std::memcpy(buffer + used, text, n);
    used += n;
    buffer[used++] = ' ';
    buffer[used] = '\0';
  }
  return buffer;
}

void enter_calls_text(const char* text) {
  if (!text) return;
  const char* p = text;
  for (;;) {
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '\0') return;
    char word[CALL_WORD_MAX + 1];
    std::size_t n = 0;
    // An overlong word is cut to CALL_WORD_MAX letters but read to its end, so that its rest is
    // not taken for another call.
    for (; *p != '\0' && *p != ' ' && *p != '\t'; ++p)
      if (n < CALL_WORD_MAX) word[n++] = *p;
    word[n] = '\0';
    // The bidder is asked anew for each word, since the call before may have passed the turn on.
    send_player_msg(get_bidder(), PM_PREPARED_CALL, word);
  }
}

void reset_dealflow_for_test() { g_flow = dealflow_state{}; }
