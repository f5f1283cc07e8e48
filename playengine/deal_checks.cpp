// The deal checks against the player's knowledge: the check items, the value
// and hard tests of each hidden hand, the suit relations and the switching
// off of the items that reject too many deals.
#include "playengine/deal_checks.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/auction.h"
#include "core/language.h"
#include "core/monitor.h"
#include "knowledge/hand_know.h"
#include "knowledge/know_texts.h"
#include "knowledge/play_know.h"
#include "knowledge/suit_relations.h"
#include "playengine/engine.h"

namespace {

// Grades a sampled deal from 0 to 100 by how well the hidden hands fit what the player knows.
// check_deal_limits summarises each hidden hand, multiplies the value tests into the grade, then
// applies the hard tests, the suit relations and the honour tests. Every test belongs to a
// numbered item in this shared table that counts its failures. check_impossible switches off the
// items that reject too much when too few deals are accepted, and the tests skip an item once it
// is off. The table keeps its counts across deals until reset_deal_checks clears it.
deal_check_item g_items[DEAL_CHECK_ITEMS];

// The trace text of one check: bounded appends, cut at the end.
struct check_text {
  char buf[4096];
  size_t len = 0;
  bool on = false;
  // Has to run before the first add of a check, because it alone puts the terminator into an empty
  // buffer.
  void clear() {
    len = 0;
    buf[0] = 0;
  }
  void add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    if (!on || len + 1 >= sizeof buf) return;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buf + len, sizeof buf - len, format, args);
    va_end(args);
    // vsnprintf returns the length it wanted to write, not what fitted, so len is held to the last
    // byte of the buffer. A later add then sees a full buffer and does nothing.
    if (n > 0) len = std::min(len + static_cast<size_t>(n), sizeof buf - 1);
  }
};
check_text g_text;

bool gener_level2() { return is_monitor_on(CH_PLAY_GENER) && get_monitor_amount(CH_PLAY_GENER) >= 2; }

bool held(const uint8_t* row, int rank) { return row[rank] != 0; }

// Counts the cards from the given rank up to the ace; the count stored at index 13 is not touched.
int count_from(const uint8_t* row, int rank) {
  int n = 0;
  for (int r = rank; r <= RANK_ACE; ++r) n += row[r] != 0;
  return n;
}

// The union of two rows (the count is the number of flags).
void merge_rows(const uint8_t* a, const uint8_t* b, uint8_t* out) {
  out[13] = 0;
  for (int r = 0; r < 13; ++r) {
    out[r] = (a[r] || b[r]) ? 1 : 0;
    out[13] = static_cast<uint8_t>(out[13] + out[r]);
  }
}

}  // namespace

// ---- items -----------------------------------------------------------------------

int item_of_slot(int slot, int n) { return 1 + 25 * (slot & 1) + std::clamp(n, 1, 25) - 1; }
// Slot 0 starts at 113 and slot 1 at 313. Relations beyond the last item share that item, so they
// are counted and switched off together.
int item_of_relation(int slot, int i) { return 113 + 200 * (slot & 1) + std::clamp(i, 0, RELATION_ITEMS - 1); }
int item_of_suit(int slot, int suit, int kind) {
  // Eight blocks, four suits for each of the two slots: slot 1 with suit 2 is block 6.
  return FIRST_SUIT_ITEM + ((slot & 1) * 4 + (suit & 3)) * SUIT_ITEM_KINDS + std::clamp(kind, 0, SUIT_ITEM_KINDS - 1);
}
int item_of_signal(int slot, int suit) { return FIRST_SIGNAL_ITEM + (slot & 1) * 4 + (suit & 3); }
int item_of_trick(int slot, int trick) { return FIRST_TRICK_ITEM + (slot & 1) * 13 + std::clamp(trick, 0, 12); }
int item_below_top(int trick) { return FIRST_BELOW_TOP_ITEM + std::clamp(trick, 0, 12); }

const deal_check_item* get_deal_check_items() { return g_items; }

void reset_deal_checks() {
  std::memset(g_items, 0, sizeof g_items);
  clear_deal_stats();
}

bool is_item_active(int item) { return item >= 0 && item < DEAL_CHECK_ITEMS && g_items[item].off == 0; }

void count_item_failure(int item) {
  if (item < 0 || item >= DEAL_CHECK_ITEMS) return;
  // Stops at the largest 16-bit value; wrapping to 0 would make a bad item look harmless to
  // check_impossible.
  if (g_items[item].failures < UINT16_MAX) ++g_items[item].failures;
}

// Takes the accepted deals a, the tries so far b, the wanted deals c and the maximum tries m. When
// acceptance lags behind, it turns off the items with at least limit failures.
void check_impossible(int a, int b, int c, int m) {
  const bool trace = gener_level2();
  if (trace)
    monitor_print(CH_PLAY_GENER, "- check_impossible: have %d now %d  want %d max %d  (items %d) -", a, b, c, m,
                  DEAL_CHECK_ITEMS);
  // Compares a / b with c / m without division, in 64 bits against overflow. With 10 accepted of
  // 200 tries, 50 wanted and 1000 allowed, both products are 10000 and the pace is sufficient.
  if (static_cast<int64_t>(a) * m >= static_cast<int64_t>(b) * c) {
    if (trace) monitor_print(CH_PLAY_GENER, " ok e\n");
    return;
  }
  // The first tenth of the tries is too small a sample to blame an item.
  if (b <= 0 || b <= m / 10) {
    if (trace) monitor_print(CH_PLAY_GENER, " ok 10\n");
    return;
  }
  const int d = m / 10;
  int limit;
  if (b <= 2 * d) {
    // Up to a fifth of the tries, an item must have failed nine tenths of the deals to go.
    limit = 9 * b / 10;
  } else {
    // The accepted count projected to the full number of tries: 10 of 400 with 1000 allowed gives
    // 25. Up to three tenths of the tries the limit is at least half of b.
    int e = static_cast<int>(static_cast<int64_t>(a) * m / b);
    if (b <= 3 * d) e = std::max(e, b / 2);
    // Near eight tenths of the tries with less than half the wanted deals, the limit is 0. No
    // failure count lies below 0, so every item still active goes off, even one without failures.
    limit = (a < c / 2 && b + 2 >= 8 * d) ? 0 : e;
  }
  if (trace) monitor_print(CH_PLAY_GENER, " limit = %d\n", limit);
  for (int i = 0; i < DEAL_CHECK_ITEMS; ++i) {
    if (g_items[i].off || g_items[i].failures < limit) continue;
    g_items[i].off = 1;
    if (trace) monitor_print(CH_PLAY_GENER, "- ! deactivate: i %d: c %d\n", i, g_items[i].failures);
  }
}

