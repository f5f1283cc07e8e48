/*
 * Turns a player's lead or signal into new card chances and expected lengths. normalise lays out a
 * suit's live cards as rows from the top, with each seat's chance and length. The readers use such
 * a table to decide which cards the play makes likelier or less likely, and hand weights to
 * adjust_card_prob, which passes on the new chance and gives the other unseen hand the balance.
 * The table is a snapshot and does not follow those changes. The active viewer must be set first,
 * since otherwise the unseen hands have no slot.
 */
#include "knowledge/play_reading.h"

#include <algorithm>

#include "core/auction.h"
#include "core/cards.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"
#include "knowledge/conventions.h"
#include "knowledge/play_facts.h"
#include "knowledge/play_know.h"

namespace {

bool valid_suit(int suit) { return suit >= 0 && suit <= 3; }
bool valid_rank(int rank) { return rank >= 0 && rank <= 12; }

// The chance that the seat holds the card as the viewer sees it: exact for
// the viewer and dummy, from the play knowledge for the unseen hands.
int seat_prob(int viewer, int seat, int suit, int rank) {
  const int card = make_card(rank, suit);
  // A card no longer held has no chance for any seat, whatever the record still says.
  if (get_card_status(card) != 'H') return 0;
  if (seat == viewer || seat == get_dummy()) return card_owner(card) == seat ? 100 : 0;
  const int slot = active_slot_of(seat);
  if (slot < 0) return 0;
  return get_current_pb().suit[slot][suit].prob[rank];
}

int contract_kind(int strain) { return strain == NOTRUMP ? CONTRACT_NOTRUMP : CONTRACT_SUIT; }

bool is_defender(int seat) {
  const int declarer = get_declarer();
  return is_seat(declarer) && side_of(seat) != side_of(declarer);
}

// A row beyond the table counts as 0, so tests for a low chance pass when there is no such card.
int row_prob(const live_card_table& t, int row, int seat) {
  return row >= 0 && row < t.rows ? t.prob[row][seat] : 0;
}

int rank_prob(const live_card_table& t, int seat, int rank) {
  if (!valid_rank(rank) || t.row_of[rank] == NO_ROW) return 0;
  return t.prob[t.row_of[rank]][seat];
}

void adjust_rank(const reading_context& c, int rank, int weight, const char* reason) {
  adjust_card_prob(false, c.viewer, c.signaller, c.suit, rank, weight, reason);
}

// The count readings: h is moved by one step of two cards toward the known
// range and is taken only when it then lies in it.
void read_count(const reading_context& c, bool even) {
  const int slot = active_slot_of(c.signaller);
  if (slot < 0) return;
  const pb_suit& s = get_current_pb().suit[slot][c.suit];
  const int played = 10 * played_suit_cards(c.signaller, c.suit);
  const int e = c.table.exp[c.signaller];
  // Both forms round the original length, e plus the cards played, down to the wanted parity and
  // take the played cards off again. With e 37 and one card played (10), 47 becomes 40 for even,
  // leaving 30, or 30 for odd, leaving 20. The double remainder keeps the odd step from going
  // negative: e 5 with nothing played gives -10, which the next test lifts to 10 if the range
  // allows.
  int h = even ? ((e + played) / 20) * 20 - played : e - (((e + played - 10) % 20 + 20) % 20);
  const int lo = 10 * s.min_len, hi = 10 * s.max_len;
  if (h < lo && h + 20 <= hi) h += 20;
  else if (h > hi && h - 20 >= lo) h -= 20;
  if (h < lo || h > hi) return;
  suit_changed(c.suit) = true;
  know_exp_length(c.signaller, c.suit, h, 2, even ? "orig even" : "orig odd");
}

// The chance that the signaller holds at least one of ace, king and queen.
int honour_chance(const reading_context& c) {
  int u = rank_prob(c.table, c.signaller, RANK_ACE);
  // Adds each honour's share of the chance still open, as if the honours were independent. Three
  // chances of 50 give 50, 75 and then 88.
  for (int rank : {RANK_KING, RANK_QUEEN}) u += ((100 - u) * rank_prob(c.table, c.signaller, rank) + 50) / 100;
  return u;
}

void apply_to_honours(const reading_context& c, int weight, const char* reason) {
  for (int rank : {RANK_ACE, RANK_KING, RANK_QUEEN})
    if (may_hold_rank(c.table, c.signaller, rank)) adjust_rank(c, rank, weight, reason);
}

}  // namespace

