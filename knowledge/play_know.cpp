/*
 * Keeps one knowledge record per trick and per viewer other than dummy, and points its users at
 * the one in force. A deal starts in a fixed order: init_play_know fills slot 0 with the widest
 * ranges, know_card_gone takes out each card the viewer sees, and init_unseen_split halves what is
 * left and copies it to slot 1. After that set_active_player chooses the record, deriving it from
 * the trick before when needed. The shared g_play holds plain pointers into the store, so lookups
 * such as get_current_pb follow whichever viewer was selected last.
 */
#include "knowledge/play_know.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/auction.h"
#include "core/cards.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"
#include "knowledge/play_facts.h"

namespace {

constexpr int VIEWERS = 3, TRICKS = 13;
// START_PROB is also a marker: init_unseen_split counts only cards still exactly at this value, so
// between set-up and split no chance may change except through know_card_gone.
constexpr int START_PROB = 50, SHOWN_PROB = 25;

// Allocated at the first start of play and kept for the program's life.
struct play_store {
  // Indexed by trick, then by viewer_index. An entry after the starting trick means something only
  // once set_active_player has derived it.
  play_know save_pb[TRICKS][VIEWERS];
  play_know first_pb[VIEWERS];  // each viewer's record right after the split
  bidding_shown_block shown[VIEWERS];
  // There is a single copy, so a second save replaces the first.
  play_know save_current;
};

struct play_state {
  std::unique_ptr<play_store> store;
  std::array<std::array<rel_list, 4>, 4> rel_lists;
  // By viewer seat, then slot. NO_SEAT means not filled yet; readers then work the hands out from
  // the contract.
  int slot_player[4][2] = {{NO_SEAT, NO_SEAT}, {NO_SEAT, NO_SEAT}, {NO_SEAT, NO_SEAT}, {NO_SEAT, NO_SEAT}};
  bool changed[4] = {};
  bool changed_spare = false;
  int delta = 0;
  play_know* current = nullptr;
  play_know* previous = nullptr;
  bidding_shown_block* shown = nullptr;
  int active = NO_SEAT;
  bool sampling = false;
  int start_trick = 0;
  // Handed out while no record exists, emptied each time.
  play_know empty;
  bidding_shown_block empty_shown;
};
play_state g_play;

// The index of a seat's records: dummy uses the declarer's, and the seats
// after dummy move down by one. -1 without a contract.
int viewer_index(int seat) {
  const int dummy = get_dummy();
  if (!is_seat(seat) || !is_seat(dummy)) return -1;
  if (seat == dummy) seat = get_declarer();
  if (!is_seat(seat)) return -1;
  // With dummy at seat 1 and declarer at 3, seats 0, 2 and 3 give 0, 1 and 2, which fits VIEWERS.
  return seat - (seat > dummy ? 1 : 0);
}

int clamp_trick(int trick) { return std::clamp(trick, 0, TRICKS - 1); }

int current_trick() { return clamp_trick(get_trick_nr()); }

// The two unseen hands of a viewer, from the contract.
bool unseen_hands(int viewer, int out[2]) {
  const int declarer = get_declarer();
  if (!is_seat(viewer) || !is_seat(declarer)) return false;
  if (viewer == declarer || viewer == partner_of(declarer)) {
    out[0] = next_seat(declarer);
    out[1] = prev_seat(declarer);
  } else {
    out[0] = declarer;
    out[1] = partner_of(viewer);
  }
  return true;
}

// One scratch record is shared by all callers. Each call wipes it, so nothing written to it lasts
// and a reference obtained earlier sees the reset.
play_know& empty_record() {
  g_play.empty = play_know{};
  return g_play.empty;
}

// Fills slot 0 only; the suits and totals of slot 1 stay zero until init_unseen_split copies them
// over. The maxima suppose that no card has been seen yet, and know_card_gone counts them down.
void set_up_record(play_know& r, int trick) {
  r = play_know{};
  for (int s = 0; s < 4; ++s) {
    r.miss[s] = 13;
    r.sum_hcp[s] = 100;
  }
  pb_hand& h = r.hand[0];
  h.cards = static_cast<int16_t>(13 - trick);
  h.hcp_max = 400;
  h.tpn_max = 500;
  h.tps_max = 500;
  h.tps_suit = 4;
  h.pen_x = 255;
  std::fill(std::begin(h.suit_index), std::end(h.suit_index), uint8_t{4});
  clear_auction_facts(r.facts[0]);
  clear_auction_facts(r.facts[1]);
  clear_signal_record(r.signals[0]);
  clear_signal_record(r.signals[1]);
  for (pb_suit& s : r.suit[0]) {
    s.max_len = 13;
    s.hon_max = 130;
    std::fill(std::begin(s.prob), std::end(s.prob), uint8_t{START_PROB});
  }
}

}  // namespace

