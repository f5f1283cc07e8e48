// Show-play: a lesson deals the cards out, shows a prepared auction or plays
// a sequence of cards trick by trick at a set pace. The show keeps its own
// table of the cards played and draws the hands and the table directly; the
// engine's deal is never changed.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/auction.h"
#include "core/bridge.h"
#include "core/cards.h"
#include "core/dealflow.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/timing.h"
#include "core/types.h"
#include "core/window_sink.h"
#include "lessons/lesson_items.h"
#include "lessons/lesson_conditions.h"
#include "lessons/lesson_quiz_state.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_set_run.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_sink.h"
#include "lessons/lesson_step_run.h"

namespace {

// Runs the show-play items of a lesson on a private table of cards, separate from the deal. An
// item enters through run_showplay_item, which deals, shows an auction, clears up, or sets a
// position and hands over to run_showplay_trick. That method plays entries until a longer pause is
// due, arms the lesson timer and returns; a later call with a null item resumes from the state in
// g_show. When the entries run out, the trick text is attached to the print lists and
// end_showplay_trick sets the buttons. reset_showplay must run between steps, because table,
// winners and texts otherwise carry over.
constexpr uint8_t NOT_HELD = 255, HELD = 53;
// Stands for two things: in a card list, the high byte of a marked card; in a play entry, the flag
// of an entry that names the next seat instead of a card.
constexpr int SEAT_ENTRY = 10;
constexpr size_t TRICK_STORE = 8000, DIAGRAM_STORE = 6000;

// Texts that the print lists point to: appended until full, emptied only at
// the step reset, so that no attached text is ever overwritten.
template <size_t N>
struct text_store {
  char bytes[N];
  // Offset of the first free byte, and so also the place of the next text.
  size_t used;
  // A copy of the text in the store; null when it does not fit.
  const char* add(const std::string& text) {
    // The extra byte is the terminating zero. A text that does not fit is dropped whole and leaves
    // the store unchanged.
    if (used + text.size() + 1 > N) {
      monitor_print(CH_SYSERR, "show-play: text store full\n");
      return nullptr;
    }
    char* at = bytes + used;
    std::memcpy(at, text.c_str(), text.size() + 1);
    used += text.size() + 1;
    return at;
  }
};

struct show_state {
  // Indexed by seat, suit and rank. Moves stay below HELD, so a value under 53 means the card was
  // played.
  uint8_t cards[4][4][13];  // NOT_HELD, HELD or the move it was played at
  // Number of the next card, counted from 0 over the whole deal: move 9 is the second card of the
  // third trick (9 / 4 = 2, 9 % 4 = 1).
  int move;
  int last_move;
  int winners[13];  // the winning seat of each trick; NO_SEAT none
  // Kept so that a call from the timer can go on without being given the item; not owned here.
  showplay_item* item;
  int next_entry;
  int seat;
  // True from the start of a trick sequence to its end, also while it waits for the timer.
  bool running;
  std::string trick_line;
  text_store<TRICK_STORE> tricks;
  text_store<DIAGRAM_STORE> diagrams;
};

// Zeroed storage is not an empty table, since a 0 cell reads as played at move 0 and a 0 winner as
// a seat. reset_showplay has to run before a show that starts later than move 0.
show_state g_show;

// Without a registered sink a plain lesson_sink stands in, so callers here need no null test.
lesson_sink* sink() {
  static lesson_sink none;
  lesson_sink* s = get_lesson_sink();
  return s ? s : &none;
}

// A byte fill is enough because each cell is one byte.
void clear_cards() { std::memset(g_show.cards, NOT_HELD, sizeof g_show.cards); }

void clear_winners() {
  for (int& w : g_show.winners) w = NO_SEAT;
}

// The order follows the suit numbers, so a suit indexes its own letter.
const char SUIT_LETTERS[] = "CDHS";

// Redraws the seat's suit from the show's table: the cards it still holds,
// with the marked ones drawn as winners.
void draw_suit(int seat, int suit, const uint16_t* marked = nullptr) {
  window_sink* w = get_window_sink();
  if (!w || !w->has_player_window(seat)) return;
  suit_entry entries[13];
  int n = 0;
  for (int rank = 12; rank >= 0; --rank) {
    if (g_show.cards[seat][suit][rank] != HELD) continue;
    const int card = make_card(rank, suit);
    int state = 0;
    for (const uint16_t* m = marked; m && *m != SHOWPLAY_LIST_END; ++m)
      if ((*m >> 8) == SEAT_ENTRY && (*m & 0xff) == card) state = 1;
    entries[n++] = {card, state};
  }
  // The end marker is needed just for a short suit; with all 13 cards the array is full and has no
  // room for it.
  if (n < 13) entries[n] = {NO_CARD, 0};
  w->player_set_suit_cards(seat, suit, entries, true);
}

void draw_hand(int seat, const uint16_t* marked = nullptr) {
  for (int suit = SPADES; suit >= CLUBS; --suit) draw_suit(seat, suit, marked);
}

// Tricks won so far by the declaring side and by the defenders (North-South
// and East-West without a declarer).
void count_tricks(int declarer, int* ours, int* theirs) {
  *ours = *theirs = 0;
  // Partners have the same parity, so seat % 2 names the side. Without a declarer side 0 makes
  // North-South "ours".
  const int side = is_seat(declarer) ? declarer % 2 : 0;
  for (int w : g_show.winners) {
    if (!is_seat(w)) continue;
    (w % 2 == side ? *ours : *theirs) += 1;
  }
}

// The auction's declarer comes first; the contract from a set command counts when the auction has
// none.
int show_declarer() {
  const int d = get_declarer();
  if (is_seat(d)) return d;
  const set_contract_record& c = get_set_contract();
  return c.set && is_seat(c.declarer) ? c.declarer : NO_SEAT;
}

// The lowest (13) or highest (14) card of the suit that the seat still
// holds; -1 when it holds none.
int pick_rank(int seat, int suit, int code) {
  for (int n = 0; n < 13; ++n) {
    // Code 13 searches upwards and 14 downwards. With ranks 2, 7 and 11 still held, 13 gives 2 and
    // 14 gives 11.
    const int rank = code == 13 ? n : 12 - n;
    if (g_show.cards[seat][suit][rank] == HELD) return rank;
  }
  return -1;
}

// The diagram of the cards left at the start of the show, one seat a line.
void write_diagram() {
  std::string text;
  for (int seat = NORTH; seat <= WEST; ++seat) {
    text += seat_letter_en(seat);
    text += ':';
    for (int suit = SPADES; suit >= CLUBS; --suit) {
      text += " \\s";
      text += SUIT_LETTERS[suit];
      int n = 0;
      for (int rank = 12; rank >= 0; --rank) {
        if (g_show.cards[seat][suit][rank] != HELD) continue;
        text += rank_letter(rank);
        ++n;
      }
      // A void suit gets a dash, so each seat's line keeps its four suit groups.
      if (n == 0) text += '-';
    }
    text += '\n';
  }
  if (const char* stored = g_show.diagrams.add(text)) attach_showplay_text(false, stored);
}

// The trick lines of the show, added to those of the last recorded text.
void attach_trick_line() {
  if (g_show.trick_line.empty()) return;
  const print_text_lists& p = get_print_texts();
  // Trick lines belong to these two kinds of text alone. The test also has to precede the list
  // access, whose index is taken relative to TP_START.
  if (p.last_purpose != TP_START && p.last_purpose != TP_PLAY_EXPLAIN) return;
  const char* now = p.lists[p.last_purpose - TP_START].tricks[p.last_index];
  // A sequence that is shown again must not add the same lines twice.
  if (now && std::strstr(now, g_show.trick_line.c_str())) return;
  // Old and new lines go into the store together as a fresh copy, and the attached pointer moves
  // to it. If the store is full, the old text stays attached.
  if (const char* stored = g_show.tricks.add(std::string(now ? now : "") + g_show.trick_line))
    attach_showplay_text(true, stored);
}

// Rebuilds the hands for the show's position: each card with its owner in
// the deal, unless the show played it before this position.
void set_position(const showplay_item* sp) {
  for (int card = 0; card < 52; ++card) {
    const int owner = card_owner(card);
    for (int seat = NORTH; seat <= WEST; ++seat) {
      uint8_t& c = g_show.cards[seat][card_suit(card)][card_rank(card)];
      // With the position at move 8, a card played at move 5 stays played, while one played at
      // move 9 goes back to its owner. This lets a show step back as well as forward.
      if (c < HELD && c < g_show.move) continue;  // played before the position
      c = seat == owner ? HELD : NOT_HELD;
    }
  }
  // Winners of earlier tricks are kept for the count; the trick of the position and the later ones
  // are open again.
  for (int m = g_show.move / 4; m < 13; ++m) g_show.winners[m] = NO_SEAT;
  for (int seat = NORTH; seat <= WEST; ++seat) draw_hand(seat, sp->card_list);
}

void show_dealing(const showplay_item* sp) {
  // Milliseconds for each card: steps 3 gives 30, and a value below 1 gives 50.
  const int pace = sp->steps < 1 ? 50 : sp->steps * 10;
  // The first pass fills the table without a pause and draws the complete hands. The second starts
  // from an empty table and redraws the receiving hand after each card.
  for (int pass = 0; pass < 2; ++pass) {
    clear_cards();
    for (const uint16_t* e = sp->card_list; e && *e != SHOWPLAY_LIST_END; ++e) {
      const int card = *e & 0xff, seat = *e >> 8;
      // An entry that is no card or has no seat ends the list early, before it could index outside
      // the table.
      if (card > 51 || !is_seat(seat)) break;
      g_show.cards[seat][card_suit(card)][card_rank(card)] = HELD;
      if (pass == 1) {
        draw_hand(seat);
        wait_ms(pace);
      }
    }
    if (pass == 0)
      for (int seat = NORTH; seat <= WEST; ++seat) draw_hand(seat);
  }
  if (is_seat(sp->seat)) show_player_to_play(sp->seat);
}

void show_bids(const showplay_item* sp) {
  clear_table_trick();
  sink()->show_auction(-1);
  sink()->show_table_centre(false);
  show_player_to_play(NO_SEAT);
  sink()->show_result_tricks(-1, -1);
  show_all_hands(13, true);
  if (sp->entry_count > 0) {
    // The real auction is put aside before the prepared calls are made; show_clear brings it back.
    save_and_reset_auction();
    const showplay_entry* e = static_cast<const showplay_entry*>(sp->entries);
    for (int n = 0; n < sp->entry_count; ++n) {
      char text[16];
      {
        english_phase english;
        std::snprintf(text, sizeof text, "%s", call_text(e[n].value, 'p'));
      }
      // The bidder is asked for anew with each call, so the entries carry just the call and its
      // mark.
      send_player_msg(get_bidder(), PM_PREPARED_CALL, text);
      if (e[n].flag) set_last_call_mark(e[n].flag);
    }
    if (window_sink* w = get_window_sink()) w->redraw_contract_box();
  }
  refresh_table();
  sink()->show_result_tricks(0, 0);
}

void show_clear() {
  sink()->control_remark(BTN_BACK, false);
  sink()->name_remark(BTN_CONTINUE, TEXT_CONTINUE);
  restore_saved_auction();
  // Outside game state 8 there is no show display to undo beyond the hands.
  if (get_gstat() != 8) {
    show_all_hands(13, true);
    return;
  }
  const bool played = g_show.move > 0;
  if (played) {
    int ours = 0, theirs = 0;
    count_tricks(show_declarer(), &ours, &theirs);
    sink()->show_result_tricks(ours, theirs);
    if (window_sink* w = get_window_sink()) w->redraw_contract_box();
  }
  sink()->show_table_centre(true);
  clear_table_trick();
  show_player_to_play(NO_SEAT);
  // Without four hands and a declarer the lesson goes straight on to its next items after 100 ms,
  // and the hands are not redrawn here.
  if (get_cards_item_hand_count() != 4 || !is_seat(show_declarer())) {
    set_train_timer_action(TIMER_NEXT_ITEMS);
    sink()->set_lesson_timer(100);
    return;
  }
  if (played) show_all_hands(13, true);
}

// Takes tenths of a second, so 15 arms the timer for 1500 ms. The action is set first, so that the
// timer finds it when it fires.
void set_show_timer(int tenths) {
  monitor_print(CH_BID_PLAY, "-- run_showplay_trick SetTimer %d\n", tenths);
  set_train_timer_action(TIMER_SHOWPLAY_TRICK);
  sink()->set_lesson_timer(tenths * 100);
}

// The next item after the current one, false ifs passed over.
const lesson_item* following_item(const lesson_item* i) {
  for (i = i ? i->next : nullptr; i;) {
    if (i->kind == IK_IF && !eval_if(static_cast<const lesson_cond*>(i->payload))) {
      int depth = 0;
      const lesson_item* j = i->next;
      for (; j; j = j->next) {
        if (j->kind == IK_IF) ++depth;
        else if (j->kind == IK_END_IF && depth-- == 0) break;
      }
      i = j ? j->next : nullptr;
    } else if (i->kind == IK_END_IF) {
      i = i->next;
    } else {
      break;
    }
  }
  return i;
}

bool is_quiz_of_play(const lesson_item* i) { return i && (i->kind == IK_PQUIZ || i->kind == IK_GQUIZ); }

}  // namespace