// ---- hand summaries -------------------------------------------------------------------

namespace {

// Honour strength in tenths of a point, depending on the length lx, which is ten times the number
// of cards. A lone king counts 20, in a doubleton 30, in a longer suit 31. A K doubleton gives 42
// - 1 + 30 = 71. The result is capped at 100.
int suit_points(const uint8_t* row, int lx) {
  const int a = held(row, RANK_ACE), k = held(row, RANK_KING), q = held(row, RANK_QUEEN), j = held(row, RANK_JACK),
            t = held(row, RANK_TEN), n = held(row, RANK_TEN - 1);
  int v = 42 * a - (a && k ? 1 : 0);
  if (lx == 10) {
    v += 20 * k + 9 * q + j;
  } else if (lx == 20) {
    v += 30 * k + 14 * q + 4 * j + (j && (a || k || q || t) ? 1 : 0) + (q && t ? 1 : 0);
  } else if (lx >= 21) {
    v += 31 * k + 19 * q + 8 * j + 2 * t + (q && j ? 1 : 0);
    if (lx >= 31) v += t + n + (j && t ? 1 : 0);
    if (lx >= 41) v += (t && n ? 1 : 0);
  }
  return std::min(v, 100);
}

// Playing strength in tenths of a trick, from ten times the length and the points v. Three small
// cards give 30 + (0 - 21 - 8) / 5 = 25, and A K x with 72 points gives 38. The integer division
// drops the fraction towards zero.
int trick_value(const uint8_t* row, int len, int v) {
  // Suits of four or more cards value the lower honours and touching cards more and the ace less,
  // because length makes them work.
  if (len >= 40) {
    const int a = held(row, RANK_ACE), k = held(row, RANK_KING), q = held(row, RANK_QUEEN), j = held(row, RANK_JACK),
              t = held(row, RANK_TEN), n = held(row, RANK_TEN - 1);
    const bool long5 = len >= 50;
    if (a) v -= 10;
    if (q) {
      if (!k) v += 2;
      if (j) v += 5;
    } else if (k) {
      v -= 4;
    }
    if (j) v += (long5 ? 7 : 6) + (t ? 5 : 0);
    if (t) v += (long5 ? 5 : 4) + (n ? 2 : 0);
    if (n) v += long5 ? 3 : 2;
  }
  return len + (v - 7 * (len / 10) - 8) / 5;
}

void order_suits(deal_summary& s) {
  // The start order 3 to 0 together with the stable sort decides full ties in favour of the higher
  // suit.
  for (int i = 0; i < 4; ++i) s.order[i] = 3 - i;
  std::stable_sort(s.order, s.order + 4, [&](int x, int y) {
    if (s.suit[x].len != s.suit[y].len) return s.suit[x].len > s.suit[y].len;
    return s.suit[x].tricks > s.suit[y].tricks;
  });
}

}  // namespace

// With a hand, rebuilds the whole summary; with null, only the totals are remade from the suit
// points already in out, which must have been filled before. When lengths is given, honours of the
// remaining cards are valued by those lengths, while the trick value uses the hand's own length.
void eval_hand_summary(const suit_rows* hand, const suit_rows* lengths, deal_summary& out) {
  if (hand) {
    int dist = 0;
    for (int u = 0; u < 4; ++u) {
      const uint8_t* row = (*hand)[u];
      const int own = 10 * std::min<int>(row[13], 13);
      const int lx = lengths ? 10 * std::min<int>((*lengths)[u][13], 13) : own;
      summary_suit& r = out.suit[u];
      r.len = lx;
      r.points = suit_points(row, lx);
      r.tricks = trick_value(row, own, r.points);
      // -1 marks the strain values as not computed, which makes eval_strain_tp work them out
      // afresh.
      r.tp_low = r.tp_high = r.tp_first = r.tp_second = -1;
      // Distribution: each three-card suit costs 1, and suits of four or more add by their trick
      // value. A five-card suit worth 45 adds 4.
      if (own == 30) dist -= 1;
      if (own == 40) dist += (r.tricks - 40) / 3;
      if (own >= 50) dist += r.tricks - 41;
    }
    int points = 0;
    for (const summary_suit& r : out.suit) points += r.points;
    out.points = std::max(points, 0);
    out.with_dist = std::max(out.points + dist, 0);
  } else {
    // The distribution part stays as it was made with the hand.
    const int dist = out.with_dist - out.points;
    int points = 0;
    for (const summary_suit& r : out.suit) points += r.points;
    out.points = std::max(points, 0);
    out.with_dist = std::max(out.points + dist, 0);
  }
  order_suits(out);
}