// A card lying in the trick carries flag T and is not counted as held, although its player's
// chance is 100. A chance of 1 is treated as none.
bool may_hold_row(const live_card_table& table, int seat, int row) {
  return is_seat(seat) && row >= 0 && row < table.rows && table.flag[row] == 'H' && table.prob[row][seat] >= 2;
}

bool may_hold_rank(const live_card_table& table, int seat, int rank) {
  return valid_rank(rank) && table.row_of[rank] != NO_ROW && may_hold_row(table, seat, table.row_of[rank]);
}

// The active viewer's record supplies the unseen hands, so viewer should be the active one. Cards
// neither in the trick nor still held get no row, and their row_of stays NO_ROW.
void normalise(int viewer, int suit, live_card_table& t, int trick) {
  t = live_card_table{};
  std::fill(std::begin(t.row_of), std::end(t.row_of), NO_ROW);
  if (!valid_suit(suit) || !is_seat(viewer)) return;
  const int dummy = get_dummy();
  const trick_record* tr = get_trick(std::clamp(trick, 0, 12));
  // Going down from the ace makes row 0 the highest live card, so a row number is also the count
  // of live cards above it.
  for (int rank = 12; rank >= 0; --rank) {
    const int card = make_card(rank, suit);
    int in_trick = NO_SEAT;
    if (tr && is_seat(tr->leader))
      for (int i = 0, seat = tr->leader; i < 4; ++i, seat = next_seat(seat))
        if (tr->card[seat] == card) in_trick = seat;
    const int row = t.rows;
    if (is_seat(in_trick)) {
      for (int seat = 0; seat < 4; ++seat) t.prob[row][seat] = seat == in_trick ? 100 : 0;
      t.flag[row] = 'T';
      // The card in the trick counts as one card of length; the loop over the seats below adds the
      // rest of the hand to it.
      t.exp[in_trick] += 10;
    } else if (get_card_status(card) == 'H') {
      for (int seat = 0; seat < 4; ++seat) t.prob[row][seat] = seat_prob(viewer, seat, suit, rank);
      t.flag[row] = 'H';
    } else {
      continue;
    }
    t.rank[row] = rank;
    t.row_of[rank] = row;
    ++t.rows;
  }
  for (int seat = 0; seat < 4; ++seat) {
    if (seat == viewer || seat == dummy) {
      t.exp[seat] += 10 * count_suit_cards(seat, suit, false);
    } else {
      const int slot = active_slot_of(seat);
      if (slot >= 0) t.exp[seat] += get_current_pb().suit[slot][suit].exp;
    }
    t.first_row[seat] = NO_POSSIBLE_ROW;
    for (int row = 0; row < t.rows; ++row)
      if (t.prob[row][seat] >= 2) {
        t.first_row[seat] = row;
        break;
      }
  }
  for (int side = 0; side < 2; ++side) {
    const int a = side, b = side + 2;
    // On equal lengths the lower seat number counts as the longer hand.
    const bool a_longer = t.exp[a] >= t.exp[b];
    t.side_max_seat[side] = a_longer ? a : b;
    t.side_min_seat[side] = a_longer ? b : a;
    t.side_max[side] = t.exp[t.side_max_seat[side]];
    t.side_min[side] = t.exp[t.side_min_seat[side]];
  }
  t.larger_side = t.side_max[1] > t.side_max[0] ? 1 : 0;
  // The shorter of the two sides' longest holdings, in whole cards, serves as a row index. With 52
  // and 34 tenths it is (34 + 6) / 10 = 4; 33 would give 3. The clamp keeps it inside the table,
  // or at 0 when there are no rows.
  t.lohi = std::clamp((std::min(t.side_max[0], t.side_max[1]) + 6) / 10, 0, std::max(0, t.rows - 1));
  if (get_monitor_amount(CH_PLAY_KNOW) >= 3) {
    monitor_print(CH_PLAY_KNOW, "normalise %s nr %d: (lohi %c)\n", strain_name(suit), t.rows,
                  t.rows > 0 ? rank_letter(t.rank[t.lohi]) : '-');
    monitor_print(CH_PLAY_KNOW, " exp length: N %d  E %d  S %d  W %d\n", t.exp[0], t.exp[1], t.exp[2], t.exp[3]);
    for (int row = 0; row < t.rows; ++row)
      monitor_print(CH_PLAY_KNOW, "%3d = %c, f %c, pb: N %3d  E %3d  S %3d  W %3d\n", row, rank_letter(t.rank[row]),
                    t.flag[row], t.prob[row][0], t.prob[row][1], t.prob[row][2], t.prob[row][3]);
  }
}

