/*
 * Keeps the record of the thirteen tricks, whose turn it is, and the cards exchanged between hands
 * during play. set_trick_leader names the first leader; then advance_play and record_trick_card
 * alternate, the one moving the turn or opening a trick, the other laying the card and updating
 * the winner, who leads next. g_pos describes the current trick and g_tricks holds the lasting
 * record, so functions that open, rewind or end a trick must change both. Exchanges go through
 * change_cards, which logs them so that reset_tricks can deal the cards back.
 */
#include "core/tricks.h"

#include "core/auction.h"
#include "core/bridge.h"
#include "core/cards.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/playcond.h"
#include "core/types.h"
#include "knowledge/play_updates.h"
#include "lessons/lesson_items.h"

namespace {

// trick_nr is -1 before the play and 0-12 during it; pos is 0-3, the place in the trick of the
// seat to play. pos 3 alone does not mean a finished trick: complete turns true only when the
// fourth card is recorded. The saved fields belong to peek_next_trick.
struct play_position_t {
  int trick_nr;
  int seat_to_play;
  int trick_leader;
  int lead_suit;
  int winner;
  int pos;
  bool complete;
  int saved_seat, saved_leader, saved_lead_suit;
};

// seat1 received card1 and seat2 received card2, while trick was the current trick number.
struct card_change {
  int seat1, seat2, card1, card2, trick;
};

constexpr int MAX_CHANGES = 13;

trick_record g_tricks[13];
play_position_t g_pos;
card_change g_changes[MAX_CHANGES];
int g_change_count = 0;

// Empties the record during static initialization. No change is logged at that point, so the reset
// touches only data of this module.
struct init_t {
  init_t() { reset_tricks(); }
} g_init;

// Tests all pending exchanges again after each recorded card and each settled trick. One already
// made is not repeated, because change_cards refuses it when seat2 no longer owns card1.
void run_conditional_exchanges() {
  for (const cond_card_exchange* x = get_cond_card_exchanges(); x; x = x->next) {
    bool holds = false;
    if (x->kind == 1) holds = check_play_cond(static_cast<const play_cond*>(x->condition), 0);
    else if (x->kind == 2) holds = match_play_pattern(static_cast<const card_pattern*>(x->condition), 1, 1) != 0;
    if (!holds || x->seat1 == NO_SEAT || x->seat2 == NO_SEAT) continue;
    if (change_cards(x->seat1, x->card1, x->seat2, x->card2, false)) {
      show_hand(13, x->seat1, true);
      show_hand(13, x->seat2, true);
    }
  }
}

// Opens the trick after the current number, led by the seat.
void open_trick(int leader) {
  g_pos.pos = 0;
  g_pos.seat_to_play = g_pos.trick_leader = leader;
  g_pos.lead_suit = NO_CARD;
  ++g_pos.trick_nr;
  // After the last trick the number becomes 13, which has no record; this is why the other
  // functions check the range before they index g_tricks.
  if (g_pos.trick_nr <= 12) {
    trick_record& t = g_tricks[g_pos.trick_nr];
    t.position = 0;
    t.leader = t.winner = leader;
  }
}

// Whether the seat followed a lead of the suit with a card of another suit in
// any trick so far (the current one up to the cards played in it).
bool seat_discarded_on(int seat, int suit) {
  for (int i = 0; i <= g_pos.trick_nr && i <= 12; ++i) {
    const trick_record& t = g_tricks[i];
    // Tricks without a leader were not played out, and a leader cannot discard on his own lead.
    if (!is_seat(t.leader) || t.leader == seat) continue;
    const int lead = t.card[t.leader];
    const int c = t.card[seat];
    if (is_card(lead) && card_suit(lead) == suit && is_card(c) && card_suit(c) != suit) return true;
  }
  return false;
}

}  // namespace