// Works out a low and a high total for the hand with suit x as trumps. first and second hold the
// partner's minimum and expected length per suit, times ten, and the results are stored in the
// suit's tp fields.
void eval_strain_tp(deal_summary& s, int x, const int first[4], const int second[4]) {
  if (x < 0 || x > 3) return;
  summary_suit& own = s.suit[x];
  const int w = first[x];
  // Already computed for the same partner lengths in x, so the stored values stand.
  if (own.tp_low >= 0 && own.tp_first == w && own.tp_second == second[x]) return;
  int a = second[x];
  // An expected length more than one card above the minimum is pulled back by half the excess, at
  // most one card: minimum 30 and expected 50 become 45.
  if (a - w > 10) a -= std::min((a - w - 10) / 2, 10);
  a = std::max(a, w);
  const int b = own.len, c = own.tricks, d = b + a;
  int e, n;
  if (b < 50) {
    // With fewer than five own trumps, eight combined cards are neutral: 40 and 45 make d = 85 and
    // give +5. With five or more, the partner's length alone decides, three cards being neutral
    // for the high value.
    e = d - 80;
    n = e;
  } else {
    e = a - 30;
    n = a - 35;
  }
  if (c > 60) e += (c - 60) / 2;
  n = std::clamp(n, -20, 15);
  e = std::max(e, -15);
  if (b >= a) {
    if (c > b) e += (c - b) / 2;
    if (c < b) n += (c - b) / 2;
  }
  // f and g are the shares, in tenths, at which short side suits count for the high and the low
  // total. With 80 combined trumps f is 5, so half the value counts.
  int f = d > 85 ? 10 : d - 75;
  int g;
  if (b < 30 || a < b) {
    g = f;
    if (b <= 50 && w <= 30) {
      g -= 1;
      if (b <= 20) g -= 1;
    }
  } else {
    g = (a < 45 && b == 40) ? (a <= 40 ? 8 : 9) : 10;
    f = d >= 90 ? 11 : 10;
  }
  for (int y = 0; y < 4; ++y) {
    if (y == x) continue;
    const int h = s.suit[y].len, p = s.suit[y].points, v = first[y];
    const int t = v >= 30 ? 1 : 0;
    if (h == 30) {
      n -= 2;
      e -= 1;
    }
    // Side suits of three or more cards add no ruffing value.
    if (h > 20) continue;
    int l = 30 - h, m = l - t;
    if (h == 0) {
      l = 48 + (v < 30 ? 1 : 0) + (v < 40 ? 1 : 0);
      m = 36 - t + 4 * (1 - t) - (v >= 40 ? 4 : 0);
    } else if (h == 10) {
      // A singleton is worth less the more honour points it holds, because those points are
      // counted in the hand already.
      if (p > 25) {
        l = 17, m = 10 - t;
      } else if (p >= 16) {
        l = 21, m = 16 - t;
      } else if (p >= 6) {
        l = 23, m = 18 - t;
      } else if (p >= 1) {
        l = 24, m = 19 - t;
      } else {
        l = 28, m = 23 - t;
      }
      if (t == 1) {
        l -= 1;
        m -= 2;
      }
    } else {
      l -= (p + 1) / 10;
      m -= (p + 1) / 5;
    }
    // With few combined trumps the values shrink again, at 70 to half. Below 65 they turn
    // negative, and the tests for positive values then drop them.
    if (d <= 74) {
      l = l * (d - 65) / 10;
      m = m * (d - 65) / 10;
    }
    if (m > 0 && g > 0) n += g * m / 10;
    if (l > 0 && f > 0) e += f * l / 10;
  }
  // The adjustment cannot fall below d - 90 for the low total and d - 82 for the high one, and
  // neither total goes below 0.
  own.tp_low = std::max(0, std::max(n, d - 90) + s.with_dist);
  own.tp_high = std::max(0, s.with_dist + std::max(e, d - 82));
  own.tp_first = w;
  own.tp_second = second[x];
}

// Counts controls in tenths: ace 20, king 10, a suit longer than five cards 5, and in the strain 5
// more for the ace and 5 for the queen. sum takes these alone. best lets shortness replace them in
// side suits, a void counting 20 and a singleton 10, without adding both.
control_count count_controls(const suit_rows& hand, int strain) {
  control_count c{0, 0};
  for (int u = 0; u < 4; ++u) {
    const uint8_t* row = hand[u];
    const int len = row[13];
    int n = 20 * held(row, RANK_ACE) + 10 * held(row, RANK_KING) + (len > 5 ? 5 : 0);
    if (u == strain) n += 5 * held(row, RANK_ACE) + 5 * held(row, RANK_QUEEN);
    c.sum += n;
    c.best += u == strain ? n : std::max(n, 20 - 10 * len);
  }
  return c;
}

// ---- conditions ---------------------------------------------------------------------

