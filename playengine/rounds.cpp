// Trick rounds with trumps: for one side playing one suit, who wins each
// round, counting ruffs once a hand runs out, set against the tricks the
// opponents take; from the quick estimate and the trump records, cached in
// the trick-count cache of the suit-position table.
#include <algorithm>

#include "core/language.h"
#include "core/monitor.h"
#include "playengine/engine.h"

namespace {

// Overwrites held and held_trump without giving back a reference, so a table that holds a trump
// position must go through release_round_table first. The b field needs its own loop because zero
// is a real seat.
void empty_table(round_table& t) {
  t = round_table{};
  for (round_row& r : t.rows) r.b = NO_SEAT;
}

int8_t& counter(round_table& t, int row, int seat, int which) { return t.rows[row].c[seat][which]; }

}  // namespace

// Clears the flag after the release, so a second call on the same table does nothing.
void release_round_table(round_table& t) {
  if (t.held) release_psuit(t.held_trump);
  t.held = 0;
  t.held_trump = 0;
}

// Plays the suit round by round from the quick estimate. A round won by one side goes into the row
// numbered by the tricks the other side has won so far, so row 2 holds what a side takes after
// losing two.
void count_rounds_static(round_table& table, int limit, int a, int half, int suit, int trump_suit) {
  a &= 1;
  bool trumps = trump_suit >= CLUBS && trump_suit <= SPADES;
  // Sixteen slots: suit 2 with side 1 and a trump suit gives 1 + 2 + 8 = 11. Which suit is trumps
  // is not in the slot; the trump entry in the key tells those cases apart.
  int slot = (trumps ? 1 : 0) + 2 * a + 4 * (suit & 3);
  uint16_t suit_entry = peek_psuit(suit);
  uint16_t trump_entry = trumps ? peek_psuit(trump_suit) : 0;
  round_key& key = round_cache_key(slot);
  if (key.suit_entry == suit_entry && key.trump_entry == trump_entry && key.limit == limit && key.half == half) {
    table = round_cache_table(slot);
    return;
  }
  // The slot is about to be refilled, so the references taken for its old key are given back
  // before the key is cleared.
  release_psuit(key.suit_entry);
  release_psuit(key.trump_entry);
  key = round_key{};
  empty_table(table);

  const suit_position& p = get_suit_position(suit_entry);
  const lohi_half& h = get_lohi_side(suit_entry, half & 1);
  int tr[4] = {0, 0, 0, 0}, spare[4] = {0, 0, 0, 0}, tr0[4];
  if (trumps) {
    const suit_position& tp = get_suit_position(trump_entry);
    // The spare trumps come from the record of the side with the longer trumps; with equal lengths
    // each seat is read from its own side's record.
    int longer = tp.long_len[0] >= tp.long_len[1] ? 0 : 1;
    for (int seat = 0; seat < 4; ++seat) {
      int side = tp.long_len[0] == tp.long_len[1] ? side_of(seat) : longer;
      tr[seat] = tp.hand[seat].count;
      spare[seat] = trump(trump_entry, side).spare[seat];
    }
  }
  std::copy(tr, tr + 4, tr0);
  // True once a seat has ruffed more often than it has spare trumps: with 3 trumps, 1 of them
  // spare, the first ruff gives 1 < 1, false, and the second 1 < 2, true.
  auto over_spares = [&](int seat) { return spare[seat] < tr0[seat] - tr[seat]; };

  int won[2] = {0, 0};
  int previous = NO_SEAT;
  for (int i = 0; i < p.long_len[a]; ++i) {
    // Rounds beyond the listed slots, or without a listed winner, go to the longest hand.
    bool listed = i < LOHI_SLOTS && h.card[i] != NO_ORDER && is_seat(h.winner[i]);
    int w = listed ? h.winner[i] : p.longest_seat;
    int x = 1 - side_of(w);
    int c = won[x];
    int ruffer = NO_SEAT;
    if (trumps) {
      // Only the two opponents of the expected winner can ruff, and only with a trump left and no
      // card of the suit for this round. Both pay a trump at first; if both could ruff, one gets
      // it back below.
      bool first = tr[x] > 0 && p.hand[x].count <= i;
      bool second = tr[x + 2] > 0 && p.hand[x + 2].count <= i;
      if (first) --tr[x];
      if (second) --tr[x + 2];
      if (first && second) {
        // One trump is enough: the hand that has used more than its spares
        // keeps its trump back.
        if (over_spares(x + 2)) {
          ++tr[x + 2];
          ruffer = x;
        } else {
          ++tr[x];
          ruffer = x + 2;
        }
      } else if (first) {
        ruffer = x;
      } else if (second) {
        ruffer = x + 2;
      }
    }
    if (is_seat(ruffer)) {
      int other = 1 - side_of(ruffer);
      int partner = partner_of(ruffer);
      // Only rows 0 to 3 exist, so a later ruff is not entered, but it still counts in won and
      // moves previous.
      if (won[other] < 4) {
        int row = won[other];
        // Every ruff goes into RC_T and also into RC_S or RC_R, depending on whether it went
        // beyond the spares.
        ++counter(table, row, ruffer, over_spares(ruffer) ? RC_S : RC_R);
        ++counter(table, row, ruffer, RC_T);
        if (i < p.hand[partner].count) {
          if (previous != ruffer) ++counter(table, row, ruffer, RC_P);
          if (previous != partner) ++counter(table, row, partner, RC_N);
        }
      }
      ++won[side_of(ruffer)];
      previous = ruffer;
      continue;
    }
    ++won[side_of(w)];
    int pw = partner_of(w);
    if (c < 4) {
      int row = std::min(c, 3);
      ++counter(table, row, w, RC_T);
      round_row& r = table.rows[row];
      // The first round that fits sets b for the row: the winner's card lies next in order to one
      // held by the seat before it. If that seat is out of cards after this round, b stays empty;
      // at i = 1 a holding of 2 leaves NO_SEAT, a holding of 3 gives the winner's partner.
      if (r.b == NO_SEAT && p.hand[pw].count > 0) {
        int o = listed ? h.card[i] : NO_ORDER;
        int right = prev_seat(w);
        if (i > 0 && o != NO_ORDER && o > 0 && p.owner_by_order[o - 1] == right && o + 1 < 14 &&
            p.owner_by_order[o + 1] != w && p.owner_by_order[o + 1] != pw)
          r.b = static_cast<uint16_t>(p.hand[right].count <= i + 1 ? NO_SEAT : pw);
      }
      if (i < p.hand[pw].count) {
        if (previous != w) ++counter(table, row, w, RC_P);
      } else if (previous != w) {
        ++counter(table, row, w, RC_N);
      }
    }
    previous = w;
  }

  int opp1 = 1 - a, opp2 = 3 - a;
  // Rounds won by side a, less those ruffed beyond the spares.
  auto plus_of = [&](const round_row& r) {
    return r.c[a][RC_T] + r.c[a + 2][RC_T] - r.c[a][RC_S] - r.c[a + 2][RC_S];
  };
  round_row& first = table.rows[0];
  first.plus = static_cast<int8_t>(plus_of(first));
  first.score = static_cast<int8_t>(4 * first.plus);
  // Running sums of the opponents' rounds in the rows before k; they are raised at the end of each
  // pass, so row k never sees its own share in them.
  int sum_t = first.c[opp1][RC_T] + first.c[opp2][RC_T];
  int sum_s = first.c[opp1][RC_S] + first.c[opp2][RC_S];
  for (int k = 1; k <= std::min(limit, 3); ++k) {
    round_row& r = table.rows[k];
    r.plus = static_cast<int8_t>(plus_of(r));
    int extra = 0, minus = 0;
    if (r.c[a][RC_T] + r.c[a + 2][RC_T] > 0) {
      // Tricks the opponents must have for row k that this suit has not yet given them; k = 2 with
      // one counted leaves 1. Their ruffs beyond the spares in row k reduce that number.
      minus = k - sum_t;
      if (minus > 0) {
        extra = r.c[opp1][RC_S] + r.c[opp2][RC_S];
        minus -= extra;
      }
    }
    if (sum_t < sum_s + k) extra = std::min(1, sum_s + extra);
    r.minus = static_cast<int8_t>(minus);
    r.extra = static_cast<int8_t>(extra);
    // With k = 1, sum_t and sum_s 0, one opposing RC_S in the row and plus 1: minus is 1 - 1 = 0,
    // extra is 1, and the score is 3 + 4 - 0 = 7.
    r.score = static_cast<int8_t>(3 * extra + 4 * r.plus - 2 * minus);
    sum_t += r.c[opp1][RC_T] + r.c[opp2][RC_T];
    sum_s += r.c[opp1][RC_S] + r.c[opp2][RC_S];
  }

  round_cache_table(slot) = table;
  key = round_key{suit_entry, trump_entry, limit, half};
  addref_psuit(suit_entry);
  addref_psuit(trump_entry);
}