void reset_tricks() {
  // Takes the exchanges back newest first, since a card may have moved more than once. Swapping
  // the two cards in the call reverses the move, and no_check lets it work on cards already played
  // and keeps it out of the log.
  for (int i = g_change_count - 1; i >= 0; --i) {
    const card_change& c = g_changes[i];
    change_cards(c.seat1, c.card2, c.seat2, c.card1, true);
  }
  g_change_count = 0;
  for (trick_record& t : g_tricks) {
    for (int& c : t.card) c = NO_CARD;
    t.leader = t.winner = NO_SEAT;
    t.position = 0;
  }
  // Position 3 before trick 0 makes the first advance_play open a trick instead of moving on to
  // the next seat.
  g_pos = play_position_t{-1, NO_SEAT, NO_SEAT, NO_CARD, NO_SEAT, 3, false, NO_SEAT, NO_SEAT, NO_CARD};
}

void set_trick_leader(int seat) { g_pos.seat_to_play = g_pos.trick_leader = seat; }

void advance_play(bool show) {
  // The turn stays where it is until the seat has laid its card, so a repeated call changes
  // nothing.
  if (g_pos.trick_nr >= 0 && g_pos.trick_nr <= 12 && is_seat(g_pos.seat_to_play) &&
      g_tricks[g_pos.trick_nr].card[g_pos.seat_to_play] == NO_CARD)
    return;
  if (g_pos.pos == 3) {
    int leader;
    if (g_pos.trick_nr >= 0) {
      if (show) show_trick_record(g_pos.trick_nr);
      leader = g_pos.winner;
    } else {
      // No trick has been won yet, so the seat from set_trick_leader leads trick 0.
      leader = g_pos.trick_leader;
      g_pos.winner = leader;
    }
    if (show) show_player_to_play(leader);
    open_trick(leader);
    if (show) clear_table_trick();
    g_pos.complete = false;
    if (show) show_player_to_play(leader);
    return;
  }
  ++g_pos.pos;
  g_pos.seat_to_play = next_seat(g_pos.seat_to_play);
  if (g_pos.trick_nr >= 0 && g_pos.trick_nr <= 12) ++g_tricks[g_pos.trick_nr].position;
  if (show) show_player_to_play(g_pos.seat_to_play);
}

void record_trick_card(int card, bool show) {
  const int seat = g_pos.seat_to_play;
  if (g_pos.trick_nr < 0 || g_pos.trick_nr > 12 || !is_seat(seat) || !is_card(card)) return;
  trick_record& t = g_tricks[g_pos.trick_nr];
  t.card[seat] = card;
  if (t.position == 0) {
    t.leader = t.winner = g_pos.winner = seat;
    g_pos.lead_suit = card_suit(card);
  } else {
    const int w = t.card[t.winner];
    // The new card wins with a higher rank in the winner's suit, or as a trump on another suit.
    // With hearts as trumps, the two of hearts beats the ace of spades, a club after it does not,
    // and a later heart is compared by rank.
    if ((card_suit(card) == card_suit(w) && card_rank(card) >= card_rank(w)) ||
        (card_suit(card) != card_suit(w) && card_suit(card) == get_contract_strain())) {
      t.winner = g_pos.winner = seat;
    }
  }
  if (show) {
    note_card_position(seat, card);
    show_suit(13, seat, card_suit(card), true);
    show_played_card(seat, card, true, g_pos.winner == seat);
  }
  g_pos.complete = (g_pos.pos == 3);
  run_conditional_exchanges();
}

void settle_trick() {
  if (g_pos.trick_nr < 0 || g_pos.trick_nr > 12) return;
  const trick_record& t = g_tricks[g_pos.trick_nr];
  for (int s = 0; s < 4; ++s) mark_card_taken(t.card[s]);
  // The cards have just changed status, so conditions that failed before may hold now.
  run_conditional_exchanges();
}