namespace {

// A quantity as a range with the spread of its ramp.
struct quantity {
  int low, high, spread;
  bool direct;  // the quantity is already the answer (stopper)
  bool known;
};

// The suits of the twelve differences, in the order of the condition codes.
void difference_suits(int i, int& first, int& second) {
  first = 3 - i / 3;
  int k = i % 3;
  for (int u = 3; u >= 0; --u) {
    if (u == first) continue;
    if (k-- == 0) {
      second = u;
      return;
    }
  }
  second = 0;
}

// Translates a condition code into a value of the hand. The code ranges carry the suit, or the
// rank in the length order, as their offset.
quantity eval_quantity(const suit_rows& hand, deal_summary& s, const rel_item* relation, int code, int value) {
  auto one = [](int x, int spread = 0) { return quantity{x, x, spread, false, true}; };
  auto strain_range = [&](int x) {
    // Without a relation the partner's lengths stay 0, so the strain is valued on the hand alone.
    int first[4] = {}, second[4] = {};
    if (relation)
      for (int u = 0; u < 4; ++u) {
        first[u] = relation->ref_min[u];
        second[u] = relation->ref_expected[u];
      }
    eval_strain_tp(s, x, first, second);
    return quantity{s.suit[x].tp_low, s.suit[x].tp_high, 4, false, true};
  };
  if (code >= 0 && code <= 3) return one(s.suit[code].len);
  if (code == 8) return one(s.points, 2);
  if (code == 9) return one(s.with_dist, 2);
  if (code >= 16 && code <= 19) return strain_range(code - 16);
  if (code >= 24 && code <= 27) return one(s.suit[code - 24].tricks);
  if (code >= 32 && code <= 35) return one(s.suit[s.order[code - 32]].len);
  if (code >= 36 && code <= 39) return one(s.suit[s.order[code - 36]].tricks);
  if (code == 40) return strain_range(s.order[0]);
  if (code == 41) {
    int aces = 0;
    for (int u = 0; u < 4; ++u) aces += held(hand[u], RANK_ACE);
    return one(10 * aces);
  }
  if (code >= 48 && code <= 51) {
    const int hi = code <= 49 ? SPADES : DIAMONDS, lo = code <= 49 ? HEARTS : CLUBS;
    const int a = s.suit[hi].len, b = s.suit[lo].len;
    // Of each pair, the even code takes the longer suit and the odd code the shorter.
    return one((code & 1) == 0 ? std::max(a, b) : std::min(a, b));
  }
  if (code >= 54 && code <= 57) return one(s.points - s.suit[code - 54].points, 1);
  if (code >= 58 && code <= 61) {
    // The stopper test needs the compared value itself as its code, so it is answered here and
    // is_cond skips the comparison.
    quantity q = one(stopper_ok(hand[code - 58], value) ? 100 : 0);
    q.direct = true;
    return q;
  }
  if (code >= 64 && code <= 75) {
    int a, b;
    difference_suits(code - 64, a, b);
    return one(s.suit[a].len - s.suit[b].len);
  }
  if (code >= 80 && code <= 91) {
    int a, b;
    difference_suits(code - 80, a, b);
    return one(s.suit[a].tricks - s.suit[b].tricks);
  }
  if (code >= 96 && code <= 99) return one(10 * held(hand[code - 96], RANK_ACE));
  struct top_code {
    int first, lowest_rank;
  };
  static const top_code tops[] = {
      {100, RANK_KING}, {104, RANK_QUEEN}, {112, RANK_JACK}, {116, RANK_TEN}, {120, RANK_TEN - 1}};
  // Each entry covers four codes, one per suit, and counts the cards from the ace down to the
  // given rank, times ten.
  for (const top_code& t : tops)
    if (code >= t.first && code < t.first + 4) return one(10 * count_from(hand[code - t.first], t.lowest_rank));
  return quantity{0, 0, 0, false, false};
}

}  // namespace

// With probability false the answer is a percentage from 0 to 100. With probability true an
// inequality gives the signed excess over the bound, which probability_base uses as a factor.
int is_cond(const suit_rows& hand, deal_summary& s, bool probability, const rel_item* relation, int code,
            int comparison, int c) {
  const quantity q = eval_quantity(hand, s, relation, code, c);
  if (!q.known) {
    monitor_print(CH_SYSERR, "- is_cond - unknown condition %d\n", code);
    // An unknown code counts as satisfied, so it does not reject deals by itself.
    return 100;
  }
  if (q.direct) return probability ? q.low / 100 : q.low;
  const int x = (q.low + q.high) / 2, h = q.spread;
  switch (comparison) {
    case REL_EQ:
      if (probability) return x == c ? 1 : 0;
      return x == c ? 100 : 0;
    case REL_GT:
    case REL_GE: {
      if (probability) return x - c;
      const int want = comparison == REL_GT ? c + 1 : c;
      if (q.high >= want + h) return 100;
      // Linear ramp around the bound. For at least 120 with spread 2, a value of 118 gives 0, 120
      // gives 50, 121 gives 75 and 122 gives 100.
      if (h > 0 && q.high > want - h) return (q.high + h - want) * 50 / h;
      return 0;
    }
    case REL_LT:
    case REL_LE: {
      if (probability) return c - x;
      const int want = comparison == REL_LT ? c - 1 : c;
      if (want - h >= q.low) return 100;
      if (h > 0 && q.low < want + h) return (want + h - q.low) * 50 / h;
      return 0;
    }
    default:
      return probability ? 1 : 100;
  }
}

namespace {

bool real_suit(int u) { return u >= 0 && u <= 3; }

int lead_relation(const suit_rows& hand, const deal_summary& s, int x, int y, int value) {
  // Weak hands and relations without a valid value pass unchecked.
  if (value == REL_INVALID_VALUE || s.with_dist < 50) return 100;
  return 100 - lead_pref_prob(hand, s, x, y);
}

int length_relation(const deal_summary& s, const rel_item& r, bool partner) {
  const int a = r.quantity[0], b = r.quantity[REL_TARGET];
  if (!real_suit(a) || !real_suit(b)) return 100;
  const int la = partner ? r.ref_expected[a] : s.suit[a].len;
  const int lb = partner ? r.ref_expected[b] : s.suit[b].len;
  // Suit a must be longer than or equal to b plus the stored margin: with margin 10, lengths 40
  // and 40 fail, 50 and 40 pass.
  return la < r.value[0] + lb ? 0 : 100;
}

// "PB =": the value times the excesses of the terms from first on, 0 .. 100
// (all numbers as stored: PB = 2.5 * (HP - 12) gives 25 per tenth of a point).
int probability_base(const suit_rows& hand, deal_summary& s, const rel_item& r, int value, int first) {
  int64_t product = value;
  bool first_term = true;
  for (int t = first; t <= REL_TARGET; ++t) {
    if (r.quantity[t] == REL_ABSENT) continue;
    product *= is_cond(hand, s, true, &r, r.quantity[t], r.op[t], r.value[t]);
    // Ends at 0 when the first bound is not exceeded; otherwise a negative first excess times a
    // negative later one would look like a probability.
    if (first_term && product <= 0) return 0;
    first_term = false;
    // Keeps the running product small enough that the next multiplication cannot overflow 64 bits.
    product = std::clamp<int64_t>(product, -1000000, 1000000);
  }
  return static_cast<int>(std::clamp<int64_t>(product, 0, 100));
}

}  // namespace