// Returns the new chance, or -1 when the player is not an unseen hand or the card is no longer
// held.
int adjust_card_prob(bool high, int viewer, int player, int suit, int rank, int weight, const char* reason) {
  if (!valid_suit(suit) || !valid_rank(rank) || !is_seat(player) || !is_seat(viewer)) return -1;
  const int dummy = get_dummy();
  if (viewer == dummy) viewer = get_declarer();
  const int c = seat_prob(viewer, player, suit, rank);
  // A weight up to 100 scales the chance of holding the card; a higher one divides the chance of
  // not holding it. From 50, weight 70 gives 35 and weight 200 gives 75.
  int d = weight > 100 ? 100 - ((100 - c) * 100 + weight / 2) / weight : (weight * c + 50) / 100;
  // A reading never makes a card certain either way. The clamp would also lift a chance of 0 to 1,
  // so callers first rule out seats that cannot hold the card.
  d = std::clamp(d, 1, 99);
  const int slot = active_slot_of(player);
  if (slot < 0 || get_card_status(make_card(rank, suit)) != 'H') return -1;
  int other = NO_SEAT, others = 0;
  for (int seat = 0; seat < 4; ++seat)
    if (seat != viewer && seat != player && seat != dummy) {
      other = seat;
      ++others;
    }
  // Read before the player's chance is changed, because the balance below needs the old value.
  const int old_other = others == 1 ? seat_prob(viewer, other, suit, rank) : 0;
  if (high) know_card_prob_high(player, suit, rank, d, true, reason);
  else know_card_prob(player, suit, rank, d, true, reason);
  suit_changed(suit) = true;
  if (others == 1 && active_slot_of(other) >= 0)
    know_card_prob(other, suit, rank, std::clamp(c + old_other - d, 1, 99), true, "conseq");
  return d;
}

