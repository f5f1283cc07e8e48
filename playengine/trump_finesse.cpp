// The roles of the trumps of a side (winners, length winners, followers
// and spare trumps free to ruff with) and the finesse estimate of a suit,
// both from the suit position and its quick estimate.
#include <algorithm>
#include <cstring>

#include "core/language.h"
#include "core/monitor.h"
#include "playengine/engine.h"

namespace {

// Orders outside 0..12 give NO_SEAT, so the loops that walk along a run can step past either end
// without a test of their own.
int owner_at(const suit_position& p, int o) { return o >= 0 && o < 13 ? p.owner_by_order[o] : NO_SEAT; }

// The seat's cards as relative orders from its highest.
const uint8_t* cards_of(const suit_position& p, int seat) { return p.card_lists + p.hand[seat].start; }

// Gives each order one role in several passes. Most passes fill only entries that are still
// TR_NONE, so an earlier pass takes precedence and their order matters; rec must arrive freshly
// cleared.
void side_roles(const suit_position& p, const lohi_half& h, trump_record& rec) {
  uint8_t* role = rec.role;
  // Holds for each side the last slot index with a winner, not a count: winners in slots 0 and 2
  // give 2.
  int hi[2] = {0, 0};
  for (int t = 0; t < LOHI_SLOTS && h.card[t] != NO_ORDER; ++t) {
    role[h.card[t]] = TR_WINNER;
    if (is_seat(h.winner[t])) hi[side_of(h.winner[t])] = std::max(hi[side_of(h.winner[t])], t);
  }
  // A winner moves up to the top of a run of one hand.
  for (int x = 0; x < 13 && is_seat(owner_at(p, x)); ++x)
    if (owner_at(p, x) == owner_at(p, x + 1) && role[x] == TR_NONE && role[x + 1] == TR_WINNER) {
      role[x] = TR_WINNER;
      role[x + 1] = TR_NONE;
    }
  for (int seat = 0; seat < 4; ++seat) {
    int want = hi[side_of(seat)];
    int count = p.hand[seat].count;
    if (want <= 0 || count < want) continue;
    // The hand's top cards are winners of their own if the partner is too short to supply that
    // many, otherwise they merely follow to the partner's.
    uint8_t value = p.hand[partner_of(seat)].count < want ? TR_WINNER : TR_FOLLOW;
    for (int c = 0; c < want; ++c)
      if (role[cards_of(p, seat)[c]] == TR_NONE) role[cards_of(p, seat)[c]] = value;
  }
  int ls = p.long_side & 1;
  // The opponents' longest holding: cards of a hand beyond this number can no longer be followed
  // to. With five cards against b = 3, the first three are winners and the last two length cards;
  // if the partner has four, they are TR_FOLLOW and TR_LONG_PAIR instead.
  int b = p.long_len[1 - ls];
  for (int seat = ls; seat < 4; seat += 2) {
    int count = p.hand[seat].count;
    if (count <= b) continue;
    bool partner_long = b < p.hand[partner_of(seat)].count;
    for (int c = 0; c < count; ++c) {
      uint8_t& r = role[cards_of(p, seat)[c]];
      if (r != TR_NONE) continue;
      if (c < b) r = partner_long ? TR_FOLLOW : TR_WINNER;
      else r = partner_long ? TR_LONG_PAIR : TR_LENGTH;
    }
  }
  // Frees winners of the shorter hand that the longer one does not need. With b = 2, k holding
  // order 0 and the partner orders 1 to 3 with winners 1 and 2, the walk up from order 2 passes 1
  // and turns 0 into a spare.
  for (int k = ls; k < 4; k += 2) {
    int partner = partner_of(k);
    int ck = p.hand[k].count, cp = p.hand[partner].count;
    if (ck <= 0 || ck >= cp) continue;
    int winners = 0, lowest = -1;
    for (int c = 0; c < cp; ++c)
      if (role[cards_of(p, partner)[c]] == TR_WINNER) {
        ++winners;
        lowest = cards_of(p, partner)[c];
      }
    if (winners <= 0 || winners < b || lowest <= 0) continue;
    for (int o = lowest - 1; o >= 0; --o) {
      int owner = owner_at(p, o);
      // An opponent's card ends the run, since above it the two hands' cards are no longer equals.
      if (owner != k && owner != partner) break;
      if (owner == k && role[o] == TR_WINNER) role[o] = TR_SPARE;
    }
  }
  for (int o = 0; o < p.n && o < 13; ++o)
    if (role[o] == TR_NONE) role[o] = TR_SPARE;

  for (int seat = 0; seat < 4; ++seat) {
    int side = side_of(seat), partner = partner_of(seat);
    bool listed = false;
    for (int t = 0; t < LOHI_SLOTS && h.card[t] != NO_ORDER; ++t) listed = listed || h.winner[t] == seat;
    // The shorter side without a listed winner can use its trumps for nothing but ruffing, so all
    // of them count.
    if (p.long_len[side] < p.long_len[1 - side] && !listed) {
      rec.spare[seat] = static_cast<uint8_t>(p.hand[seat].count);
      continue;
    }
    int cs = p.hand[seat].count, cp = p.hand[partner].count;
    bool ruffing;
    // Picks which hand of the side ruffs: the shorter one, at equal length the one with fewer
    // estimated tricks, and then the one with the larger top value. Its followers and paired
    // length cards count as spare too.
    if (cs == cp) {
      int ts = h.tricks[seat], tp = h.tricks[partner];
      ruffing = ts < tp || (ts == tp && p.hand[partner].top < p.hand[seat].top);
    } else {
      ruffing = cs < cp;
    }
    int spare = 0;
    for (int c = 0; c < cs; ++c) {
      uint8_t r = role[cards_of(p, seat)[c]];
      if (r == TR_SPARE || (ruffing && (r == TR_FOLLOW || r == TR_LONG_PAIR))) ++spare;
    }
    rec.spare[seat] = static_cast<uint8_t>(spare);
  }
}

}  // namespace