// Reads a relation as an implication and returns how well the hand obeys it, 100 being full
// agreement. The leading terms are premises: one met by less than 90 makes the relation
// inapplicable, and it passes. When they hold, the target term gives the answer.
int eval_rel_item(const suit_rows& hand, deal_summary& s, const rel_item& r) {
  switch (r.op[0]) {
    case REL_LONGER:
      return lead_relation(hand, s, r.quantity[0], r.quantity[REL_TARGET], r.value[0]);
    case REL_OWN_LENGTH:
      return length_relation(s, r, false);
    case REL_PARTNER_LENGTH:
      return length_relation(s, r, true);
    default:
      break;
  }
  if (r.quantity[0] == Q_PB) return probability_base(hand, s, r, r.value[0], 1);
  if (is_cond(hand, s, false, &r, r.quantity[0], r.op[0], r.value[0]) < 90) return 100;
  for (int t = 1; t <= 2; ++t) {
    if (r.quantity[t] == REL_ABSENT) continue;
    if (r.op[t] == REL_LONGER) return lead_relation(hand, s, r.quantity[t], r.quantity[REL_TARGET], r.value[t]);
    // A probability term inside the relation takes the terms after it as factors, so evaluation
    // ends here.
    if (r.quantity[t] == Q_PB) return probability_base(hand, s, r, r.value[t], t + 1);
    if (is_cond(hand, s, false, &r, r.quantity[t], r.op[t], r.value[t]) < 90) return 100;
  }
  return is_cond(hand, s, false, &r, r.quantity[REL_TARGET], r.op[REL_TARGET], r.value[REL_TARGET]);
}

namespace {

// How attractive a suit is to lead from: 2 a sequence of touching honours at
// its top (ace-king, king-queen, queen-jack, jack-ten), 0 an honour that a
// lead would risk (ace without king in a suit contract, king or queen without
// the card below), 1 anything else.
int lead_quality(const uint8_t* row, bool suit_contract) {
  int top = -1;
  for (int r = RANK_ACE; r >= 0; --r)
    if (row[r]) {
      top = r;
      break;
    }
  if (top < 0) return 1;
  if (top >= RANK_TEN && top - 1 >= 0 && row[top - 1]) return 2;
  if (top == RANK_ACE && suit_contract) return 0;
  // A lone king or queen is exempt, since it has no lower card to lead away from it.
  if ((top == RANK_KING || top == RANK_QUEEN) && row[13] >= 2) return 0;
  return 1;
}

}  // namespace

// The chance in percent that a player with this hand prefers leading y to x. lead_relation
// subtracts it from 100 to grade a hand whose owner led x. The tests run from decisive holdings to
// general ones, and the first that applies answers.
int lead_pref_prob(const suit_rows& hand, const deal_summary& s, int x, int y) {
  if (!real_suit(x) || !real_suit(y)) return 0;
  const uint8_t* hx = hand[x];
  const uint8_t* hy = hand[y];
  if (hy[13] == 0 || (held(hx, RANK_ACE) && held(hx, RANK_KING))) return 0;
  const int level = get_contract_level(), strain = get_contract_strain();
  const bool suit_contract = real_suit(strain);
  const bool ax = held(hx, RANK_ACE), kx = held(hx, RANK_KING), qx = held(hx, RANK_QUEEN), jx = held(hx, RANK_JACK);
  if (y == strain) {
    // A high trump honour rules out a trump lead as the preferred one.
    if (held(hy, RANK_ACE) || held(hy, RANK_KING) || held(hy, RANK_QUEEN)) return 0;
    const int single = hy[13] == 1 ? 25 : 50;
    if (ax) {
      if (qx && !jx) return single;
      if (level < 6 && !qx) return single;
      return 0;
    }
    if (kx) return qx ? 0 : (hy[13] == 1 ? 30 : 60);
    return qx && !jx ? single : 0;
  }
  // y is a side suit here, as trumps were handled above. A singleton is an even choice for a ruff,
  // unless the hand has no trump or x offers K Q or Q J.
  if (suit_contract && level < 7 && hy[13] == 1 && hx[13] >= 2) {
    if (hand[strain][13] == 0 || (kx && qx) || (qx && jx)) return 0;
    return 50;
  }
  if (level >= 6) {
    if (ax) return 0;
  } else {
    const int lx = hx[13], ly = hy[13];
    // Below slam level, x is preferred when it is two cards longer, in notrump already when it is
    // one longer.
    if (lx >= ly + 2 || (!suit_contract && lx > ly)) return 0;
  }
  // Our own weighing of the rest: the better lead by the honours at the top
  // of each suit; equal holdings by the length and strength that notrump
  // wants; a slam avoids leading away from an honour.
  int qx_lead = lead_quality(hx, suit_contract), qy_lead = lead_quality(hy, suit_contract);
  if (level >= 6) {
    if (qx_lead == 0) qx_lead = -1;
    if (qy_lead == 0) qy_lead = -1;
  }
  if (qy_lead > qx_lead) return 100;
  if (qy_lead < qx_lead) return 0;
  if (!suit_contract) {
    // The trick values are in tenths, so 40 means a difference of four tricks.
    if (s.suit[y].tricks >= s.suit[x].tricks + 40) return 100;
    if (s.suit[x].tricks >= s.suit[y].tricks + 40) return 0;
  }
  return 50;
}

// ---- knowledge conditions --------------------------------------------------------------

check_result check_aces(const seat_cards& c, const sum_condition& cond) {
  auto counted = [&](const suit_rows& rows) {
    int n = 0;
    for (int u = 0; u < 4; ++u) {
      if (u != cond.minus) n += held(rows[u], RANK_ACE);
      if (u == cond.plus[0] || u == cond.plus[1]) n += held(rows[u], RANK_KING);
    }
    return n;
  };
  const int have = counted(c.dealt);
  if (have == cond.count || have == cond.alt_count) return CHECK_OK;
  const int least = counted(c.played), most = counted(c.possible);
  auto reachable = [&](int n) { return n >= least && n <= most; };
  return reachable(cond.count) || reachable(cond.alt_count) ? CHECK_FAILED : CHECK_IMPOSSIBLE;
}