void read_honour_lead(const reading_context& c) {
  const lead_conv* conv = get_lead_conv(c.side, contract_kind(c.strain));
  // Without a stored convention the value 1 applies.
  const int hi = conv ? conv->hi : 1;
  const int length = c.table.exp[c.signaller];
  const int s = c.signaller;
  if (c.rank == RANK_ACE) {
    // The longer the suit, the stronger the doubt: 40 tenths give weight 30, which takes a king at
    // 50 down to 15.
    if (hi == 2 && may_hold_rank(c.table, s, RANK_KING))
      adjust_rank(c, RANK_KING, std::max(10, 70 - length), "lead ace");
  } else if (c.rank == RANK_KING) {
    const bool ace = may_hold_rank(c.table, s, RANK_ACE), queen = may_hold_rank(c.table, s, RANK_QUEEN);
    if (hi == 1) {
      if (ace) adjust_rank(c, RANK_ACE, std::max(10, 70 - length), "lead king");
      // Here length strengthens the belief instead: 40 tenths give weight 250 and lift a queen at
      // 50 to 80, while 10 tenths give 100 and change nothing.
      if (queen) adjust_rank(c, RANK_QUEEN, 5 * length + 50, "lead king");
    } else if (queen && !ace) {
      // Under the other setting the king promises one neighbour without saying which, so a
      // conclusion is drawn only when just one of the two is possible.
      adjust_rank(c, RANK_QUEEN, 5 * length + 50, "lead king");
    } else if (ace && !queen) {
      adjust_rank(c, RANK_ACE, 5 * length + 50, "lead king");
    }
  } else if (c.rank >= RANK_TEN && c.rank <= RANK_QUEEN) {
    const bool above = may_hold_rank(c.table, s, c.rank + 1), below = may_hold_rank(c.table, s, c.rank - 1);
    // The next higher card has its chance halved, and the next lower one has its doubt halved, so
    // 50 becomes 25 and 75.
    if (above) adjust_rank(c, c.rank + 1, 50, "lead lower h");
    if (below) adjust_rank(c, c.rank - 1, 200, "lead higher h");
    if (!above && !below && c.table.rows == 13 && c.strain != NOTRUMP && c.suit != c.strain && length <= 25) {
      suit_changed(c.suit) = true;
      // With no neighbour possible the lead looks like shortness: 25 tenths become 5, and 10 or
      // less become 0.
      know_exp_length(s, c.suit, std::max(0, length - 10) / 3, 2, "high opp lead");
    }
  }
}

void read_low_lead(const reading_context& c) {
  const live_card_table& t = c.table;
  if (!valid_rank(c.rank)) return;
  const int row = t.row_of[c.rank];
  // Needs at least five live cards above the one led; anything higher is not read as low.
  if (row == NO_ROW || row < 5) return;
  const int s = c.signaller, pa = c.partner, dummy = c.dummy;
  if (c.trick > 0 && is_seat(dummy)) {
    int held = 0;
    for (int r = 0; r < t.rows; ++r)
      if (t.prob[r][dummy] == 100) ++held;
    // When dummy's whole holding is the top card, or the top two, the lead says nothing about the
    // leader's honours.
    if (held == 1 && t.prob[0][dummy] == 100) return;
    if (held == 2 && t.prob[0][dummy] == 100 && t.prob[1][dummy] == 100) return;
  }
  if (c.strain != NOTRUMP && t.exp[pa] <= 5) {
    int trumps;
    if (pa == c.viewer || pa == dummy) {
      trumps = 10 * count_suit_cards(pa, c.strain, false);
    } else {
      const int slot = active_slot_of(pa);
      trumps = slot >= 0 ? get_current_pb().suit[slot][c.strain].exp : 0;
    }
    // A partner probably out of the suit who may have a trump could be the aim of the lead, so no
    // honour is denied.
    if (trumps > 4) return;
  }
  // Each of the top three rows is lowered only if partner is unlikely to hold the cards next to
  // it. The tests use the table, while adjust_rank starts from the record's present chance, so
  // later weights on the same card can add to these.
  if (may_hold_row(t, s, 0) && row_prob(t, 1, pa) <= 25) adjust_rank(c, t.rank[0], 75, "low lead");
  if (row_prob(t, 0, pa) <= 25 && may_hold_row(t, s, 1) && row_prob(t, 2, pa) <= 25)
    adjust_rank(c, t.rank[1], 80, "low lead");
  if (row_prob(t, 1, pa) <= 25 && may_hold_row(t, s, 2) && row_prob(t, 3, pa) <= 25)
    adjust_rank(c, t.rank[2], 85, "low lead");
  const bool defender = is_defender(s);
  if (row == 5 && defender && may_hold_row(t, s, 4)) adjust_rank(c, t.rank[4], 50, "lead 9");
  // With all 13 cards live, rows 5 and 6 are the nine and the eight, and rows 0 to 2 the ace, king
  // and queen.
  if ((row == 5 || row == 6) && t.rows == 13 && defender)
    for (int r = 0; r < 3; ++r)
      if (may_hold_row(t, s, r)) adjust_rank(c, t.rank[r], c.strain == NOTRUMP ? 66 : 50, "high low card");
  if (defender && t.rows >= 12) {
    know_deny_comb(s, c.suit, RANK_ACE, "low lead");
    if (c.strain != NOTRUMP) know_deny_comb(s, c.suit, RANK_KING, "low lead");
  }
}

