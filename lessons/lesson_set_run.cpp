// Set commands at run time.
#include "lessons/lesson_set_run.h"

#include "core/auction.h"
#include "core/bidsys.h"
#include "core/bridge.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/goals.h"
#include "core/monitor.h"
#include "core/scoring.h"
#include "core/tricks.h"
#include "core/types.h"
#include "core/window_sink.h"
#include "lessons/lesson_conditions.h"
#include "lessons/lesson_items.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_reader.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_sink.h"
#include "lessons/lesson_step_run.h"

namespace {

// Carries out the scanned set commands and keeps the settings that other parts of the program ask
// for later. run_set_item switches on the code stored by the scanner; it either acts at once on
// the game state and the lesson sink or writes a value into g_set. The small query functions read
// that shared record, which holds for the lesson until reset_set_values puts the starting values
// back. Conditional card exchanges are only linked into a list here and handed out by
// get_cond_card_exchanges.
struct set_values {
  set_contract_record contract;
  int allow_claim;
  int autoclaim_position, autoclaim_number;
  int autoopen_position;
  int result_check_start;
  bool no_result_check;
  bool trump_only, no_contract_display, default_names;
  int top_tricks = -1;
  int highlights[HIGHLIGHTS] = {-1, -1, -1, -1};
  int bid_delay;
  cond_card_exchange* exchanges;  // the conditional card exchanges of the step
};

// Top tricks and highlights start at -1 because 0 is a real value for both; the other members
// start at zero, which means off or not set.
set_values g_set;

// Gives a plain lesson_sink when none is registered, so callers can use the result without a null
// test.
lesson_sink* sink() {
  static lesson_sink none;
  lesson_sink* s = get_lesson_sink();
  return s ? s : &none;
}

// Moves the first card to the first seat and the second card to the second
// seat; equal seats mean the seat that holds the first card now.
void exchange_cards(const cond_card_exchange* x) {
  if (!x || x->seat1 > 3 || x->seat2 > 3) return;
  int seat2 = x->seat2;
  // The owner must be looked up before the first card moves. If both seats are 0 and seat 2 holds
  // the first card, that card goes to seat 0 and the second card to seat 2.
  if (seat2 == x->seat1) seat2 = card_owner(x->card1);
  // Nothing is left to do when the first card is already at its seat, or when its owner is not one
  // of the four players.
  if (seat2 == x->seat1 || seat2 > 3) return;
  give_card(x->seat1, x->card1, false);
  give_card(seat2, x->card2, false);
  show_hand(13, x->seat1, true);
  show_hand(13, seat2, true);
}

// The link is stored in the exchange itself, so one record can be in the list only once. If the
// command ran again and added it a second time, the chain would be cut or closed into a loop.
void add_exchange(cond_card_exchange* x) {
  if (!x) return;
  cond_card_exchange** at = &g_set.exchanges;
  for (; *at; at = &(*at)->next)
    if (*at == x) return;  // listed already
  x->next = nullptr;
  *at = x;
}

void set_highlights(const set_record* s) {
  for (int& h : g_set.highlights) h = -1;
  const int16_t entries[HIGHLIGHTS] = {s->first.pair[0], s->first.pair[1], s->second.pair[0], s->second.pair[1]};
  const int dealer = get_dealer();
  // An entry of 0 ends the list. Slots that are not filled keep -1.
  for (int i = 0; i < HIGHLIGHTS && entries[i] != 0; ++i) {
    const int e = entries[i];
    if (e > 0) {
      // A bid is marked at its first occurrence in the auction; one that was not made leaves the
      // slot at -1.
      for (int k = 0; k <= get_last_call_index(); ++k)
        if (get_call(k) == e) {
          g_set.highlights[i] = k;
          break;
        }
      continue;
    }
    // A seat's call of a round; without a dealer there is no index.
    if (dealer < 0 || dealer > 3) continue;
    const int v = ~e;
    // Turns seat and round into the index of the call, counted from the dealer. Entry -7 gives v =
    // 6, which is seat 2 in the second round; with dealer 1 the index is (2 + 4 - 1) % 4 + 4 = 5.
    g_set.highlights[i] = ((v % 4 + 4 - dealer) % 4) + 4 * (v / 4);
  }
  redraw_table();
}

// The human side's tricks: declarer's when the human plays the contract.
int human_tricks() {
  const int declarer = get_declarer();
  const bool south_human = get_seat_kind(SOUTH) == SK_HUMAN;
  const bool ns = declarer == NORTH || declarer == SOUTH;
  // If South is not human, the other side counts as the human one, so the declarer's tricks are
  // also used when neither or both of the two conditions hold.
  return (south_human == ns) ? get_declarer_tricks() : get_defender_tricks();
}

bool goal_check(bool achieved) {
  const char* name = achieved ? "have_goal_already_achieved" : "have_goal_already_missed";
  const int trick = get_trick_nr(), start = g_set.result_check_start, goal = get_goal_tricks_human();
  const int tricks = human_tricks();
  bool rc = false;
  // A start of 0 turns the check off, and a goal of 255 means that there is none. Trick + 1 is
  // compared, so start 5 takes effect from trick number 4. From then on exactly one of the two
  // questions is answered with yes.
  if (start > 0 && trick + 1 >= start && goal != 255) rc = achieved ? goal <= tricks : tricks < goal;
  monitor_print(CH_BID_PLAY, "-- %s: rc %d, trick_no %d start %d goal %d tricks %d\n", name, rc ? 1 : 0, trick,
                start, goal, tricks);
  return rc;
}

}  // namespace