// Opens the next trick provisionally for the seat, then closes it again: from trick 5 to 6 and
// back to 5. Call it with the current trick finished, because closing sets position 3 and complete
// instead of restoring them. There is one set of saved values, so calls must come in pairs and
// cannot nest.
void peek_next_trick(int seat, bool open) {
  if (open) {
    g_pos.pos = 0;
    g_pos.saved_seat = g_pos.seat_to_play;
    g_pos.saved_leader = g_pos.trick_leader;
    g_pos.saved_lead_suit = g_pos.lead_suit;
    g_pos.seat_to_play = g_pos.trick_leader = seat;
    g_pos.lead_suit = NO_CARD;
    const int old = g_pos.trick_nr++;
    if (old <= 11) {
      trick_record& t = g_tricks[g_pos.trick_nr];
      t.position = 0;
      t.leader = t.winner = seat;
    }
    g_pos.complete = false;
  } else {
    g_pos.pos = 3;
    g_pos.seat_to_play = g_pos.saved_seat;
    g_pos.trick_leader = g_pos.saved_leader;
    g_pos.lead_suit = g_pos.saved_lead_suit;
    if (g_pos.trick_nr >= 0 && g_pos.trick_nr <= 12) {
      trick_record& t = g_tricks[g_pos.trick_nr];
      t.leader = t.winner = NO_SEAT;
      t.position = 0;
    }
    --g_pos.trick_nr;
    g_pos.complete = true;
  }
}

void restart_trick() {
  // n is the last trick that stays. In trick 5 at position 2, n is 4 and trick 5 starts again; at
  // position 0, n is 3 and play goes back to trick 4. In trick 0, n is -1 and trick 0 starts
  // again.
  int n = g_pos.trick_nr - 1;
  if (g_pos.trick_nr > 0 && g_pos.pos == 0) --n;
  g_pos.trick_nr = n;
  while (g_change_count > 0 && g_changes[g_change_count - 1].trick > n) --g_change_count;
  const int after = n + 1;
  // The leader comes from the trick's own record, so it must be read before that record is rebuilt
  // below.
  const int leader = (after >= 0 && after <= 12) ? g_tricks[after].leader : NO_SEAT;
  g_pos.seat_to_play = g_pos.trick_leader = leader;
  show_player_to_play(leader);
  g_pos.pos = 0;
  g_pos.lead_suit = NO_CARD;
  g_pos.trick_nr = after;
  if (after >= 0 && after <= 12) {
    trick_record& t = g_tricks[after];
    t.position = 0;
    t.leader = t.winner = leader;
    for (int& c : t.card) c = NO_CARD;
  }
  clear_table_trick();
  g_pos.complete = false;
  show_full_play_record();
}

// Gives card1 to seat1 and card2 to seat2, each from the other's hand; returns false and moves
// nothing when refused. no_check skips the tests of status and discards, the update of what is
// known and the log, but ownership is tested even then.
bool change_cards(int seat1, int card1, int seat2, int card2, bool no_check) {
  monitor_print(CH_BID_PLAY, "- change_cards: (tr %d u%d) %c should take %s ", g_pos.trick_nr,
                no_check ? 1 : 0, seat_letter(seat1), card_text(card1));
  monitor_print(CH_BID_PLAY, "and %c %s", seat_letter(seat2), card_text(card2));
  auto refuse = [](const char* why) {
    monitor_print(CH_BID_PLAY, " - not ok (%s)\n", why);
    return false;
  };
  if (!is_seat(seat1) || !is_seat(seat2) || !is_card(card1) || !is_card(card2))
    return refuse("invalid seat or card");
  if (!no_check) {
    if (get_card_status(card1) != 'H') return refuse("c1 not in hand");
    if (get_card_status(card2) != 'H') return refuse("c2 not in hand");
    // A swap within one suit leaves the suit lengths alone. Across suits, a seat that has
    // discarded on a suit must not receive a card of it, or its earlier discard would become a
    // revoke.
    if (card_suit(card1) != card_suit(card2)) {
      if (seat_discarded_on(seat1, card_suit(card1))) return refuse("p1 has discarded");
      if (seat_discarded_on(seat2, card_suit(card2))) return refuse("p2 has discarded");
    }
  }
  if (card_owner(card1) != seat2) return refuse("c1 not owned by p2");
  if (card_owner(card2) != seat1) return refuse("c2 not owned by p1");
  give_card(seat1, card1, false);
  give_card(seat2, card2, false);
  if (!no_check) {
    change_cards_know(seat1, card1, seat2, card2);
    if (g_change_count >= MAX_CHANGES) {
      monitor_print(CH_SYSERR, "too many card changes!\n");
    } else {
      g_changes[g_change_count++] = {seat1, seat2, card1, card2, g_pos.trick_nr};
    }
  }
  monitor_print(CH_BID_PLAY, " - ok\n");
  return true;
}

