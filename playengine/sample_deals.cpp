// The sample deals of a card choice: the cards a seat cannot see are dealt
// to its two hidden hands in a seeded order, following the play knowledge
// card by card and steered toward the expected splits and honour places by
// the statistics of the deals accepted so far.
#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/auction.h"
#include "core/cards.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"
#include "knowledge/play_know.h"
#include "knowledge/play_updates.h"
#include "playengine/engine.h"

namespace {

// The first 200 primes from 101: the seeds of attempts 1, 101, 201, ...
constexpr std::array<uint16_t, 200> make_deal_seeds() {
  // The table is built at compile time and is the same in each run, so the seeds, and with them
  // the deal orders, can be reproduced.
  std::array<uint16_t, 200> seeds{};
  int n = 0;
  for (int v = 101; n < 200; ++v) {
    bool prime = true;
    // Trial division stops at the square root: for v = 101 the divisors run from 2 to 10, since 11
    // * 11 is above 101.
    for (int d = 2; d * d <= v && prime; ++d) prime = v % d != 0;
    if (prime) seeds[n++] = static_cast<uint16_t>(v);
  }
  return seeds;
}
constexpr std::array<uint16_t, 200> deal_seeds = make_deal_seeds();
static_assert(deal_seeds[0] == 101 && deal_seeds[1] == 103 && deal_seeds[199] == 1427);

// Kept between the attempts of one card choice.
struct generator_state {
  // Survives the reset at attempt 0; deal_order reseeds it on attempts 1, 101, 201 and so on.
  uint32_t state = 1;        // 1 at program start
  // Counts refused attempts too, so it is divided by the attempt number and not by stats.n.
  uint16_t per_card[52]{};   // attempts in which the card went to hidden hand 0
  distr_target distr[4]{};
  bool led[4][4]{};          // by seat and suit: the seat has led the suit
  // Above 1, this lets a refused attempt be followed by a second try with fewer marks.
  uint32_t forcings = 0;     // card forcings left in force by the last attempt
  // Set while a second try runs, so that two of them cannot follow each other directly.
  uint8_t second_try = 0;
};
generator_state gen;
deal_stats stats;

// The working storage of one attempt.
struct attempt_work {
  int order[26];
  uint8_t mark[52];          // 0 none, 1 to hidden hand 0, 2 to hidden hand 1
  int excess[52];            // of a mark set by the honour forcing
  // A forced length of 0 reads as no force, but the other hand then carries the whole missing
  // length, which has the same effect.
  int forced[2][4];          // forced length per hand and suit, 0 none
  int dealt[2][4];
  char text[8192];
  size_t used;
  bool tracing;
};
attempt_work work;

void add_text(const char* format, ...) __attribute__((format(printf, 1, 2)));
void add_text(const char* format, ...) {
  // Once the buffer is full, later text is dropped silently.
  if (!work.tracing || work.used + 1 >= sizeof work.text) return;
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(work.text + work.used, sizeof work.text - work.used, format, args);
  va_end(args);
  // vsnprintf returns the length it wanted, not what it wrote, so the sum is cut back to the last
  // byte of the buffer.
  if (n > 0) work.used = std::min(work.used + static_cast<size_t>(n), sizeof work.text - 1);
}

int r100(int v) { return (v + 50) / 100; }

char suit_letter(int suit) { return strain_abbrev(suit)[0]; }

// Slot is the hidden hand, 0 or 1. The index is a rank, a length, the length sum or a length with
// a rank; the values are raw counts until get_deal_stats turns part of them into per cent.
uint16_t& counter(int slot, int suit, int index) { return stats.c[slot][suit][index]; }

// Each length owns a row of 13 ranks: length 2 with rank 3 lands at DS_LEN_RANK + 29.
int length_and_rank_index(int length, int rank) { return DS_LEN_RANK + 13 * length + rank; }

// Attempt 0: the led flags and the length targets of the choice.
void set_up_choice(const play_know& r, const int hidden[2], const hand_block& gone) {
  // Both arrays describe a single card choice, so nothing from the choice before may leak into the
  // frequencies or the led flags.
  std::memset(gen.per_card, 0, sizeof gen.per_card);
  std::memset(gen.led, 0, sizeof gen.led);
  const int current = get_trick_nr();
  for (int t = 0; t <= std::min(current, 12); ++t) {
    const trick_record* tr = get_trick(t);
    if (!tr || !is_seat(tr->leader) || !is_card(tr->card[tr->leader])) continue;
    gen.led[tr->leader][card_suit(tr->card[tr->leader])] = true;
  }
  const int visible = cur_play.visible;
  for (int s = 3; s >= 0; --s) {
    distr_target& d = gen.distr[s];
    // The cleared target has k = 0, which predeal_distr reads as no length forcing in this suit.
    // Each test below that fails leaves it so.
    d = distr_target{};
    const int k = r.miss[s];
    if (k < 1 || k > 5) continue;
    if (gen.led[hidden[0]][s] || gen.led[hidden[1]][s]) continue;
    // For a defender the visible hand's lead also rules the suit out; a declaring side ignores it.
    if (!cur_play.declares && is_seat(visible) && gen.led[visible][s]) continue;
    // The hidden hands hold no cards of the known block: what the gone block
    // holds for them they have played.
    if (gone[hidden[0]][s][13] + k + gone[hidden[1]][s][13] > 5) continue;
    // A known minimum length would contradict an even-handed target table, so such a suit is left
    // to the card probabilities.
    if (r.suit[0][s].min_len > 0 || r.suit[1][s].min_len > 0) continue;
    if (!length_targets(k, r.suit[0][s].exp100, r.suit[1][s].exp100, d)) continue;
    add_text("*** distr %s (f0 %d f1 %d): ", strain_abbrev(s), d.share[0], d.share[1]);
    for (int h = 0; h < 2; ++h) {
      add_text(h == 0 ? "%c:" : " %c:", seat_letter(hidden[h]));
      for (int l = 0; l <= k; ++l) add_text(" %d/%d ", l, d.target[h][l]);
    }
    add_text("\n");
  }
  gen.forcings = 0;
  gen.second_try = 0;
}

// Length forcing: the hand and length whose share among the accepted deals
// lags its target most, and with it the honour that lags most.
void predeal_distr(const play_know& r, const int* hidden, int count, const int hidden_seat[2]) {
  // Works on raw counts, and generate_deal calls it only from 21 counted deals on, so the
  // divisions by n hold.
  const int n = static_cast<int>(stats.n);
  for (int s = 3; s >= 0; --s) {
    const distr_target& t = gen.distr[s];
    const int k = t.k;
    // Enough other cards must remain to balance the hands: three missing cards need at least 10
    // hidden ones.
    if (k == 0 || count < 2 * k + 4) continue;
    // The limits tighten as the sample grows. With 21 deals a lag must reach 20 for a length and
    // 90 for a card; they bottom out at 10 from 70 deals and at 50 from 100 deals.
    const int len_limit = std::max(10, 24 - n / 5);
    const int card_limit = std::max(50, 100 - n / 2);
    int best_d = 0, best_h = -1, best_l = 0;
    int card_value[2][6] = {}, card_of[2][6];
    std::fill(&card_of[0][0], &card_of[0][0] + 12, NO_CARD);
    int obs[2][6] = {}, diff[2][6] = {};
    for (int h = 0; h < 2; ++h) {
      const int e = r.suit[h][s].exp100;
      // A length expected within a tenth of a card of none or all needs no steering. The test also
      // keeps e, a divisor below, away from zero.
      if (e < 10 || e > 100 * k - 10) continue;
      add_text("* predeal-distr %c: %c (exp l %d)\n", suit_letter(s), seat_letter(hidden_seat[h]), e);
      for (int l = 0; l <= k; ++l) {
        // Rounded per cent of the counted deals: 7 of 21 gives 710 / 21 = 33. Against a target of
        // 39 with weight 4 the lag is 24, enough to force at that sample size.
        obs[h][l] = (counter(h, s, DS_LEN + l) * 100 + n / 2) / n;
        const int d = (t.target[h][l] - obs[h][l]) * t.weight[l];
        diff[h][l] = d;
        add_text(" %d(w%d): h%02d s%02d d%+d ", l, t.weight[l], obs[h][l], t.target[h][l], d);
        if (d > 0 && d > best_d) {
          best_d = d;
          best_h = h;
          best_l = l;
        }
      }
      add_text(" in(/10):");
      // Lengths 0 and k are left out, because there the length alone already settles where each
      // honour lies.
      for (int l = 1; l < k; ++l)
        for (int i = 0; i < count; ++i) {
          const int c = hidden[i];
          if (card_suit(c) != s || card_rank(c) < RANK_JACK) continue;
          const int rank = card_rank(c);
          const int seen = counter(h, s, length_and_rank_index(l, rank));
          const int hobs = seen * 1000 / n;
          // Expected deals per thousand with this length and this card together. With probability
          // 50, target 39, l = 2 and e = 150 it is 500 * 39 * 2 / 150 = 260, as a longer holding
          // is likelier to include the card.
          const int hexp = r.suit[h][s].prob[rank] * 10 * t.target[h][l] * l / e;
          // Higher honours weigh more through rank - 7, so a misplaced ace outranks an equally
          // misplaced jack.
          const int dv = ((hexp - hobs) * (rank - 7) * t.weight[l] + 5) / 10;
          add_text(" %s:", card_text(c));
          add_text(" h%d(%d) s%d(%d) d%+d ", hobs, seen, hexp, hexp * n / 1000, dv);
          if (dv > 0 && dv > card_value[h][l]) {
            card_value[h][l] = dv;
            card_of[h][l] = c;
          }
        }
      add_text("\n");
    }
    int h = -1, l = 0;
    // A length lag goes first; the card lags are searched only when no length reaches its limit.
    if (best_h >= 0 && best_d >= len_limit) {
      h = best_h;
      l = best_l;
    } else {
      int value = 0, vh = -1, vl = 0;
      for (int x = 0; x < 2; ++x)
        for (int y = 0; y <= k; ++y)
          if (card_value[x][y] > value) {
            value = card_value[x][y];
            vh = x;
            vl = y;
          }
      if (vh >= 0 && value >= card_limit) {
        // Forcing a length that is already too frequent for the sake of one honour would spoil the
        // split, so nothing is forced.
        if (t.target[vh][vl] < obs[vh][vl]) {
          add_text("**** len diff negative - no card action\n");
        } else {
          add_text("** no high len diff but val diff found for p %c l %d\n", seat_letter(hidden_seat[vh]), vl);
          h = vh;
          l = vl;
        }
      }
    }
    if (h < 0) continue;
    work.forced[h][s] = l;
    // Both hands get a figure, and the two add up to the missing cards.
    work.forced[1 - h][s] = k - l;
    add_text("** diff=%d : force %c to len %d", diff[h][l], seat_letter(hidden_seat[h]), l);
    if (card_value[h][l] >= card_limit && is_card(card_of[h][l])) {
      // The excess of this mark stays 0, which shields it from cancel_below, though not from a
      // full reset of the marks.
      work.mark[card_of[h][l]] = static_cast<uint8_t>(h + 1);
      add_text(" and diff_val=%d : card %s to %c", card_value[h][l], card_text(card_of[h][l]),
               seat_letter(hidden_seat[h]));
    }
    add_text("\n");
  }
}

// The smallest positive excess among the marked cards of a rank, at most 110.
int smallest_excess(int rank) {
  // 110 doubles as the answer for no marked card, which is why the callers test for less than 110.
  int least = 110;
  for (int s = 0; s < 4; ++s) {
    const int c = make_card(rank, s);
    if (work.mark[c] && work.excess[c] > 0) least = std::min(least, std::min(work.excess[c], 110));
  }
  return least;
}

// Drops the marks of the cards of a rank whose excess lies below the limit.
int cancel_below(int rank, int limit, int s) {
  const int c = make_card(rank, s);
  if (!work.mark[c] || work.excess[c] <= 0 || work.excess[c] >= limit) return 0;
  work.mark[c] = 0;
  add_text(" cancel %s ", card_text(c));
  return 1;
}

// Honour forcing: single honours whose place among the accepted deals
// strays from their probability go where they are missing.
void predeal_cards(int attempt, const int* hidden, int count, bool refused, const hand_block& known,
                   const int hidden_seat[2]) {
  // A second try needs a refused attempt that had at least two forcings and was not itself a
  // second try.
  const bool second = !gen.second_try && gen.forcings > 1 && refused;
  gen.second_try = second;
  const int n = static_cast<int>(stats.n);
  // Regular forcing runs on attempts 1, 5, 9 and so on, leaving the attempts between to the plain
  // probabilities; a second try may fall on any of them.
  if (count < 12 || n < 21 || (attempt % 4 != 1 && !second)) {
    gen.forcings = 0;
    return;
  }
  add_text("* predeal-cards ");
  uint32_t forcings = 0;
  const int player = cur_play.seat, visible = cur_play.visible;
  const play_know& r = get_current_pb();
  for (int i = 0; i < count; ++i) {
    const int c = hidden[i];
    const int s = card_suit(c), rank = card_rank(c);
    if (rank < RANK_JACK || gen.led[hidden_seat[0]][s] || gen.led[hidden_seat[1]][s]) continue;
    if (cur_play.declares) {
      // The suit is forced only when the two hands in view hold more of it than is missing.
      const int seen = (is_seat(player) ? known[player][s][13] : 0) + (is_seat(visible) ? known[visible][s][13] : 0);
      if (seen <= r.miss[s]) continue;
    } else if (is_seat(visible) && gen.led[visible][s]) {
      continue;
    }
    const int obs = (counter(0, s, rank) * 100 + n / 2) / n;
    const int p = get_card_prob(c);
    // The tolerance grows toward the extremes: p = 50 allows 5 points, p = 80 and p = 20 allow 8.
    // From 50 deals on it shrinks by one.
    int m = p >= 50 ? (p + 5) / 10 : (105 - p) / 10;
    if (n >= 50) --m;
    // With p = 50 and m = 5, an observed 40 per cent in hand 0 leaves an excess of 5 and sends the
    // card there. This may replace a mark set by predeal_distr.
    if (p - m - obs > 0) {
      work.mark[c] = 1;
      work.excess[c] = p - m - obs;
      ++forcings;
      add_text(" %s:%c h %d s %d ", card_text(c), seat_letter(hidden_seat[0]), obs, p);
    } else if (obs - m - p > 0) {
      work.mark[c] = 2;
      work.excess[c] = obs - m - p;
      ++forcings;
      add_text(" %s:%c h %d s %d ", card_text(c), seat_letter(hidden_seat[1]), 100 - obs, 100 - p);
    }
  }
  if (second) {
    add_text("\n** - 2.try:");
    int lost = 0;
    // Weaker claims give way first: aces that stray less than the least straying king lose their
    // marks, and if none did, kings and aces are measured against the queens.
    const int kings = smallest_excess(RANK_KING);
    if (kings < 110)
      for (int s = 3; s >= 0; --s) lost += cancel_below(RANK_ACE, kings, s);
    if (lost == 0) {
      const int queens = smallest_excess(RANK_QUEEN);
      if (queens < 110)
        for (int s = 3; s >= 0; --s) {
          lost += cancel_below(RANK_KING, queens, s);
          lost += cancel_below(RANK_ACE, queens, s);
        }
    }
    if (lost == 0) {
      // Nothing could be dropped, so the attempt runs without marks, those of the length forcing
      // included. The forced lengths stay.
      std::memset(work.mark, 0, sizeof work.mark);
      forcings = 0;
      add_text(" reset ");
    } else {
      forcings -= static_cast<uint32_t>(std::min<int>(lost, static_cast<int>(forcings)));
    }
  }
  add_text(" = sum %d\n", static_cast<int>(forcings));
  gen.forcings = forcings;
}

// The hand that gets the card at position i of the order: 0 or 1.
int choose_hand(int attempt, int i, int c, int k_value) {
  // The rules go from strong to weak: forced length, mark, correction by past frequency, then the
  // threshold pattern. Cards above 90 or below 10 per cent are not forced against their
  // probability.
  const int s = card_suit(c);
  const int p = get_card_prob(c);
  const int f0 = work.forced[0][s], f1 = work.forced[1][s];
  const int d0 = work.dealt[0][s], d1 = work.dealt[1][s];
  // The longer forced hand fills first: with 2 and 1, hand 0 takes two cards of the suit and only
  // then hand 1 takes its one.
  if (p <= 90 && f1 > 0 && d1 < f1 && (f1 > f0 || d0 == f0)) return 1;
  if (p >= 10 && f0 > 0 && d0 < f0 && (f0 > f1 || d1 == f1)) return 0;
  if (work.mark[c] == 1 && p >= 10) return 0;
  if (work.mark[c] == 2 && p <= 90) return 1;
  // Every third place of the order pulls the card back toward its probability once it strays by
  // more than 5 points. Attempts count from 0, so attempt equals the number of earlier ones.
  if ((i + 1) % 3 == 0 && attempt >= 4) {
    const int freq = (gen.per_card[c] * 100 + attempt / 2) / attempt;
    if (freq < p - 5) return 0;
    if (freq > p + 5) return 1;
  }
  const int K = k_value;
  // Odd and even places lean to opposite hands. With K = 41 the thresholds are 60, 39, 59, 40, 61,
  // 41, so an even card (p = 50) alternates between hands 1 and 0, while one of 61 or more goes to
  // hand 0.
  const int threshold[6] = {101 - K, K - 2, 100 - K, K - 1, 102 - K, K};
  return p >= threshold[i % 6] ? 0 : 1;
}

void enter_card(hand_block& block, int seat, int c) {
  uint8_t* row = block[seat][card_suit(c)];
  // Index 13 of a row is the suit length; a card already present must not raise it again.
  if (!row[card_rank(c)]) {
    row[card_rank(c)] = 1;
    ++row[13];
  }
}

}  // namespace