// Accepts the ace, the king with two cards, the queen with three and so on, down to the level in
// the code. Code 90 asks for the ace and 70 stops at a guarded queen. At the lowest codes six
// cards are enough without an honour. Codes outside 30 to 99 demand nothing.
bool stopper_ok(const uint8_t* row, int code) {
  if (code < 30 || code > 99) return true;
  const int level = 10 - code / 10;
  const int len = row[13];
  for (int k = 1; k <= level; ++k) {
    const int rank = RANK_ACE - (k - 1);
    if (len >= k && (k > 5 || held(row, rank))) return true;
  }
  return false;
}

check_result check_stopper(const seat_cards& c, int suit, int code) {
  if (stopper_ok(c.dealt[suit], code)) return CHECK_OK;
  return stopper_ok(c.possible[suit], code) ? CHECK_FAILED : CHECK_IMPOSSIBLE;
}

check_result check_suit_control(const seat_cards& c, int suit, int kind) {
  if (kind != 10 && kind != 20) return CHECK_OK;
  // Kind 20 asks for the ace or a void; kind 10 also accepts the king or a singleton.
  const int short_len = kind == 20 ? 0 : 1;
  auto controls = [&](const uint8_t* row) {
    return row[13] <= short_len || held(row, RANK_ACE) || (kind == 10 && held(row, RANK_KING));
  };
  if (controls(c.dealt[suit])) return CHECK_OK;
  const uint8_t* possible = c.possible[suit];
  const bool top_possible = held(possible, RANK_ACE) || (kind == 10 && held(possible, RANK_KING));
  // Shortness stays possible while no more than the allowed number of cards of the suit has been
  // played from the hand.
  const bool short_possible = c.played[suit][13] <= short_len;
  return top_possible || short_possible ? CHECK_FAILED : CHECK_IMPOSSIBLE;
}

check_result honours_in_range(const seat_cards& c, int suit, int rank, int low, int high) {
  rank = std::clamp(rank, 0, RANK_ACE);
  const int have = 10 * count_from(c.dealt[suit], rank);
  if (have >= low && have <= high) return CHECK_OK;
  const int least = 10 * count_from(c.played[suit], rank), most = 10 * count_from(c.possible[suit], rank);
  // The range is reachable when it overlaps the span from the honours played to those possible.
  return most >= low && least <= high ? CHECK_FAILED : CHECK_IMPOSSIBLE;
}

// ---- check_deal_limits ---------------------------------------------------------------

namespace {

bool is_hidden(int seat, int player) {
  const int dummy = get_dummy();
  if (seat == player || seat == dummy) return false;
  // Seated as dummy, the player also sees declarer's hand, so only the two defenders are hidden.
  if (player == dummy && seat == get_declarer()) return false;
  return true;
}

// The partner's two values per suit (min and expected length x 10): from the
// other slot's knowledge when the partner is hidden, else its length as dealt.
void partner_values(const play_know& k, int player, int seat, const uint8_t (&limits)[4][4][14], int first[4],
                    int second[4]) {
  const int partner = partner_of(seat);
  for (int u = 0; u < 4; ++u) {
    // Both branches give tenths of a card; with a visible partner the minimum and the expected
    // length coincide.
    if (is_hidden(partner, player)) {
      const pb_suit& ps = k.suit[know_slot_of(player, partner)][u];
      first[u] = 10 * ps.min_len;
      second[u] = ps.exp;
    } else {
      first[u] = second[u] = 10 * limits[partner][u][13];
    }
  }
}

// Applies a hard failure: p := 0 and a failure of the item, unless the
// knowledge itself ruled the deal out and the item may be switched off.
void hard_failure(check_result r, int item, bool may_switch_off, int& p) {
  if (r == CHECK_OK) return;
  // When no deal can meet the condition, the item is turned off and p is kept. Rejecting would
  // turn down deal after deal for a reason that cannot go away.
  if (r == CHECK_IMPOSSIBLE && may_switch_off) {
    g_text.add("--- impossible before - ignored and deactived\n");
    g_items[item].off = 1;
    return;
  }
  count_item_failure(item);
  p = 0;
}

// Percentage of a percentage, rounded to nearest: 50 of 75 gives 38.
int scale(int factor, int p) { return (factor * p + 50) / 100; }

}  // namespace