// Gives the declarer the next n tricks and the defenders, in the person of the declarer's
// left-hand opponent, the rest. With trick 9 complete and n = 2, tricks 10 and 11 go to the
// declarer and 12 to the defence.
void claim_remaining_tricks(int n) {
  if (n < 0) n = 0;
  int first = g_pos.trick_nr < 0 ? 0 : g_pos.trick_nr;
  // A complete trick keeps its winner; an unfinished one is the first to be claimed.
  if (g_pos.trick_nr >= 0 && g_pos.pos == 3 && g_pos.complete) ++first;
  const int declarer = get_declarer();
  const int lho = is_seat(declarer) ? next_seat(declarer) : NO_SEAT;
  if (first <= 12) {
    trick_record& cur = g_tricks[first];
    if (first == g_pos.trick_nr && (!is_seat(cur.leader) || cur.card[cur.leader] == NO_CARD))
      cur.leader = NO_SEAT;
    for (int t = first; t <= 12; ++t) {
      g_tricks[t].winner = n > 0 ? declarer : lho;
      if (n > 0) --n;
      // Without a leader the trick counts as not played: get_trick_winner reports nobody, while
      // the trick counts still read the winner set above.
      if (t > g_pos.trick_nr) g_tricks[t].leader = NO_SEAT;
    }
  }
  mark_all_cards_taken();
  // Position 3 of trick 12 makes the counting functions include all thirteen tricks.
  g_pos.pos = 3;
  g_pos.trick_nr = 12;
}

// Tells whether b, played after a, beats it, not the reverse. A card of another suit wins only as
// a trump; equal ranks in one suit give true.
bool is_card_higher_tr(int a, int b, int trump) {
  if (card_suit(a) == card_suit(b)) return card_rank(b) >= card_rank(a);
  return card_suit(b) == trump;
}

bool is_card_higher(int a, int b) { return is_card_higher_tr(a, b, get_contract_strain()); }

int get_trick_leader() { return g_pos.trick_leader; }
int get_lead_suit() { return g_pos.lead_suit; }
int get_current_player() { return g_pos.seat_to_play; }
int get_trick_pos() { return g_pos.pos; }
int get_trick_nr() { return g_pos.trick_nr; }
bool is_trick_complete() { return g_pos.complete; }

const trick_record* get_trick(int trick) {
  return (trick >= 0 && trick <= 12) ? &g_tricks[trick] : nullptr;
}

int get_trick_card(int seat) {
  // NO_SEAT stands for the seat whose turn it is.
  if (seat == NO_SEAT) seat = g_pos.seat_to_play;
  if (!is_seat(seat) || g_pos.trick_nr < 0 || g_pos.trick_nr > 12) return NO_CARD;
  return g_tricks[g_pos.trick_nr].card[seat];
}

int get_trick_winner(int trick, int* card) {
  int winner = NO_SEAT;
  if (trick >= 0 && trick <= 12 && g_tricks[trick].leader != NO_SEAT)
    winner = (trick == g_pos.trick_nr) ? g_pos.winner : g_tricks[trick].winner;
  if (card) *card = (is_seat(winner) && trick >= 0 && trick <= 12) ? g_tricks[trick].card[winner] : NO_CARD;
  return winner;
}