void clear_play_know() {
  if (g_play.store)
    for (auto& trick : g_play.store->save_pb)
      for (play_know& r : trick) r = play_know{};
  // These lists live outside the store, so they are emptied even when no store exists.
  clear_rel_lists();
}

void init_play_know(int seat, int trick) {
  if (!is_seat(seat)) return;
  int players[2];
  if (!unseen_hands(seat, players)) {
    monitor_print(CH_SYSERR, "init_play_know: no contract for %s\n", seat_name(seat));
    return;
  }
  trick = clamp_trick(trick);
  g_play.start_trick = trick;
  if (!g_play.store) g_play.store = std::make_unique<play_store>();
  g_play.slot_player[seat][0] = players[0];
  g_play.slot_player[seat][1] = players[1];
  // Dummy must stop here: viewer_index maps it to declarer, whose record would otherwise be
  // overwritten.
  if (seat == get_dummy()) return;
  const int v = viewer_index(seat);
  if (v < 0) return;
  play_store& st = *g_play.store;
  // Only the starting trick's record is reset below. Those of other tricks keep old contents until
  // they are copied over, so their relation lists are freed now.
  for (auto& t : st.save_pb)
    for (rel_list& list : t[v].rels) free_rel_list(list);
  clear_rel_lists();
  play_know& r = st.save_pb[trick][v];
  set_up_record(r, trick);
  g_play.active = seat;
  g_play.current = &r;
  g_play.previous = &st.first_pb[v];
  g_play.shown = &st.shown[v];
  // All four shown hands start from the blank slot 0, before any seen card is taken out, with each
  // card at an even share among four seats.
  for (int p = 0; p < 4; ++p) {
    g_play.shown->hand[p] = r.hand[0];
    for (int s = 0; s < 4; ++s) {
      pb_suit& b = g_play.shown->suit[p][s];
      b = r.suit[0][s];
      std::fill(std::begin(b.prob), std::end(b.prob), uint8_t{SHOWN_PROB});
    }
  }
}

void know_card_gone(int suit, int rank) {
  if (!g_play.current || suit < 0 || suit > 3 || rank < 0 || rank > 12) return;
  play_know& r = *g_play.current;
  pb_suit& s = r.suit[0][suit];
  // A card already taken out stays out: the counts must not lose it twice.
  if (s.prob[rank] == 0) return;
  r.miss[suit]--;
  // For an ace this is 43, so the suit's points fall from 100 to 57 and the hand's maximum from
  // 400 to 357.
  const int points = honour_points(rank);
  r.sum_hcp[suit] = static_cast<int16_t>(r.sum_hcp[suit] - points);
  r.hand[0].hcp_max = static_cast<int16_t>(r.hand[0].hcp_max - points);
  s.max_len = static_cast<int16_t>(std::max(0, s.max_len - 1));
  s.prob[rank] = 0;
}