// Runs one command and returns true for codes 11, 12, 14 and 33, for 15 unless post_bidding is
// set, and for 16 unless the bidding is skipped. A null item and the remaining codes give false.
// While the bidding is skipped, commands for views, roles and highlights have no effect.
bool run_set_item(const set_record* s, bool post_bidding) {
  if (!s) return false;
  const int code = s->command;
  monitor_print(CH_BID_PLAY, "--> run_set_item (%d)\n", code);
  const runner_flags& flags = get_runner_flags();
  const bool skb = flags.skip_bidding;
  // Once the play has been seen, a pass after the bidding leaves the current view of the hands
  // alone.
  const bool keep_view = post_bidding && flags.play_seen;
  // This is a seat only for the codes that store one there; the range tests below also drop the
  // 255 of a failed scan.
  const int seat = s->first.number;
  bool rc = false;
  switch (code) {
    case 1:  // visible
      if (!skb && !keep_view && seat >= 0 && seat <= 3) {
        set_seat_view(seat, HV_VISIBLE);
        set_keep_hidden_after_play(s->second.flag != 0);
        sink()->invalidate_play_window();
      }
      break;
    case 2:  // invisible
      if (!skb && seat >= 0 && seat <= 3) {
        if (!keep_view) {
          set_seat_view(seat, HV_HIDDEN);
          set_keep_hidden_after_play(s->second.flag != 0);
          sink()->invalidate_play_window();
        }
        // This stands outside the keep_view test, so the hand is marked to be shown after the
        // auction even when its present view is kept.
        set_seat_shown_after_auction(seat, true);
      }
      break;
    case 3:
      if (!skb && seat >= 0 && seat <= 3) set_seat_shown_after_auction(seat, true);
      break;
    case 4:
      if (!skb && seat >= 0 && seat <= 3) {
        set_seat_kind(seat, SK_HUMAN, 'P');
        // A human at another seat takes over South's name. It is copied into a local string before
        // the new name is set.
        if (seat != SOUTH) {
          const std::string name = get_player_name(SOUTH, false);
          set_player_name(seat, name.c_str(), 'P');
        }
      }
      break;
    case 5:
      if (!skb && seat >= 0 && seat <= 3) set_seat_kind(seat, SK_COMPUTER, 'P');
      break;
    case 6: {
      // The condition is evaluated now, so the same command can give the switch a different value
      // on a later run.
      const bool value = eval_cond_chain(static_cast<const cond_alternative*>(s->second.pointer));
      if (!set_conv_value(s->first.number, false, value ? 1 : 0))
        monitor_print(CH_SYSERR, "set: unknown switch %d\n", s->first.number);
      break;
    }
    case 7:
      exchange_cards(static_cast<const cond_card_exchange*>(s->first.pointer));
      break;
    case 8:
      add_exchange(static_cast<cond_card_exchange*>(const_cast<void*>(s->first.pointer)));
      break;
    case 10:
      set_gstat(1);
      init_card_status();
      clear_deal_display();
      show_step_title();
      redraw_play_info();
      show_deal_hands(false);
      take_shown_deal_step();
      break;
    case 11:
      set_gstat(2);
      rc = true;
      break;
    case 12:
      sink()->send_command(CM_REPEATPLAY, false);
      rc = true;
      break;
    case 13:
      count_step_visit(false);
      monitor_print(CH_DEBUG, "-- set finish, upd %d\n", s->first.flag);
      // The flag comes from the "/U" operand and suppresses this call.
      if (!s->first.flag) sink()->set_keep_next(true);
      set_gstat(4);
      if (get_cards_item_hand_count() > 1) reorder_suits_trump_first();
      if (const lesson_step* st = get_act_play().step)
        sink()->set_dealer_box_levels(st->bid_difficulty, st->play_difficulty);
      if (get_step_order() == 1) redraw_play_info();
      sink()->clear_deal_windows();
      break;
    case 14:
      set_gstat(8);
      rc = true;
      break;
    case 15:
      // In the pass after the bidding this command does nothing and returns false.
      if (!post_bidding) {
        if (get_effective_explain_mode() != 1) sink()->show_remark("   ", "set-continue");
        rc = true;
      }
      break;
    case 16:
      rc = !skb;
      break;
    case 17:
      sink()->show_open_button(s->first.text);
      break;
    case 18:
      set_use_second_division(s->first.pair[0] == 2 ? 1 : 0, false);
      break;
    case 19: {
      uint32_t f = get_preference_flags2();
      f = s->first.pair[0] ? (f | PREF2_HERZ_STATT_COEUR) : (f & ~PREF2_HERZ_STATT_COEUR);
      set_preference_flags2(f);
      break;
    }
    case 20: {
      const int call = s->first.pair[0];
      // The contract is always recorded, but the game's own contract is set only below state 4, so
      // one already reached is not overwritten. Call 52 splits into level 52 / 16 = 3 and strain
      // 52 % 16 = 4.
      g_set.contract = {1, call, s->first.pair[1], s->second.number};
      if (get_gstat() < 4) {
        set_declarer(s->second.number);
        set_contract_level(call / 16);
        set_contract_strain(call % 16);
        set_contract_doubled(s->first.pair[1]);
        set_gstat(4);
      }
      if (window_sink* w = get_window_sink()) w->redraw_contract_box();
      break;
    }
    case 21:
      sink()->set_gridless_auction(s->first.flag != 0);
      break;
    case 22:
      g_set.trump_only = s->first.flag != 0;
      break;
    case 23:
      g_set.no_contract_display = s->first.flag != 0;
      break;
    case 24:
      g_set.default_names = s->first.flag != 0;
      break;
    case 25:
      set_gmode(s->first.number);
      break;
    case 26:
      set_scoring_method(s->first.number, 'P');
      update_status_bar();
      break;
    case 27:
      g_set.allow_claim = s->first.number;
      break;
    case 28:
      g_set.autoclaim_position = s->first.number;
      g_set.autoclaim_number = s->second.number;
      break;
    case 29:
      g_set.autoopen_position = s->first.number;
      break;
    case 30:
      g_set.result_check_start = s->first.number;
      break;
    case 31:
      g_set.no_result_check = true;
      break;
    case 33:
      set_gstat(8);
      sink()->send_command(CM_TRICKREVIEW_LESSON, false);
      rc = true;
      break;
    case 35:
      sink()->set_remark_size_mode(1);
      break;
    case 36:
      sink()->set_remark_size_mode(0);
      break;
    case 37:
      sink()->check_remark_position();
      break;
    case 38: {
      int place = seat;
      // Adding 2 modulo 4 gives the partner's seat, so the remark follows the hands when North
      // declares and the preference swaps North and South.
      if (get_gstat() > 3 && get_declarer() == NORTH && (get_preference_flags() & PREF_SWITCH_NS_HANDS))
        place = (place + 2) % 4;
      sink()->set_pos_remark_window(place);
      break;
    }
    case 39:
      sink()->set_remark_move_index(s->first.number);
      break;
    case 40:
      g_set.top_tricks = s->first.pair[0];
      break;
    case 41:
      // The same command sets the bidding level below state 4 and the play level from there on.
      // Without a current step it is ignored.
      if (lesson_step* st = get_act_play().step) {
        const uint8_t level = static_cast<uint8_t>(s->first.pair[0]);
        (get_gstat() < 4 ? st->bid_difficulty : st->play_difficulty) = level;
      }
      break;
    case 42:
      if (!skb) set_highlights(s);
      break;
    case 43:
      sink()->set_bid_delay(s->first.pair[0]);
      break;
    case 44:
      g_set.bid_delay = s->first.pair[0];
      break;
    case 45:
      sink()->set_keep_next_button(s->first.flag != 0);
      break;
    default:
      monitor_print(CH_SYSERR, "set: unknown command %d\n", code);
      break;
  }
  monitor_print(CH_BID_PLAY, "<-- run_set_item\n");
  return rc;
}