void eval_trump_roles(const suit_position& p, const lohi_result& l, trump_record out[2]) {
  for (int i = 0; i < 2; ++i) {
    out[i] = trump_record{};
    if (p.long_len[i] > 0) side_roles(p, l.half[i], out[i]);
  }
}

// Looks for a finesse of p1 and p2 against the other side. Returns 0 with the outputs untouched if
// there is none. On 1 only the outputs that were decided are written, so the caller must set them
// all beforehand; the trace reads both cards.
int estimate_finesse(int p1, int p2, const suit_position& p, const lohi_result& l, int* lead, int* card1, int* card2,
                     int* kind) {
  int b = l.boundary;
  int left = next_seat(p1), right = prev_seat(p1);
  int us = side_of(p1);
  auto first = [&](int s) { return p.hand[s].count > 0 ? static_cast<int>(cards_of(p, s)[0]) : NO_ORDER; };
  auto last = [&](int s) { return p.hand[s].count > 0 ? static_cast<int>(cards_of(p, s)[p.hand[s].count - 1]) : NO_ORDER; };
  auto high = [&](int s) {
    int n = 0;
    for (int c = 0; c < p.hand[s].count; ++c) n += cards_of(p, s)[c] <= b;
    return n;
  };
  auto ours = [&](int o) { return is_seat(owner_at(p, o)) && side_of(owner_at(p, o)) == us; };
  auto theirs = [&](int o) { return is_seat(owner_at(p, o)) && side_of(owner_at(p, o)) != us; };
  // The hand is one unbroken run: orders 4, 5 and 6 satisfy 4 + 3 - 1 == 6.
  auto solid = [&](int s) { return p.hand[s].count > 0 && first(s) + p.hand[s].count - 1 == last(s); };

  int ll_us = p.long_len[us], ll_op = p.long_len[1 - us];
  if (ll_op < 2 || ll_us < 2 || high(left) + high(right) <= 0 || high(p1) + high(p2) <= 1) return 0;
  int f = first(p2) <= first(p1) ? first(p2) : first(p1);
  int g = first(right) <= first(left) ? first(right) : first(left);
  int run_us = 0, run_op = 0;
  while (ours(f + run_us)) ++run_us;
  while (theirs(g + run_op)) ++run_op;
  // A top run as long as either side's longest hand leaves nothing to finesse for, and neither
  // does a best card of ours at or below the boundary.
  if (run_us >= ll_us || run_op >= ll_us || run_us >= ll_op || run_op >= ll_op || f >= b) return 0;

  int o = NO_SEAT, k = -1, j = -1;
  // Finds the highest opposing card k that the next hand can beat with j. If West holds order 1
  // and North order 0, West is o, North plays after him, and South is the hand to lead.
  for (int at = f + 1; at <= b && j < 0; ++at) {
    if (!theirs(at)) continue;
    int after = next_seat(owner_at(p, at));  // the hand that plays after the opponent
    for (int back = at - 1; back >= f; --back)
      if (owner_at(p, back) == after) {
        o = owner_at(p, at);
        k = at;
        j = back;
        break;
      }
  }
  if (j < 0 || solid(o)) return 0;

  int w = prev_seat(o), u = next_seat(o);
  int fi = 0;
  while (theirs(k + 1 + fi)) ++fi;
  // Counts our cards right below the opponent's run: fr in the leading hand w, to in the hand u
  // that holds j.
  int fr = 0, to = 0, fr_first = NO_ORDER;
  for (int at = k + 1 + fi; ours(at); ++at) {
    if (owner_at(p, at) == w) {
      if (fr++ == 0) fr_first = at;
    } else {
      ++to;
    }
  }
  int near = 0;
  for (int at = j - 1; at >= 0 && ours(at); --at) near += owner_at(p, at) == w;
  for (int at = j + 1; at <= k - 1 && ours(at); ++at) near += owner_at(p, at) == w;
  if (trace_on.base[3])
    monitor_print(CH_PLAY_IDEA, "%s finess? %c %d => %c %d; fi %d, fr %d to %d\n", trace_indent(), seat_letter(o), k,
                  seat_letter(u), j, fi, fr, to);

  // Too few cards to press the finesse. With fi = 1 and one card in each hand the total is only fi
  // + 1, so it goes on just when the opponent holds at most two cards.
  if (to <= fi && to + fr <= fi + 1) {
    if (to + fr <= fi || p.hand[o].count > 2 || !ours(k + 2)) return 0;
  }
  int found = 0;
  // Kind 3 means that w has no card touching j; kind 5 needs plenty of finessing cards and three
  // cards in u. If neither fits, 1 is still returned but kind and lead stay as they were.
  if (near == 0) {
    found = 3;
  } else if (fr + to > fi + 2 && p.hand[u].count >= 3) {
    found = 5;
  }
  if (found) {
    *kind = found;
    *lead = w;
  }
  int* w_card = w == p1 ? card1 : card2;
  if ((to == 0 || found == 5) && fr_first != NO_ORDER) *w_card = fr_first;
  // The short hand's top card goes first if our run around it is at least as long as either
  // opponent's holding. This overrides the card set just above.
  if (found == 3 && p.hand[w].count > 1 && p.hand[w].count < p.hand[u].count && p.hand[left].count < p.hand[u].count &&
      p.hand[right].count < p.hand[u].count && !solid(u) && !solid(w)) {
    int c = first(w);
    if (c < last(u)) {
      int run = 1;
      for (int at = c - 1; at >= 0 && ours(at); --at) ++run;
      for (int at = c + 1; ours(at); ++at) ++run;
      if (p.hand[left].count <= run && p.hand[right].count <= run) *w_card = c;
    }
  }
  if (trace_on.base[3] && (*card1 != NO_ORDER || *card2 != NO_ORDER))
    monitor_print(CH_PLAY_IDEA, "%s finess  p1 %c r %d  p2 %c r %d\n", trace_indent(), seat_letter(p1), *card1,
                  seat_letter(p2), *card2);
  return 1;
}