void init_unseen_split(int seat) {
  const int v = viewer_index(seat);
  if (!g_play.store || v < 0 || seat == get_dummy()) return;
  play_store& st = *g_play.store;
  play_know& r = st.save_pb[g_play.start_trick][v];
  g_play.active = seat;
  g_play.current = &r;
  int unseen_points = 0;
  for (int suit = 0; suit < 4; ++suit) {
    pb_suit& s = r.suit[0][suit];
    int exp = 0, exp100 = 0, points = 0;
    for (int rank = 0; rank < 13; ++rank) {
      if (s.prob[rank] != START_PROB) continue;
      exp += 10;
      exp100 += 100;
      points += honour_points(rank);
    }
    // Each unseen card counts half for either hand. Seven unseen cards including the ace and queen
    // give 35 tenths, 350 hundredths and 31 points (43 + 19, halved).
    s.exp = static_cast<int16_t>(exp / 2);
    s.exp100 = static_cast<int16_t>(exp100 / 2);
    s.points = static_cast<int16_t>(points / 2);
    for (int c : {PC_LENGTH, PC_POINTS, PC_ACE, PC_KING, PC_QUEEN, PC_JACK, PC_GENERAL}) s.cert[c] = CERT_FIRST;
    r.suit[1][suit] = s;
    unseen_points += r.sum_hcp[suit];
  }
  r.hand[0].exp_hcp = static_cast<int16_t>(unseen_points / 2);
  r.hand[0].cert_hcp = CERT_FIRST;
  r.hand[1] = r.hand[0];
  r.facts[1] = r.facts[0];
  r.signals[1] = r.signals[0];
  // A suit that the viewer sees entirely has nothing left to guess.
  for (int suit = 0; suit < 4; ++suit)
    if (r.miss[suit] == 0) settle_suit(suit);
  // A start after the opening lead also leaves a copy in the trick before, which reset_trick_know
  // uses to restore the starting trick.
  if (g_play.start_trick > 0) st.save_pb[g_play.start_trick - 1][v] = r;
  st.first_pb[v] = r;
  g_play.previous = &st.first_pb[v];
}

void set_active_player(int seat, int trick) {
  if (!is_seat(seat)) return;
  const int t = trick == 13 ? current_trick() : clamp_trick(trick);
  if (get_monitor_amount(CH_PLAY_KNOW) > 1)
    monitor_print(CH_PLAY_KNOW, "*** set_active_player: %s %d\n", seat_name(seat), t + 1);
  if (!g_play.store) return;
  const int v = viewer_index(seat);
  if (v < 0) {
    monitor_print(CH_SYSERR, "set_active_player: no contract for %s\n", seat_name(seat));
    return;
  }
  play_store& st = *g_play.store;
  g_play.active = seat;
  play_know& r = st.save_pb[t][v];
  g_play.current = &r;
  g_play.shown = &st.shown[v];
  // A record after the starting trick is copied from its predecessor once; selecting it again
  // keeps what has been learned since.
  if (t > g_play.start_trick && !r.built) {
    r = st.save_pb[t - 1][v];
    r.built = 1;
  }
  // The next trick's record has to be derived again, because this one may still change.
  if (t < TRICKS - 1) st.save_pb[t + 1][v].built = 0;
  g_play.previous = t > g_play.start_trick ? &st.save_pb[t - 1][v] : &st.first_pb[v];
}

void reset_trick_know() {
  if (!g_play.store) return;
  play_store& st = *g_play.store;
  const int t = current_trick();
  for (int v = 0; v < VIEWERS; ++v) {
    // The starting trick is never derived by set_active_player, so it gets back the copy left by
    // init_unseen_split. For a later trick, clearing the flag is enough to have it copied anew.
    if (t == g_play.start_trick && t != 0) st.save_pb[t][v] = st.save_pb[t - 1][v];
    st.save_pb[t][v].built = 0;
  }
}

play_know& get_current_pb() { return g_play.current ? *g_play.current : empty_record(); }

play_know& get_pb_of_trick(int trick) {
  if (trick < 0 || trick > 12) {
    monitor_print(CH_SYSERR, "-- inv tr %d\n", trick);
    trick = current_trick();
  }
  const int v = viewer_index(g_play.active);
  if (!g_play.store || v < 0) return empty_record();
  return g_play.store->save_pb[trick][v];
}

play_know& get_previous_pb() { return g_play.previous ? *g_play.previous : empty_record(); }