// f0 and f1 are expected lengths in hundredths of a card. On false, out stays cleared with k = 0.
bool length_targets(int k, int f0, int f1, distr_target& out) {
  out = distr_target{};
  if (k < 1 || k > 5) return false;
  const int h = f0 + f1 - 100 * k;
  if (h > 0) {
    if (f0 == f1) f0 -= h / 2, f1 -= h / 2;
    if (f0 > f1) f0 -= h;
    if (f1 > f0) f1 -= h;
  } else if (h < 0) {
    if (f0 == f1) f0 -= h / 2, f1 -= h / 2;
    if (f0 < f1) f0 -= h;
    if (f1 < f0) f1 -= h;
  }
  if (f0 > 2 * f1 || f1 > 2 * f0) return false;
  out.k = k;
  // The share is 100 for an even split: 180 and 120 of three missing cards become 120 and 80.
  out.share[0] = 2 * f0 / k;
  out.share[1] = 2 * f1 / k;
  static constexpr int weights[6][6] = {
      {}, {4, 4}, {4, 4, 4}, {5, 4, 4, 5}, {6, 4, 3, 4, 6}, {7, 4, 3, 3, 4, 7},
  };
  // The outer lengths are rare, so their larger weights let a small lag there count.
  for (int l = 0; l <= k; ++l) out.weight[l] = weights[k][l];
  for (int hand = 0; hand < 2; ++hand) {
    const int x = out.share[hand], y = out.share[1 - hand];
    int* t = out.target[hand];
    switch (k) {
      case 1: t[0] = r100(50 * y), t[1] = r100(50 * x); break;
      case 2: t[0] = r100(24 * y), t[1] = 52, t[2] = r100(24 * x); break;
      // Shares of 120 and 80 give hand 0 the targets 9, 31, 47 and 13 per cent for lengths 0 to 3,
      // which still add up to 100.
      case 3: t[0] = r100(11 * y), t[1] = r100(39 * y), t[2] = r100(39 * x), t[3] = r100(11 * x); break;
      case 4: t[0] = r100(5 * y), t[1] = r100(25 * y), t[2] = 40, t[3] = r100(25 * x), t[4] = r100(5 * x); break;
      default:
        t[0] = r100(2 * y), t[1] = r100(14 * y), t[2] = r100(34 * y);
        t[3] = r100(34 * x), t[4] = r100(14 * x), t[5] = r100(2 * x);
        break;
    }
  }
  return true;
}