void run_showplay_item(showplay_item* sp) {
  monitor_print(CH_BID_PLAY, "--> run_showplay_item - at tr %d m %d - cards %d (ltm %d)\n", sp->form, sp->move,
                sp->entry_count, g_show.last_move);
  // The first show item of a lesson moves the game to state 8 and builds the control line; later
  // items find the state set and skip this.
  if (get_gstat() < 8) {
    sink()->set_keep_next(true);
    set_gstat(8);
    set_gstat_detail(9);
    if (window_sink* w = get_window_sink()) w->make_control_line("SHPL", 1);
  }
  switch (sp->form) {
    case SHOWPLAY_DEALING:
      show_dealing(sp);
      break;
    case SHOWPLAY_BIDS:
      show_bids(sp);
      break;
    case SHOWPLAY_LOADPLAY:
      break;
    case SHOWPLAY_CLEAR:
      show_clear();
      break;
    default: {
      // Here form is the trick counted from 0, so 12 is the last one.
      if (sp->form > 12) break;
      g_show.running = true;
      // Form 2 with move 1 gives move 9.
      g_show.move = 4 * sp->form + sp->move;
      // This must come before the count, because it removes the winners of tricks from this
      // position on.
      set_position(sp);
      int ours = 0, theirs = 0;
      count_tricks(show_declarer(), &ours, &theirs);
      sink()->show_result_tricks(ours, theirs);
      if (g_show.move == 0) write_diagram();
      sink()->show_table_centre(false);
      // A show that starts in the middle of a trick keeps the cards already on the table.
      if (sp->move == 0) clear_table_trick();
      run_showplay_trick(sp, true);
      break;
    }
  }
  monitor_print(CH_BID_PLAY, "<-- run_showplay_item\n");
}