bidding_shown_block& get_bidding_shown() {
  if (g_play.shown) return *g_play.shown;
  g_play.empty_shown = bidding_shown_block{};
  return g_play.empty_shown;
}

int get_active_player() { return g_play.active; }
int get_know_start_trick() { return g_play.start_trick; }

int know_slot_of(int viewer, int seat) {
  if (!is_seat(viewer)) return 0;
  int players[2] = {g_play.slot_player[viewer][0], g_play.slot_player[viewer][1]};
  if (players[1] == NO_SEAT) unseen_hands(viewer, players);
  // A seat that is neither unseen hand also gives 0; active_slot_of is the call that tells the
  // difference.
  return seat == players[1] ? 1 : 0;
}

int know_player_of_slot(int viewer, int slot) {
  if (!is_seat(viewer) || slot < 0 || slot > 1) return NO_SEAT;
  int players[2] = {g_play.slot_player[viewer][0], g_play.slot_player[viewer][1]};
  if (players[slot] == NO_SEAT && !unseen_hands(viewer, players)) return NO_SEAT;
  return players[slot];
}

int active_slot_of(int seat) {
  if (!g_play.current || !is_seat(seat) || viewer_index(g_play.active) < 0) return -1;
  for (int slot = 0; slot < 2; ++slot)
    if (know_player_of_slot(g_play.active, slot) == seat) return slot;
  return -1;
}

int player_to_defense(int seat) {
  const int declarer = get_declarer();
  if (is_seat(declarer)) {
    if (seat == next_seat(declarer)) return 0;
    if (seat == prev_seat(declarer)) return 1;
  }
  monitor_print(CH_SYSERR, "inv player_to_defense %d\n", seat);
  return 0;
}

void save_current_know() {
  if (!g_play.store || !g_play.current) return;
  g_play.store->save_current = *g_play.current;
  // The flag survives restore_current_know, so one copy can be restored repeatedly until
  // clear_current_saved ends the sampling.
  g_play.sampling = true;
}

void restore_current_know() {
  if (!g_play.store || !g_play.current) return;
  *g_play.current = g_play.store->save_current;
}

void clear_current_saved() { g_play.sampling = false; }
bool is_sampling() { return g_play.sampling; }

bool is_suit_settled(int suit) {
  if (!g_play.current || suit < 0 || suit > 3) return false;
  return g_play.current->suit[0][suit].settled && g_play.current->suit[1][suit].settled;
}

int get_card_prob(int card) {
  if (!g_play.current || !is_card(card)) return 0;
  const play_know& r = *g_play.current;
  const int suit = card_suit(card);
  // The result is the chance of slot 0. A hand with no room left in the suit overrides the stored
  // value: 0 if that is slot 0, 100 if it is slot 1.
  if (r.suit[0][suit].max_len == 0) return 0;
  if (r.suit[1][suit].max_len == 0) return 100;
  return r.suit[0][suit].prob[card_rank(card)];
}

int get_card_prob_of(int seat, int suit, int rank) {
  if (suit < 0 || suit > 3 || rank < 0 || rank > 12) return 0;
  const int slot = active_slot_of(seat);
  if (slot < 0) return card_owner(make_card(rank, suit)) == seat ? 100 : 0;
  // Reads the record from the start of the trick, so conclusions drawn during the trick do not
  // show here.
  return get_previous_pb().suit[slot][suit].prob[rank];
}

rel_list* get_rel_list(int a, int b) {
  if (a < 0 || a > 3 || b < 0 || b > 3) return nullptr;
  return &g_play.rel_lists[a][b];
}

void clear_rel_lists() {
  for (auto& row : g_play.rel_lists)
    for (rel_list& list : row) free_rel_list(list);
}

bool& suit_changed(int suit) {
  if (suit < 0 || suit > 3) {
    // An invalid suit gets a spare flag, cleared on each call, so a write through the reference
    // touches no real suit.
    g_play.changed_spare = false;
    return g_play.changed_spare;
  }
  return g_play.changed[suit];
}

int& consistency_delta() { return g_play.delta; }

// Assigning a fresh state also releases the store.
void reset_play_know_for_test() { g_play = play_state{}; }