void deal_order(int attempt, uint32_t& state, int order[26]) {
  if (attempt <= 0) {
    for (int i = 0; i < 26; ++i) order[i] = i;
    return;
  }
  // Reseeding each hundred makes a block independent of the one before; from attempt 20001 on the
  // last seed repeats.
  if (attempt % 100 == 1) state = deal_seeds[std::min(attempt / 100, 199)];
  bool taken[26] = {};
  for (int i = 0; i < 25; ++i) {
    state = state * 214013u + 2531011u;
    // r counts free positions only: with 0 and 1 taken, r = 2 picks position 4.
    int r = static_cast<int>((state >> 16) & 0x7FFF) % (26 - i);
    int pos = 0;
    for (;; ++pos)
      if (!taken[pos] && r-- == 0) break;
    taken[pos] = true;
    order[i] = pos;
  }
  for (int pos = 0; pos < 26; ++pos)
    if (!taken[pos]) order[25] = pos;
}

const distr_target& get_distr_target(int suit) { return gen.distr[std::clamp(suit, 0, 3)]; }

void generate_deal(int attempt, const int* hidden, int count, int hidden0, int hidden1, bool refused,
                   const hand_block& known, hand_block& sample, const hand_block& gone, hand_block& limits,
                   const char** text) {
  // The sample grows from the known cards and the limits from the gone block; each dealt card
  // enters both.
  std::memcpy(sample, known, sizeof sample);
  std::memcpy(limits, gone, sizeof limits);
  work.used = 0;
  work.text[0] = '\0';
  work.tracing = text && get_monitor_amount(CH_PLAY_GENER) >= 2;
  // The text lives in the shared work storage and is overwritten by the next attempt.
  if (text) *text = work.text;
  // The generator moves on whatever is dealt, so that an attempt's order
  // depends only on its number.
  deal_order(attempt, gen.state, work.order);
  if (attempt == 0) {
    const uint32_t state = gen.state;
    gen = generator_state{};
    gen.state = state;
  }
  count = std::clamp(count, 0, 26);
  // On this return the sample holds just the known cards.
  if (!hidden || count == 0 || !is_seat(hidden0) || !is_seat(hidden1)) return;
  const int hidden_seat[2] = {hidden0, hidden1};
  const play_know& r = get_current_pb();
  if (attempt == 0) set_up_choice(r, hidden_seat, gone);
  std::memset(work.mark, 0, sizeof work.mark);
  std::memset(work.excess, 0, sizeof work.excess);
  std::memset(work.forced, 0, sizeof work.forced);
  std::memset(work.dealt, 0, sizeof work.dealt);
  if (attempt % 2 == 1 && stats.n >= 21 && cur_play.declares) predeal_distr(r, hidden, count, hidden_seat);
  predeal_cards(attempt, hidden, count, refused, known, hidden_seat);
  const int m = attempt % 32;
  // K falls from 41 to 27 over attempts 0 to 14, is 42 for two, then climbs from 27 back to 41, so
  // how strictly the probabilities are followed varies in a cycle of 32.
  const int K = m <= 14 ? 41 - m : m <= 16 ? 42 : m + 10;
  for (int i = 0; i < 26; ++i) {
    const int pos = work.order[i];
    // The order spans 26 places whatever the count, so places past the hidden cards are skipped.
    if (pos >= count) continue;
    const int c = hidden[pos];
    if (!is_card(c)) continue;
    const int h = choose_hand(attempt, i, c, K);
    if (h == 0) ++gen.per_card[c];
    ++work.dealt[h][card_suit(c)];
    // Must follow the choice and precede the next card, so that later probabilities take this card
    // into account.
    know_card_played(hidden_seat[h], card_suit(c), card_rank(c));
    enter_card(sample, hidden_seat[h], c);
    enter_card(limits, hidden_seat[h], c);
  }
}