namespace {

// Takes the new reference before dropping the old one, so passing the index already held cannot
// free it in between. Index 0 leaves the table holding nothing.
void hold_trump(round_table& t, uint16_t index) {
  addref_psuit(index);
  release_round_table(t);
  t.held = index ? 1 : 0;
  t.held_trump = index;
}

}  // namespace

// Follows the evaluated line of play one trick at a time, feeding the positions after each trick
// and its winner as next leader into the following evaluation. The caller's leader in
// request.key[1] is put back at the end.
void count_rounds_scenarios(round_table& table, int limit, int a, int b, int suit, int trump_suit,
                            scen_request& request) {
  a &= 1;
  b &= 1;
  uint8_t saved_leader = request.key[1];
  empty_table(table);
  int won[2] = {0, 0};
  int previous = NO_SEAT;
  bool trumps = trump_suit >= CLUBS && trump_suit <= SPADES;
  uint16_t suit_entry = peek_psuit(suit);
  uint16_t trump_entry = trumps ? peek_psuit(trump_suit) : 0;
  round_table before{};
  bool last_ruff_by_a = false, longest_counted = false;

  const suit_eval* answer = eval_tm(suit_entry, trump_entry, b, request);
  while (answer->head[0] != EVAL_EMPTY && answer->head[0] != EVAL_STATIC && answer->scenarios) {
    const scen line = *answer->scenarios;  // the answer moves with the next evaluation
    int w = line.winner & 3;
    ++won[side_of(w)];
    // The trick that takes the opponents past the limit ends the walk before it is entered in the
    // table.
    if (won[1 - a] > limit) break;
    before = table;
    int row = std::min(won[1 - side_of(w)], 3);
    round_row& r = table.rows[row];
    ++r.c[w][RC_T];
    if (is_seat(line.second) && line.second != previous) {
      ++r.c[line.second][RC_N];
      if (won[side_of(w)] > 1 && line.second == w) ++r.c[line.second][RC_L];
    }
    if (is_seat(line.third)) ++r.c[line.third][RC_P];
    if (line.mark[line.leader & 3] == 3 && r.b == NO_SEAT) r.b = line.leader;
    // A winning card from another suit than the one led must be a trump.
    bool ruff = card_suit(line.card[w]) != card_suit(line.card[line.leader & 3]);
    if (ruff) ++r.c[w][line.mark[w] == 7 ? RC_S : RC_R];
    // An index of 0 keeps the trump position already held, which the static rounds below start
    // from.
    if (line.trump_after) hold_trump(table, line.trump_after);
    last_ruff_by_a = ruff && side_of(w) == a && line.mark[w] == 7;
    previous = w;
    request.key[1] = static_cast<uint8_t>(w);
    answer = eval_tm(line.suit_after, line.trump_after, b, request);
  }

  if (answer->head[0] == EVAL_STATIC) {
    const uint8_t* st = answer->head;
    int tricks = st[3], longest = st[2];
    // A static answer lists up to six winners from byte 6 on; further tricks go to the longest
    // hand. It is used only when it speaks for side a.
    if (st[1] == a && tricks > 0 && won[1 - a] <= limit && is_seat(longest)) {
      for (int k = 0; k < tricks; ++k) {
        bool listed = k < 6 && is_seat(st[6 + k]);
        int seat = listed ? st[6 + k] : longest;
        int before_tricks = won[side_of(seat)]++;
        round_row& r = table.rows[std::min(won[1 - side_of(seat)], 3)];
        ++r.c[seat][RC_T];
        if (!listed) {
          longest_counted = true;
          if (previous != seat) {
            ++r.c[seat][RC_N];
            ++r.c[seat][RC_L];
          }
          previous = seat;
          continue;
        }
        previous = NO_SEAT;
        uint16_t held = table.held ? table.held_trump : trump_entry;
        if (before_tricks >= limit || held == 0) continue;
        const suit_position& tp = get_suit_position(held);
        // Equal trump lengths are settled by side b here, not seat by seat.
        int side = tp.long_len[0] == tp.long_len[1] ? b : (tp.long_len[0] > tp.long_len[1] ? 0 : 1);
        ++r.c[seat][trump(held, side).spare[seat] > 0 ? RC_R : RC_S];
        // Takes the lowest trump out of the ruffing hand, so the next listed round reads its
        // spares from the position after this ruff.
        if (tp.hand[seat].count > 0) {
          int lowest = tp.card_lists[tp.hand[seat].start + tp.hand[seat].count - 1];
          uint16_t after = psuit_without_card(held, seat, make_card(tp.rank_by_order[lowest], tp.suit));
          hold_trump(table, after);
          release_psuit(after);  // the table's own reference is the one left
        }
      }
    }
  }

  // A round won by the longest hand after the ruff keeps the ruff in the count.
  if (last_ruff_by_a && !longest_counted) {
    // The last ruff is not counted: back to the table before it.
    addref_psuit(before.held ? before.held_trump : 0);
    release_round_table(table);
    table = before;
  }
  request.key[1] = saved_leader;
}