// sample holds the cards still in the hands and limits the hands as dealt; their difference is
// what was played. The result is 0 for a rejected deal and up to 100 for a fitting one. text
// receives a pointer into the shared buffer, which the next call overwrites.
int check_deal_limits(const uint8_t (&sample)[4][4][14], const uint8_t (&limits)[4][4][14], int player, bool skip,
                      bool may_switch_off, const char** text) {
  g_text.on = text != nullptr || gener_level2();
  g_text.clear();
  if (text) *text = g_text.buf;
  for (int seat = 0; seat < 4; ++seat) {
    if (!is_hidden(seat, player)) continue;
    int n = 0;
    for (int u = 0; u < 4; ++u) n += limits[seat][u][13];
    if (n != 13) {
      g_text.add("- %c: wrong number of cards: %d\n", seat_letter(seat), n);
      if (!text && g_text.on) monitor_print(CH_PLAY_GENER, "%s", g_text.buf);
      return 0;
    }
  }
  // With skip set, only the card counts were tested and the deal gets a neutral 50.
  if (skip) return 50;

  std::string unlikely_text;
  int p = unlikely_play_value(limits, player, g_text.on ? &unlikely_text : nullptr);
  g_text.add("%s", unlikely_text.c_str());
  bool switched_off = false;
  const play_know& k = get_current_pb();

  for (int seat = 0; seat < 4; ++seat) {
    if (!is_hidden(seat, player)) continue;
    const int slot = know_slot_of(player, seat), other = slot ^ 1;
    const pb_hand& kh = k.hand[slot];
    const char letter = seat_letter(seat);
    deal_summary o, r;
    // o describes the hand as dealt. r values the remaining cards by the dealt lengths, so cards
    // already played do not turn a long suit into a short one.
    eval_hand_summary(&limits[seat], nullptr, o);
    eval_hand_summary(&sample[seat], &limits[seat], r);

    // Value tests.
    int e = 100;
    auto value_test = [&](int n, int factor, const char* format, int v, int bound) {
      const int item = item_of_slot(slot, n);
      // A factor of 100 leaves no trace. Lower ones multiply into e, so 80 and 50 give 40, and
      // those of 49 or less count as a failure of the item.
      if (factor >= 100) return;
      g_text.add(format, letter, v, bound, item, factor);
      if (factor <= 49) count_item_failure(item);
      e = e * factor / 100;
    };
    if (is_item_active(item_of_slot(slot, ITEM_FEW_HCP)) && !kh.info[0] && !k.hand[other].info[1])
      value_test(ITEM_FEW_HCP, prob_not_above(r.points, kh.hcp_min - 10, 5), "- %c: too few hcp %d (min %d) [i %d] = pb %d\n",
                 r.points, kh.hcp_min);
    if (is_item_active(item_of_slot(slot, ITEM_MANY_HCP)) && !kh.info[1] && !k.hand[other].info[0])
      value_test(ITEM_MANY_HCP, prob_not_below(r.points, kh.hcp_max + 10, 5),
                 "- %c: too many hcp %d (max %d) [i %d] = pb %d\n", r.points, kh.hcp_max);
    if (is_item_active(item_of_slot(slot, ITEM_FEW_NT_TP))) {
      // The flag removes the tolerance of half a point on the minimum.
      const int b = (kh.tpn_flags & 2) ? kh.tpn_min : kh.tpn_min - 5;
      value_test(ITEM_FEW_NT_TP, prob_not_above(o.with_dist, b, 5), "- %c: too few nt tp %d (min %d) [i %d] = pb %d\n",
                 o.with_dist, kh.tpn_min);
    }
    if (is_item_active(item_of_slot(slot, ITEM_MANY_NT_TP))) {
      const int b = (kh.tpn_flags & 4) ? kh.tpn_max : kh.tpn_max + 5;
      value_test(ITEM_MANY_NT_TP, prob_not_below(o.with_dist, b, 5),
                 "- %c: too many nt tp %d (max %d) [i %d] = pb %d\n", o.with_dist, kh.tpn_max);
    }
    const int x = kh.tps_suit;
    if (x <= 3 && kh.tps_set) {
      int first[4], second[4];
      partner_values(k, player, seat, limits, first, second);
      // For the trump suit itself, the range stored with the strain knowledge replaces the general
      // partner lengths.
      first[x] = kh.pa_min;
      second[x] = kh.pa_max;
      eval_strain_tp(o, x, first, second);
      const char sl = strain_abbrev(x)[0];
      auto tp_test = [&](int n, int factor, const char* format, int v, int bound) {
        const int item = item_of_slot(slot, n);
        if (factor >= 100) return;
        g_text.add(format, letter, sl, v, kh.pa_min, kh.pa_max, bound, item, factor);
        if (factor <= 49) count_item_failure(item);
        e = e * factor / 100;
      };
      if (is_item_active(item_of_slot(slot, ITEM_FEW_TP))) {
        const int b = kh.tps_min - ((kh.tps_flags & 2) ? 5 : 10);
        // The minimum is tested against the high total and the maximum below against the low one,
        // so the hand fails only when its whole range lies outside.
        tp_test(ITEM_FEW_TP, prob_not_above(o.suit[x].tp_high, b, 5),
                "- %c: too few %c tp %d [pa %d/%d] (min %d) [i %d] = pb %d\n", o.suit[x].tp_high, kh.tps_min);
      }
      if (is_item_active(item_of_slot(slot, ITEM_MANY_TP))) {
        const int b = kh.tps_max + ((kh.tps_flags & 4) ? 5 : 10);
        tp_test(ITEM_MANY_TP, prob_not_below(o.suit[x].tp_low, b, 5),
                "- %c: too many %c tp %d [pa %d/%d] (max %d) [i %d] = pb %d\n", o.suit[x].tp_low, kh.tps_max);
      }
    }
    // The value tests enter p before the hard tests, which may then set it to 0.
    p = scale(e, p);

    // Hard tests on the hand as dealt.
    seat_cards cards{};
    std::memcpy(cards.dealt, limits[seat], sizeof cards.dealt);
    const int partner_hidden = know_player_of_slot(player, other);
    for (int u = 0; u < 4; ++u) {
      uint8_t played[14] = {};
      for (int rk = 0; rk < 13; ++rk) {
        // A card dealt to the hand but no longer in the sample has been played.
        played[rk] = limits[seat][u][rk] && !sample[seat][u][rk];
        played[13] = static_cast<uint8_t>(played[13] + played[rk]);
      }
      std::memcpy(cards.played[u], played, sizeof played);
      uint8_t other_row[14] = {};
      if (is_seat(partner_hidden) && partner_hidden != seat)
        for (int rk = 0; rk < 13; ++rk)
          if (sample[partner_hidden][u][rk]) {
            other_row[rk] = 1;
            ++other_row[13];
          }
      // Unplayed cards could still change places between the two hidden hands, so the possible
      // holding adds the other hand's remaining cards. Without a second hidden hand it equals the
      // dealt one.
      merge_rows(limits[seat][u], other_row, cards.possible[u]);
    }
    const int item_ctl = item_of_slot(slot, ITEM_CONTROLS);
    if (kh.min_ctls >= 8 && is_item_active(item_ctl)) {
      const control_count cc = count_controls(limits[seat], kh.tps_suit <= 3 ? kh.tps_suit : NOTRUMP);
      // Allows a shortfall of up to 7 tenths: a minimum of 20 is met by 13.
      if (cc.best < kh.min_ctls - 7) {
        g_text.add("- %c: too few ctls %d (min %d) [i %d]\n", letter, cc.best, kh.min_ctls, item_ctl);
        count_item_failure(item_ctl);
        p = 0;
      }
    }
    const int item_aces = item_of_slot(slot, ITEM_ACES);
    const bid_know* bk = get_best_know(player, seat);
    if (bk && bk->grades[G_ACES_SUM] > 79 && is_item_active(item_aces)) {
      const check_result cr = check_aces(cards, bk->aces_sum);
      if (cr != CHECK_OK) {
        g_text.add("- %c: wrong nr of aces (exp %s) [i %d]\n", letter, len_cond_text(bk->aces_sum, RANK_ACE).c_str(),
                   item_aces);
        hard_failure(cr, item_aces, may_switch_off, p);
      }
    }
    for (int u = SPADES; u >= CLUBS; --u) {
      const pb_suit& ks = k.suit[slot][u];
      // Settled suits need no further testing and skip the three suit checks.
      if (ks.settled) continue;
      const int i_stp = item_of_suit(slot, u, ITEM_STOPPER);
      if (is_item_active(i_stp)) {
        const check_result cr = check_stopper(cards, u, ks.stp);
        if (cr != CHECK_OK) {
          g_text.add("- %c: no shown stopper (%s) in %s [i %d]\n", letter, grade_text(ks.stp).c_str(), strain_name(u),
                     i_stp);
          hard_failure(cr, i_stp, may_switch_off, p);
        }
      }
      const int i_ctl = item_of_suit(slot, u, ITEM_SUIT_CONTROL);
      if (ks.cert[PC_CONTROLS] > 79 && is_item_active(i_ctl)) {
        const check_result cr = check_suit_control(cards, u, ks.ctls);
        if (cr != CHECK_OK) {
          g_text.add("- %c: no %s ctl in %s [i %d]\n", letter, ks.ctls == 20 ? "1st" : "2nd", strain_name(u), i_ctl);
          hard_failure(cr, i_ctl, may_switch_off, p);
        }
      }
      const int i_hon = item_of_suit(slot, u, ITEM_HONOURS);
      if (ks.cert[PC_HON] >= 80 && is_item_active(i_hon)) {
        const int rank = std::min<int>(ks.cert[PC_HON_LETTER], RANK_ACE);
        const check_result cr = honours_in_range(cards, u, rank, ks.hon_min, ks.hon_max);
        if (cr != CHECK_OK) {
          g_text.add("- %c nr honours to %c in %s not in range %d - %d\n", letter, rank_letter(rank), strain_name(u),
                     ks.hon_min, ks.hon_max);
          hard_failure(cr, i_hon, may_switch_off, p);
        }
      }
    }

    // Suit relations.
    const rel_list& rels = k.rels[slot];
    for (uint32_t i = 0; i < rels.count(); ++i) {
      const int item = item_of_relation(slot, static_cast<int>(i));
      if (!is_item_active(item)) continue;
      const int rv = eval_rel_item(limits[seat], o, rels.items[i]);
      // Only full agreement passes silently. Other values scale p, and from 50 downwards they also
      // count as a failure of the relation's item.
      if (rv > 99) continue;
      g_text.add("- %c: pb %d from suit rel [i %d]: %s\n", letter, rv, item, prob_term_text(rels.items[i]).c_str());
      if (rv <= 50) count_item_failure(item);
      p = scale(rv, p);
    }

    // Singleton honours the knowledge finds unlikely, once enough deals
    // were accepted to tell how often they come.
    for (int u = 0; u < 4; ++u) {
      const pb_suit& ks = k.suit[slot][u];
      const uint8_t* row = limits[seat][u];
      const int item = item_of_suit(slot, u, ITEM_SINGLETON);
      // The share concerns single honours, so other lengths are skipped.
      if (ks.settled || row[13] != 1 || !is_item_active(item)) continue;
      struct single {
        int rank;
        uint8_t flag;
        const char* format;
      };
      const single singles[] = {{RANK_KING, ks.single_k, "- %c %s: too often single %c (=%d%% max %d%%)\n"},
                                {RANK_QUEEN, ks.single_q, "- %c %s: too often single %c (=%d%% max %d)\n"}};
      for (const single& sg : singles) {
        if (!sg.flag || !held(row, sg.rank)) continue;
        const int w = single_honour_share(slot, u, sg.rank);
        // A flag above 1 is itself the limit; a flag of 1 stands for the default.
        const int limit = sg.flag > 1 ? sg.flag : SINGLE_HONOUR_LIMIT;
        // A negative share is passed over. The deal is rejected once the share exceeds half the
        // limit: with limit 20, a share of 10 passes and 11 fails.
        if (w < 0 || 2 * w <= limit) continue;
        g_text.add(sg.format, letter, strain_name(u), rank_letter(sg.rank), w, limit / 2);
        count_item_failure(item);
        p = 0;
      }
    }

    // Honour pairs the play denied.
    for (int u = 0; u < 4; ++u) {
      const pb_suit& ks = k.suit[slot][u];
      const uint8_t* row = limits[seat][u];
      const int item = item_of_suit(slot, u, ITEM_DENIED);
      if (ks.settled || !is_item_active(item)) continue;
      const bool ak = ks.no_ak && held(row, RANK_ACE) && held(row, RANK_KING);
      const bool kq = ks.no_kq && held(row, RANK_KING) && held(row, RANK_QUEEN);
      if (ak) g_text.add("- %c %s: have denied A-K\n", letter, strain_name(u));
      if (kq) g_text.add("- %c %s: have denied K-Q\n", letter, strain_name(u));
      if (ak || kq) {
        count_item_failure(item);
        p = 0;
      }
    }
  }
  // Lets the trace below appear for a deal graded 100 as well, as soon as one item is off.
  for (int i = 0; i < DEAL_CHECK_ITEMS && !switched_off; ++i) switched_off = g_items[i].off != 0;

  // The trace is printed only when the caller did not ask for the text itself.
  if (!text && gener_level2() && (p < 100 || switched_off)) {
    monitor_print(CH_PLAY_GENER, "- prob deal = %d - orig deal:\n", p);
    trace_deal(CH_PLAY_GENER, limits);
    monitor_print(CH_PLAY_GENER, "%s", g_text.buf);
    if (p <= 24) {
      monitor_print(CH_PLAY_GENER, "- deal considered unlikely:\n");
      trace_deal(CH_PLAY_GENER, sample);
    }
  }
  return p;
}