// Also clears the normalised flag, without which count_deal_stats refuses further deals.
void clear_deal_stats() { stats = deal_stats{}; }

void count_deal_stats(const hand_block& sample, int player) {
  if (stats.normalised) {
    monitor_print(CH_SYSERR, "count_deal_stats: the statistics are already in per cent\n");
    return;
  }
  if (!is_seat(player)) return;
  const int dummy = get_dummy(), declarer = get_declarer();
  ++stats.n;
  for (int seat = 0; seat < 4; ++seat) {
    // Leaves the two hands the player cannot see; for dummy as the player the declarer is skipped
    // as well.
    if (seat == player || seat == dummy || (player == dummy && seat == declarer)) continue;
    const int slot = know_slot_of(player, seat);
    for (int s = 0; s < 4; ++s) {
      const uint8_t* row = sample[seat][s];
      const int l = row[13];
      // Longer holdings still count by rank and in the length sum, but have no length counter.
      if (l <= 5) ++counter(slot, s, DS_LEN + l);
      for (int rank = 0; rank < 13; ++rank) {
        if (!row[rank]) continue;
        ++counter(slot, s, rank);
        if (l <= 5) ++counter(slot, s, length_and_rank_index(l, rank));
      }
      counter(slot, s, DS_LEN_SUM) = static_cast<uint16_t>(counter(slot, s, DS_LEN_SUM) + l);
      if (l == 1 && row[RANK_KING]) ++counter(slot, s, DS_SINGLE_KING);
      if (l == 1 && row[RANK_QUEEN]) ++counter(slot, s, DS_SINGLE_QUEEN);
    }
  }
}

int single_honour_share(int slot, int suit, int rank) {
  if (slot < 0 || slot > 1 || suit < 0 || suit > 3 || stats.n < 10) return -1;
  const int index = rank == RANK_KING ? DS_SINGLE_KING : rank == RANK_QUEEN ? DS_SINGLE_QUEEN : -1;
  if (index < 0) return -1;
  // These two counters stay counts when the others turn into per cent.
  return static_cast<int>((stats.c[slot][suit][index] * 100u + stats.n / 2) / stats.n);
}

const deal_stats* get_deal_stats() {
  // Call this only when sampling is over: the forcing steps read raw counts, and after the
  // conversion no deal can be added until the statistics are cleared.
  if (stats.n < 20) return nullptr;
  if (!stats.normalised) {
    const uint32_t n = stats.n;
    for (auto& slot : stats.c)
      for (auto& v : slot) {
        for (int i = 0; i < DS_LEN_RANK; ++i) {
          // The length sum becomes an average in tenths of a card, so 2.5 cards read as 25.
          const uint32_t scale = i == DS_LEN_SUM ? 10 : 100;
          v[i] = static_cast<uint16_t>((v[i] * scale + n / 2) / n);
        }
      }
    stats.normalised = 1;
  }
  return &stats;
}