void read_suit_preference(const reading_context& c) {
  bool high = false;
  if (c.rank >= 1 && c.rank <= 8 && c.rank >= c.low_limit) {
    int s = 0;
    // Builds the chance that the signaller holds some lower card. Two lower cards at 50 each give
    // 75 and pass as high; one alone does not.
    for (int rank = 0; rank < c.rank; ++rank) s += ((100 - s) * rank_prob(c.table, c.signaller, rank) + 50) / 100;
    high = s > 74;
  }
  monitor_print(CH_PLAY_KNOW, "%c: suit preference of %c\n", seat_letter(c.viewer), seat_letter(c.signaller));
  // A card that is not high leads to no conclusion, not to a preference for the low suit.
  if (!high || !valid_suit(c.high_suit) || !valid_suit(c.low_suit)) return;
  for (int k = 0; k < 2; ++k) {
    const int suit = k == 0 ? c.high_suit : c.low_suit;
    for (int rank : {RANK_ACE, RANK_KING, RANK_QUEEN}) {
      if (get_card_status(make_card(rank, suit)) != 'H') continue;
      const int p = seat_prob(c.viewer, c.signaller, suit, rank);
      if (p < 2) continue;
      // Only the highest honour the signaller may hold is considered in each suit, and only while
      // it is fairly open. From 50 it goes to 62 in the high suit and 38 in the low one; outside
      // 30 to 70 the suit is left alone.
      if (p >= 30 && p <= 70)
        adjust_card_prob(false, c.viewer, c.signaller, suit, rank, k == 0 ? 130 : 75,
                         k == 0 ? "suit pref+" : "suit pref-");
      break;
    }
  }
}

void read_count_even(const reading_context& c) { read_count(c, true); }
void read_count_odd(const reading_context& c) { read_count(c, false); }

void read_encourage(const reading_context& c) {
  // The likelier an honour was already, the less the signal adds: a chance of 88 gives weight 112,
  // and 100 gives 100, which changes nothing.
  const int weight = 200 - honour_chance(c);
  monitor_print(CH_PLAY_KNOW, "encourage %d\n", weight);
  apply_to_honours(c, weight, "encourage");
}

void read_discourage(const reading_context& c) {
  // Runs from 50, when no honour was likely, to 100, which has no effect; 88 gives 94.
  const int weight = (honour_chance(c) + 101) / 2;
  monitor_print(CH_PLAY_KNOW, "discourage %d\n", weight);
  apply_to_honours(c, weight, "discourage");
}

// Gives the best chance that seat and partner together hold run_length adjacent live cards
// including row, whose own card is taken as held. The optional outputs describe the widest
// possible run and are filled before the early returns; a row outside the table has span 0.
int chance_of_run(const live_card_table& t, int seat, int row, int run_length, int* span, int* first_row,
                  int* last_row) {
  auto pair = [&](int r) { return r == row ? 100 : t.prob[r][seat] + t.prob[r][partner_of(seat)]; };
  int first = row, last = row;
  if (is_seat(seat) && row >= 0 && row < t.rows) {
    while (last + 1 < t.rows && pair(last + 1) > 1) ++last;
    while (first - 1 >= 0 && pair(first - 1) >= 2) --first;
  }
  const int length = row >= 0 && row < t.rows ? last - first + 1 : 0;
  if (span) *span = length;
  if (first_row) *first_row = first;
  if (last_row) *last_row = last;
  if (run_length <= 0) return 100;
  if (length < run_length) return 0;
  int best = 0;
  // Slides a window over each position that contains row and stays inside the run. For two cards,
  // with 60 above and 50 below, the result is 60.
  for (int start = std::max(first, row - run_length + 1); start <= row && start + run_length - 1 <= last; ++start) {
    int score = 100;
    for (int r = start; r < start + run_length; ++r) score = (score * pair(r) + 50) / 100;
    best = std::max(best, score);
  }
  return best;
}