// With an item the sequence starts from its first entry; with null it goes on at next_entry.
// Without pace the pauses between cards are left out and the entries run through in one call.
void run_showplay_trick(showplay_item* sp, bool pace) {
  const int declarer = show_declarer();
  if (sp) {
    g_show.item = sp;
    g_show.next_entry = 0;
    g_show.seat = sp->seat;
    g_show.trick_line.clear();
    show_player_to_play(sp->seat);
    if (sp->steps > 1) {
      int d = sp->steps - 1;
      // Text-only mode shortens long waits: steps 21 would wait 20 tenths, but waits 20 / 2 + 5 =
      // 15.
      if (sp->steps > 11 && get_effective_explain_mode() == 2) d = (sp->steps - 1) / 2 + 5;
      set_show_timer(d);
      return;
    }
  }
  sp = g_show.item;
  if (!sp) return;
  monitor_print(CH_BID_PLAY, "--> run_showplay_trick - nr %d pl %c\n", g_show.next_entry, seat_letter_en(g_show.seat));
  // Tenths of a second; -1 means that the item sets none and gives one second.
  const int default_delay = sp->count == -1 ? 10 : sp->count;
  const showplay_entry* entries = static_cast<const showplay_entry*>(sp->entries);
  while (g_show.next_entry < sp->entry_count) {
    // The index moves on before the entry is handled, so a return to wait for the timer resumes at
    // the following card.
    const showplay_entry& e = entries[g_show.next_entry++];
    const bool last = g_show.next_entry == sp->entry_count;
    // A change of seat clears the table and counts as no move. Its own pause is 500 ms unless the
    // entry gives one.
    if (e.flag == SEAT_ENTRY) {
      g_show.seat = e.value;
      if (pace && default_delay > 0) wait_ms(e.count == -1 ? 500 : e.count * 100);
      clear_table_trick();
      if (last) show_player_to_play(g_show.seat);
      continue;
    }
    const int seat = g_show.seat;
    if (!is_seat(seat)) break;
    const int suit = card_suit(e.value);
    int rank = card_rank(e.value);
    // Lowest and highest are settled at this moment, so they depend on the cards that the show has
    // played so far.
    if (rank == 13 || rank == 14) rank = pick_rank(seat, suit, rank);
    // A seat that cannot play the card is reported and the entry passed over; move and seat stay
    // as they were.
    if (rank < 0 || rank > 12) {
      monitor_print(CH_SYSERR, "show-play: %c holds no %c at move %d\n", seat_letter_en(seat), SUIT_LETTERS[suit],
                    g_show.move);
      continue;
    }
    const int card = make_card(rank, suit);
    // The cap of 52 keeps the value below HELD, so the card still reads as played.
    g_show.cards[seat][suit][rank] = static_cast<uint8_t>(g_show.move < HELD ? g_show.move : HELD - 1);
    draw_suit(seat, suit);
    const bool winner = e.flag == 1;
    // The limit keeps the index within the 13 tricks: move 51 gives 12.
    if (winner && g_show.move < 52) g_show.winners[g_show.move / 4] = seat;
    const int delay = e.count != -1 ? e.count : default_delay;
    if (delay > 0) show_played_card(seat, card, true, winner);
    char cell[24];
    // The first card of a trick opens its line: move 8 by West gives " 3. W:  ".
    if (g_show.move % 4 == 0) {
      std::snprintf(cell, sizeof cell, "%2d. %c:  ", g_show.move / 4 + 1, seat_letter_en(seat));
      g_show.trick_line += cell;
    }
    // Only the winning card gets a sign: plus for the declaring side or when no declarer is known,
    // minus for the defenders.
    const char mark = !winner ? ' ' : !is_seat(declarer) || seat % 2 == declarer % 2 ? '+' : '-';
    std::snprintf(cell, sizeof cell, "\\s%c%c%c  ", SUIT_LETTERS[suit], rank_letter(rank), mark);
    g_show.trick_line += cell;
    g_show.seat = next_seat(seat);
    ++g_show.move;
    const bool trick_done = g_show.move % 4 == 0;
    if (trick_done) {
      g_show.trick_line += '\n';
      int ours = 0, theirs = 0;
      count_tricks(declarer, &ours, &theirs);
      sink()->show_result_tricks(ours, theirs);
    }
    if (delay > 0 && pace && !last) {
      const int d = delay >= 11 && get_effective_explain_mode() == 2 ? delay / 2 + 5 : delay;
      // Pauses above one second, and those after a full trick, go through the timer and leave this
      // method. Shorter ones wait in place, and a single tenth is not waited for. In text-only
      // mode a delay of 11 becomes 11 / 2 + 5 = 10 and so waits in place within a trick.
      if (d > 10 || trick_done) {
        set_show_timer(d);
        monitor_print(CH_BID_PLAY, "<-- run_showplay_trick - nr %d pl %c\n", g_show.next_entry,
                      seat_letter_en(g_show.seat));
        return;
      }
      if (d > 1) wait_ms(d * 100);
    }
  }
  g_show.last_move = g_show.move;
  // The extra tricks go to the declaring side in the display alone; the stored winners do not
  // change, so a later count leaves them out.
  if (sp->score_tricks > 0) {
    int ours = 0, theirs = 0;
    count_tricks(declarer, &ours, &theirs);
    sink()->show_result_tricks(ours + sp->score_tricks, theirs);
  }
  attach_trick_line();
  end_showplay_trick(sp->entry_count > 4);
  monitor_print(CH_BID_PLAY, "<-- run_showplay_trick - nr %d pl %c\n", g_show.next_entry, seat_letter_en(g_show.seat));
}