void dump_round_table(int channel, int suit, const round_table& t, char label) {
  if (!is_monitor_on(channel)) return;
  static const char* const suits[] = {"C", "D", "H", "S"};
  monitor_print(channel, "%s%c %s: ", trace_indent(), label, suits[suit & 3]);
  bool any = false;
  for (int k = 0; k < 4; ++k) {
    const round_row& r = t.rows[k];
    bool holds = r.score != 0;
    for (int seat = 0; seat < 4; ++seat) holds = holds || r.c[seat][RC_T] != 0;
    // Stops at the first row with neither score nor rounds, so rows after such a gap are not
    // printed.
    if (!holds) break;
    if (any) monitor_print(channel, "%s     ", trace_indent());
    any = true;
    monitor_print(channel, "%d. ", k);
    for (int seat = 0; seat < 4; ++seat) {
      monitor_print(channel, "%c ", seat_letter(seat));
      static const int order[] = {RC_T, RC_P, RC_N, RC_L, RC_R, RC_S};
      static const char letters[] = "tpnlrs";
      for (int i = 0; i < 6; ++i)
        if (r.c[seat][order[i]] > 0) monitor_print(channel, "%c%d ", letters[i], r.c[seat][order[i]]);
    }
    monitor_print(channel, " = +%d -%d s%d n%d b%c\n", r.plus, r.minus, r.extra, r.score,
                  is_seat(r.b) ? seat_letter(r.b) : '-');
  }
  if (!any) monitor_print(channel, "\n");
}