int get_top_tricks() { return g_set.top_tricks; }
const set_contract_record& get_set_contract() { return g_set.contract; }
int get_allow_claim() { return g_set.allow_claim; }
bool is_display_trump_only() { return g_set.trump_only; }
bool is_no_contract_display() { return g_set.no_contract_display; }
bool is_display_default_names() { return g_set.default_names; }
// The test for h >= 0 keeps an index of -1 from matching an unused slot.
bool is_highlighted_bid(int index) {
  for (int h : g_set.highlights)
    if (h >= 0 && h == index) return true;
  return false;
}
void clear_highlighted_bids() {
  for (int& h : g_set.highlights) h = -1;
}

// Returns -1 both for an unused slot and for a number outside the table.
int get_highlighted_bid(int n) { return n >= 0 && n < HIGHLIGHTS ? g_set.highlights[n] : -1; }
bool have_train_autoclaim() {
  const bool rc = g_set.autoclaim_position > 0;
  monitor_print(CH_BID_PLAY, "-- have_train_autoclaim: rc %d\n", rc ? 1 : 0);
  return rc;
}
// The stored position was computed from a trick counted from 1, so the trick passed here must
// count from 0: trick 3, move 2 was stored as 10 and matches 4 * 2 + 2. The number is optional for
// the caller and is 0 when the position does not match.
bool is_train_autoclaim(int trick, int move, int* number) {
  const bool rc = g_set.autoclaim_position > 0 && g_set.autoclaim_position == 4 * trick + move;
  if (number) *number = rc ? g_set.autoclaim_number : 0;
  monitor_print(CH_BID_PLAY, "-- is_train_autoclaim: rc %d\n", rc ? 1 : 0);
  return rc;
}
bool is_train_autoopen(int trick, int move) {
  const bool rc = g_set.autoopen_position > 0 && g_set.autoopen_position == 4 * trick + move;
  monitor_print(CH_BID_PLAY, "-- is_train_autoopen: rc %d\n", rc ? 1 : 0);
  return rc;
}
int get_bid_delay() { return g_set.bid_delay; }
bool is_no_result_check() { return g_set.no_result_check; }
bool have_goal_already_achieved() { return goal_check(true); }
bool have_goal_already_missed() { return goal_check(false); }
const cond_card_exchange* get_cond_card_exchanges() { return g_set.exchanges; }

// Unlinks each exchange before the list is dropped, so that no record keeps a pointer into the old
// chain when it is added again. The successor has to be read before the link is cleared. The
// records themselves are not freed here.
void reset_set_values() {
  for (cond_card_exchange* x = g_set.exchanges; x;) {
    cond_card_exchange* next = x->next;
    x->next = nullptr;
    x = next;
  }
  g_set = set_values{};
}