void end_showplay_trick(bool flag) {
  run_modes& m = get_run_modes();
  const lesson_item* current = get_act_play().item;
  if (!m.brp) {
    m.ncb = true;
    monitor_print(CH_BID_PLAY, "-- end_showplay_trick, now: %d\n", current ? current->kind : -1);
    // Continue stays off when a play quiz is current or comes directly after this show.
    if (is_quiz_of_play(current) ||
        (current && current->kind == IK_SHOWPLAY && is_quiz_of_play(following_item(current))))
      m.ncb = false;
  }
  // While a sound plays the buttons are left alone, but ncb already holds the value meant for
  // Continue.
  if (!m.sound_playing) {
    sink()->control_remark(BTN_BACK, flag);
    set_backbutton();
    sink()->control_remark(BTN_CONTINUE, m.ncb);
  }
  g_show.running = false;
}

void stop_showplay() {
  // The timer is stopped just for a running show, since it also serves other lesson actions.
  if (g_show.running) sink()->kill_lesson_timer();
  sink()->show_table_centre(true);
  g_show.running = false;
}

bool showplay_running() { return g_show.running; }
void set_showplay_running(bool on) { g_show.running = on; }
int get_showplay_move() { return g_show.move; }

// Emptying the text stores lets new texts overwrite the old ones, so print lists must no longer
// point to them. The running flag outlives the reset.
void reset_showplay() {
  const bool running = g_show.running;
  g_show.item = nullptr;
  g_show.next_entry = 0;
  g_show.move = g_show.last_move = 0;
  g_show.trick_line.clear();
  g_show.tricks.used = g_show.diagrams.used = 0;
  g_show.running = running;
  clear_cards();
  clear_winners();
}