int get_tricks_left() {
  // The current trick counts as left until it is complete: in trick 5 the result is 8, then 7
  // after the fourth card.
  int left = 13 - g_pos.trick_nr;
  if (g_pos.complete && g_pos.pos == 3) --left;
  return left;
}

// Counts among the first n tricks, numbers 0 to n - 1. 255 stands for the tricks so far, with the
// current one included from position 3 on.
int count_declarer_tricks(int n) {
  if (n == 255) n = g_pos.trick_nr + ((g_pos.pos == 3 && g_pos.trick_nr >= 0) ? 1 : 0);
  if (n > 13) n = 13;
  const int side = get_declaring_side();
  int won = 0;
  for (int t = 0; t < n; ++t)
    if (is_seat(g_tricks[t].winner) && side_of(g_tricks[t].winner) == side) ++won;
  return won;
}

int get_declarer_tricks() {
  return count_declarer_tricks(g_pos.trick_nr + (g_pos.pos == 3 ? 1 : 0));
}

int get_declarer_tricks_before() { return count_declarer_tricks(g_pos.trick_nr); }

int count_defender_tricks(int n) {
  if (n == 255) n = g_pos.trick_nr + ((g_pos.pos == 3 && g_pos.trick_nr >= 0) ? 1 : 0);
  if (n > 13) n = 13;
  // Before the play 255 leads to -1, which would otherwise come back as a negative count.
  if (n < 0) n = 0;
  return n - count_declarer_tricks(n);
}

int get_defender_tricks() {
  const int n = g_pos.trick_nr + (g_pos.pos == 3 ? 1 : 0);
  return n - count_declarer_tricks(n);
}

bool has_played_card(const trick_record* t, int seat, int card) {
  if (!t || !is_seat(t->leader)) return false;
  // position is the number of seats before the one to play, so at 2 only the leader and the next
  // seat are looked at.
  for (int i = 0, s = t->leader; i < t->position; ++i, s = next_seat(s))
    if (s == seat) return t->card[s] == card;
  return false;
}

bool has_played_suit(const trick_record* t, int seat, int suit) {
  if (!t || !is_seat(t->leader)) return false;
  for (int i = 0, s = t->leader; i < t->position; ++i, s = next_seat(s))
    if (s == seat) return is_card(t->card[s]) && card_suit(t->card[s]) == suit;
  return false;
}

// Goes back through the tricks to the latest lead by the declaring side. suit_flags marks the
// suits led on the way, that lead included. When none is found, card and seat stay NO_CARD and
// NO_SEAT, but the flags of the defenders' leads remain.
void find_last_declarer_lead(int* card, int* seat, int suit_flags[4]) {
  *card = NO_CARD;
  *seat = NO_SEAT;
  for (int s = 0; s < 4; ++s) suit_flags[s] = 0;
  // At position 0 the current trick may have no lead yet, so the search begins one trick earlier.
  int from = g_pos.trick_nr - (g_pos.pos == 0 ? 1 : 0);
  if (from > 12) from = 12;
  const int side = get_declaring_side();
  // Trick 0 is left out because the opening lead belongs to the defenders.
  for (int i = from; i >= 1; --i) {
    const trick_record& t = g_tricks[i];
    if (!is_seat(t.leader)) continue;
    const int lead = t.card[t.leader];
    if (is_card(lead)) suit_flags[card_suit(lead)] = 1;
    if (side_of(t.leader) == side) {
      *card = lead;
      *seat = t.leader;
      return;
    }
  }
}

void finish_trick_record(bool show) {
  // An unfinished trick is only logged; the record and the position stay as they are.
  if (g_pos.pos != 3) monitor_print(CH_SYSERR, "old trick incomplete\n");
  if (show) show_full_play_record();
}

int get_card_change_count() { return g_change_count; }
