/*
 * Makes the numbers in a base of four hand records agree: card chances, lengths, points, honour
 * counts and totals per strain, within each hand and across the hands. settle_know_base derives
 * lengths and points from the card chances; resettle_know_base goes the other way, scaling one
 * player's cards to its changed values and then repeating passes until little changes. Grades
 * steer the work: surer values hold still or override, less sure ones move. Both begin with
 * begin_run, which loads the shared g_run that the helpers read.
 */
#include "knowledge/know_inference.h"

#include <algorithm>
#include <cstdlib>

#include "core/types.h"

namespace {

// Point weights per rank in hundredths of a point: a suit holds 1000, the
// deck 4000.
constexpr int POINT_WEIGHT[13] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 80, 200, 300, 420};
constexpr int EXACT = GRADE_EXACT;

// State of the run in progress, one for the whole program, so runs must not overlap. first chooses
// whether the cards determine the values or follow them; changes adds up the disagreement found in
// a pass and decides whether resettle_know_base goes on.
struct run_state {
  bool exact = false;
  int viewer = 0;
  bool first = true;
  int balance_mode = 2;
  int changes = 0;
  int source = 0;
  int repetitions = 0;
};
run_state g_run;

int sign(int v) { return (v > 0) - (v < 0); }
int16_t to16(int v, int lo, int hi) { return static_cast<int16_t>(std::clamp(v, lo, hi)); }
uint8_t to8(int v, int lo, int hi) { return static_cast<uint8_t>(std::clamp(v, lo, hi)); }

// A grade raised by one step of certainty; a raise never makes a value exact.
void raise_grade(uint8_t& grade) {
  if (grade < EXACT - 1) ++grade;
}

void begin_run(bool first, int balance_mode) {
  g_run.exact = is_exact_know();
  g_run.viewer = get_know_viewer();
  g_run.first = first;
  g_run.balance_mode = balance_mode;
  g_run.changes = 0;
  g_run.source = get_know_source();
  g_run.repetitions = 0;
}

// Hands in the order a pass walks them: from the seat after the viewer round
// to the viewer.
int walk_order(int i) { return (g_run.viewer + 1 + i) & 3; }

// min and max in order and the expected value between them, its grade raised
// for each bound that moved it.
template <typename T>
void order_and_clamp(T& low, T& high, T& value, uint8_t& grade) {
  if (low > high) std::swap(low, high);
  if (value < low) {
    value = low;
    raise_grade(grade);
  }
  if (value > high) {
    value = high;
    raise_grade(grade);
  }
}

// ---- per suit -------------------------------------------------------------

void sum_suit_know(suit_know& s) {
  int total = 0, point_sum = 0;
  bool known = true;
  for (int r = 0; r < 13; ++r) {
    total += s.prob[r];
    // In thousandths of a point: a certain ace adds 4200, which the division below turns into 42
    // tenths.
    point_sum += (s.prob[r] * POINT_WEIGHT[r] + 5) / 10;
    known = known && (s.prob[r] == 0 || s.prob[r] == 100);
  }
  const uint8_t grade = known ? EXACT : 40;
  // In a first run length and points are read off the cards and the function stops here. Nine
  // cards at 33 per cent sum to 297 and give 30 tenths; a suit of nothing but 0 and 100 is exact
  // and closes its length range.
  if (g_run.first) {
    s.exp_len = to16((total + 6) / 10, 0, 130);
    s.points = to16((point_sum + 55) / 100, 0, 100);
    s.len_grade = s.pts_grade = grade;
    if (grade == EXACT) {
      s.min_len = s.max_len = s.exp_len;
    } else {
      order_and_clamp(s.min_len, s.max_len, s.exp_len, s.len_grade);
    }
    return;
  }
  if (s.exp_len <= 1) {
    // A suit the hand hardly holds: no points, no cards.
    s.points = s.adj_points = s.adj_fine = 0;
    s.pts_grade = s.adj_grade = static_cast<uint8_t>(s.len_grade > 0 ? s.len_grade - 1 : 0);
    std::fill(std::begin(s.prob), std::end(s.prob), 0);
    return;
  }
  // From here the cards follow the length. A surely known length scales them fully, a weaker one
  // about halfway: with total 300 and a length of 40 the reference is 300 or 350, and a spot card
  // at 33 goes to 44 or 38.
  const int reference = s.len_grade >= 80 ? total : (total + 10 * s.exp_len + 1) / 2;
  if (reference < 2) return;
  int ratio = 100, d = 0;
  if (point_sum >= 15) {
    const int length_ratio = (s.exp_len * 1000 + reference / 2) / reference;
    const int points_ratio = (s.points * 1000 + (point_sum + 5) / 20) / ((point_sum + 5) / 10);
    // A quarter of the weight stays at no change, a quarter goes to length and a half to points:
    // ratios of 100 and 140 give (100 + 280 + 102) / 4 = 120, so d is 20.
    ratio = (length_ratio + 2 * points_ratio + 102) / 4;
    d = std::abs(ratio - 100);
  }
  for (int r = 0; r < 13; ++r) {
    const int p = s.prob[r];
    if (p == 0) continue;
    int q = p;
    if (r < RANK_JACK) {
      q = (p * s.exp_len * 10 + reference / 2) / reference;
    } else if (point_sum >= 15) {
      // The step shrinks toward both ends, so a certain honour stays at 100 and a slight chance
      // moves little. With d at 20 the step is 10 for a chance of 12, 20 for 33 and 10 for 75;
      // raised by its 20 per cent, the 33 becomes 40.
      const int step = p <= 24 ? (d * p + 13) / 25 : p <= 50 ? d : ((100 - p) * d + 25) / 50;
      q = (p * (100 + (ratio > 100 ? step : -step)) + 51) / 100;
    }
    s.prob[r] = to8(q, 0, 100);
  }
}

// The position terms of one hand's honours in a suit, in hundredths of a
// point, and its second- and third-round terms for T2 and T3. The weights
// below are this module's own: each term grows with the hand's own honour
// and falls with the left-hand opponent's higher honours.
struct honour_terms {
  int base;    // position terms plus the ace's point value
  int second;  // sum of five second-round terms (380 = two sure tricks)
  int third;   // sum of four third-round terms (200 = three sure tricks)
};

struct suit_view {
  int a, k, q, j, t, n;  // probabilities ten-fold, 0-1000
  int min_len, exp_len;
};

suit_view view_of(const suit_know& s) {
  return {s.prob[12] * 10, s.prob[11] * 10, s.prob[10] * 10, s.prob[9] * 10, s.prob[8] * 10, s.prob[7] * 10,
          s.min_len, s.exp_len};
}

// A product in millionths of a point term, rounded.
int millionths(long long product) { return static_cast<int>((product + 500000) / 1000000); }

int king_term(const suit_view& h, const suit_view& partner, const suit_view& lho, const suit_view& rho) {
  // A king loses most to an ace in the left-hand opponent's hand: with no ace there or in its own
  // hand it is worth 361 of 380, with that opponent's ace certain 124. A suit of 1.4 cards or less
  // is valued by partner's ace instead, and a little by the right-hand opponent's.
  const int over = millionths(1LL * h.k * 380 * (950 - (3 * h.a + 10 * lho.a + 12) / 16));
  if (h.exp_len > 14) return over;
  const int under = millionths(1LL * h.k * 380 * ((13 * partner.a + 4 * rho.a + 12) / 16));
  return partner.min_len > 29 ? (over + under) / 2 : under;
}

honour_terms estimate_terms(const suit_view& h, const suit_view& partner, const suit_view& lho,
                            const suit_view& rho, int queen_budget) {
  honour_terms out{};
  const int king = king_term(h, partner, lho, rho);
  // The queen: scaled by what the kings leave of 380 and by the left-hand
  // opponent's king and ace over it.
  const int u = 3 * lho.k + lho.a / 2;  // 0-3500
  const int lho_factor = 1000 - u / 5;   // 1000 down to 300
  int queen_top = millionths(1LL * h.q * queen_budget * lho_factor);
  int queen_second = millionths(1LL * h.q * 95 * lho_factor);
  // A short queen needs help: below 2.5 cards its second-round value leans on partner's ace and
  // king, and at 1.4 or less it has no top value unless partner surely holds three cards, which
  // restores half.
  if (h.exp_len <= 24) {
    const int backed = millionths(1LL * h.q * 95 * ((partner.a + partner.k) / 2));
    int top = h.exp_len <= 14 ? 0 : queen_top;
    if (partner.min_len >= 30) {
      top = (top + queen_top) / 2;
      queen_second = (queen_second + backed) / 2;
    } else {
      queen_second = backed;
    }
    queen_top = top;
  }
  // Jack, ten and nine only in suits of more than 24 tenths, each below the
  // opponent's higher cards.
  int jack = 0, ten = 0, nine = 0;
  if (h.exp_len > 24) {
    const int over_jack = 1000 - (lho.q + lho.k + lho.a) / 6;
    jack = std::min(10, millionths(1LL * h.j * 30 * over_jack));
    ten = std::min(20, millionths(1LL * h.t * 20 * (over_jack - lho.j / 6)));
    nine = millionths(1LL * h.n * 8 * (over_jack - lho.j / 6 - lho.t / 6));
  }
  out.base = king + queen_top + jack + std::max(0, ten) + std::max(0, nine) + (h.a * 42 / 10 + 5) / 10;
  // Second round: ace and king count 190 each, the queen, jack and ten make
  // up for a missing one.
  out.second = std::min(380, h.a * 190 / 1000 + h.k * 190 / 1000 + queen_second / 2 + h.j * 10 / 1000 +
                                 h.t * 5 / 1000);
  out.third = std::min(200, h.a * 60 / 1000 + h.k * 60 / 1000 + h.q * 70 / 1000 + h.j * 10 / 1000);
  return out;
}

void estimate_suit_values(know_base& base) {
  for (int suit = 0; suit < 4; ++suit) {
    suit_view v[4];
    for (int p = 0; p < 4; ++p) v[p] = view_of(base.hand[p].suits[suit]);
    int kings = 0;
    for (int p = 0; p < 4; ++p) kings += king_term(v[p], v[partner_of(p)], v[next_seat(p)], v[prev_seat(p)]);
    // The kings of all four hands are summed first because the queens share what is left of 380:
    // kings worth 361 leave a budget of 19.
    const int queen_budget = std::max(0, 380 - kings);
    for (int p = 0; p < 4; ++p) {
      suit_know& s = base.hand[p].suits[suit];
      const suit_view& h = v[p];
      const honour_terms t = estimate_terms(h, v[partner_of(p)], v[next_seat(p)], v[prev_seat(p)], queen_budget);
      const bool sure_grade = s.adj_grade >= 80;
      int fine = s.adj_fine;
      if (!sure_grade) {
        if (g_run.exact)
          fine = (h.t + 100 * t.base + 40 * h.a + 30 * h.k + 20 * h.q + 10 * h.j + 100) / 100;
        else
          fine = (h.t + 300 * t.base + 41 * h.a + 30 * h.k + 20 * h.q + 9 * h.j + 250) / 400;
        const bool a = h.a == 1000, k = h.k == 1000, q = h.q == 1000, j = h.j == 1000, ten = h.t == 1000;
        if (!g_run.exact && a && s.exp_len == 10) fine -= 10;
        if (a && h.k == 0) {
          if (q && s.exp_len == 20) fine += 5;
          if (q && j) fine += 10 + (ten ? 5 : 0);
          else if (!q && j && ten) fine += 5;
        } else if (k && h.q == 0) {
          if (j) fine += 5 + (ten ? 5 : 0);
        } else if (!q) {
          if (j && ten) fine += 5;
        } else if (q && j) {
          if (h.a > 0 || h.k > 0) fine += 10;
          else fine += (ten ? 20 : 10) + (h.n == 1000 ? 5 : 0);
          if (ten) fine += 5;
        }
        fine = std::min(1000, fine);
        s.adj_grade = 40;
        s.adj_src = static_cast<int16_t>(g_run.source);
      }
      int t2 = (t.second * 100 + 190) / 380, t3 = (t.third * 100 + 100) / 200;
      // Ace and king together make two tricks sure. In a suit of about two cards, or three with
      // the queen, they lose 10 hundredths each time as too cramped; ace to jack count as the full
      // 1000 of the suit.
      if (s.prob[12] > 90 && s.prob[11] > 90) {
        t2 = 100;
        if (!sure_grade && s.exp_len <= 21) fine -= 10;
        if (s.prob[10] > 90) {
          t3 = 100;
          if (!sure_grade && s.exp_len <= 31) fine -= 10;
          if (s.prob[9] > 90 && !sure_grade) fine = 1000;
        }
      }
      s.t2 = to8(t2, 0, 100);
      s.t3 = to8(t3, 0, 100);
      s.adj_fine = to16(fine, 0, 1000);
      s.adj_points = to16((s.adj_fine + 5) / 10, 0, 100);
    }
  }
}

void settle_suit_controls(suit_know& s) {
  const int ace = s.prob[12];
  // A nearly sure king without the ace counts at its two-trick chance when that is under 68, so it
  // is less than a full control. Ace and king both certain give (100 + 200 + 4) / 10 = 30.
  const int king = s.prob[11] >= 90 && ace <= 10 && s.t2 < 68 ? s.t2 : s.prob[11];
  const int honours = (king + 2 * ace + 4) / 10;
  int candidate, grade;
  if (s.max_len < 20) {
    // A void gives 20 and a singleton 10, as much as an ace or a king. The larger of shortness and
    // honours wins, and the grade follows the one chosen.
    const int shortness = 20 - s.max_len;
    if (shortness >= honours) {
      candidate = shortness;
      grade = s.len_grade;
    } else {
      candidate = honours;
      grade = s.adj_grade;
    }
  } else if (honours == 0) {
    candidate = 0;
    grade = s.len_grade;
  } else {
    candidate = honours;
    grade = s.adj_grade;
  }
  if (grade > s.ctl_grade && !(s.ctl_grade >= 80 && s.controls >= candidate)) {
    s.controls = to8(candidate, 0, 255);
    // A value derived from another is graded one step below it, so it ranks behind its origin.
    s.ctl_grade = static_cast<uint8_t>(grade - 1);
    s.ctl_src = static_cast<int16_t>(g_run.source);
  }
  // With sure controls the reasoning runs backward: 20 controls with two cards surely held must be
  // the ace, with the ace nearly excluded and no sure card a void, and 10 to 19 with the ace
  // nearly excluded the king.
  if (s.ctl_grade < 80) return;
  if (s.controls >= 20 && ace >= 20 && s.min_len >= 20) {
    s.prob[12] = 100;
  } else if (s.controls >= 20 && ace <= 4 && s.min_len == 0 && s.len_grade <= s.ctl_grade) {
    s.max_len = s.exp_len = 0;
    s.max_len_src = static_cast<int16_t>(g_run.source);
  } else if (s.controls >= 10 && s.controls <= 19 && s.prob[11] >= 20 && ace <= 4 && s.min_len >= 20) {
    s.prob[11] = 100;
  }
}

// Suit points take the adjusted points when these are surer.
void take_over_points(suit_know& s, const bid_know& record) {
  const int before = s.points;
  if (s.pts_grade < s.adj_grade && (s.adj_grade >= 80 || record.grades[G_ADJ] >= 80)) {
    s.points = s.adj_points;
    s.pts_grade = s.adj_grade;
  }
  const int difference = std::abs(before - s.adj_points);
  if (difference > 5) g_run.changes += difference - 5;
}

// ---- per hand -------------------------------------------------------------

int honour_weight(const suit_know& s) {
  static const int weight[4] = {80, 200, 300, 420};
  int u = 0;
  for (int r = RANK_JACK; r <= RANK_ACE; ++r)
    if (s.prob[r] >= 2) u += weight[r - RANK_JACK];
  return u;
}

// Moves the less sure suits' values toward the record's total.
void spread_difference(bid_know& record, int difference, int summed, int threshold, int record_value, int hand_grade,
                       bool fine) {
  // Suits graded below the hand share the difference, those more than 4 steps below it taking the
  // stronger move. With a hand at 120, suits summing to 100 and four far suits, a suit of 25 with
  // each honour possible gets 3 from the difference and 28 from the ratio of 110, 31 in all.
  int n = 0;
  for (const suit_know& s : record.suits)
    if ((fine ? s.adj_grade : s.pts_grade) < hand_grade) ++n;
  if (n == 0 || difference == 0) return;
  const int ratio = summed < threshold ? 100 : (record_value * 100 / summed + 101) / 2;
  for (suit_know& s : record.suits) {
    const int grade = fine ? s.adj_grade : s.pts_grade;
    if (grade >= hand_grade) continue;
    const bool far = hand_grade - grade > 4;
    const int k = far ? 2 : 4;
    const int w = far ? ratio : (ratio + 101) / 2;
    const int value = fine ? s.adj_fine : s.points;
    const int u = honour_weight(s);
    const int moved = (u * difference / k + sign(difference) * 400 * n) / (800 * n) + (w * value + 50) / 100;
    if (fine) {
      s.adj_fine = to16(moved, 0, 1000);
      s.adj_points = to16((s.adj_fine + 5) / 10, 0, 100);
    } else {
      s.points = to16(moved, 0, 100);
    }
  }
}

// The total is as sure as its least sure suit. If that reaches the hand's grade the suits' sum
// replaces the hand's value; otherwise the hand's value stands, the gap counts as change and goes
// back to the suits through spread_difference.
void sum_hand_know(bid_know& record) {
  int summed = 0, summed_fine = 0, low_pts = EXACT, low_adj = EXACT, less_sure_adj = 0;
  for (const suit_know& s : record.suits) {
    summed += s.points;
    summed_fine += s.adj_fine;
    low_pts = std::min<int>(low_pts, s.pts_grade);
    low_adj = std::min<int>(low_adj, s.adj_grade);
    if (s.adj_grade < record.grades[G_ADJ]) ++less_sure_adj;
  }
  int points_diff = 0, adj_diff = 0;
  if (low_pts >= record.grades[G_PTS]) {
    record.pts = to16(summed, 0, 400);
    record.grades[G_PTS] = static_cast<uint8_t>(low_pts);
  } else {
    points_diff = record.pts - summed;
  }
  if (low_adj >= record.grades[G_ADJ]) {
    record.adj_fine = to16(summed_fine, 0, 4000);
    record.adj_pts = to16((summed_fine + 5) / 10, 0, 400);
    record.grades[G_ADJ] = static_cast<uint8_t>(low_adj);
  } else {
    adj_diff = record.adj_fine - summed_fine;
  }
  g_run.changes += std::abs(points_diff) + std::abs(adj_diff) / 10;
  const bool settled = std::abs(points_diff) < 2 && (less_sure_adj == 0 || std::abs(adj_diff) < 20);
  if (settled) return;
  spread_difference(record, points_diff, summed, 5, record.pts, record.grades[G_PTS], false);
  spread_difference(record, adj_diff, summed_fine, 50, record.adj_fine, record.grades[G_ADJ], true);
}

void sum_total_points(know_base& base, int hand) {
  bid_know& r = base.hand[hand];
  const int partner = partner_of(hand), rho = prev_seat(hand), lho = next_seat(hand);
  // The notrump total has to be stored before the loop, because eval_strain_total reads h.nt_sum
  // when it sets a floor for a trump strain.
  r.nt_sum = to16((r.adj_fine + eval_strain_total(base, NOTRUMP, hand, partner, rho, lho) + 5) / 10, -500, 1000);
  for (int suit = 3; suit >= 0; --suit) {
    suit_know& s = r.suits[suit];
    s.tps = to16((r.adj_fine + eval_strain_total(base, suit, hand, partner, rho, lho) + 5) / 10, -500, 1000);
    s.partner_min = base.hand[partner].suits[suit].min_len;
    s.partner_exp = base.hand[partner].suits[suit].exp_len;
    if (s.range_high >= s.range_low) s.tps = std::clamp(s.tps, s.range_low, s.range_high);
  }
  int f = 0;
  if (r.with_mark != 0 && r.with_strain >= 0 && r.with_strain <= 4) {
    const bool notrump = r.with_strain == NOTRUMP;
    int16_t& strain_total = notrump ? r.nt_sum : r.suits[r.with_strain].tps;
    if (r.grades[G_TPS] >= 40) f = r.tps - strain_total;
    // When the total for the marked strain is the surer, the hand's adjusted points move part of
    // the way: f is in tenths and adj_fine in hundredths, so 3 * f is three tenths of the gap and
    // 5 * f half. A gap of 20 in a trump strain adds 60 hundredths.
    if (r.grades[G_ADJ] < r.grades[G_TPS]) {
      r.grades[G_ADJ] = static_cast<uint8_t>(r.grades[G_TPS] - 1);
      r.adj_fine = to16(r.adj_fine + (notrump ? 5 : 3) * f, 0, 4000);
      strain_total = r.tps;
      r.adj_pts = to16((r.adj_fine + 5) / 10, 0, 400);
    } else if (r.grades[G_TPS] < r.grades[G_ADJ]) {
      r.grades[G_TPS] = static_cast<uint8_t>(r.grades[G_ADJ] - 1);
      r.tps = strain_total;
    }
  }
  if (r.grades[G_PTS] == EXACT || r.grades[G_ADJ] == EXACT) {
    r.pts_low = r.pts_high = r.adj_pts;
  } else {
    const int before = r.adj_pts;
    order_and_clamp(r.pts_low, r.pts_high, r.adj_pts, r.grades[G_ADJ]);
    if (r.adj_pts != before) r.adj_fine = static_cast<int16_t>(r.adj_pts * 10);
  }
  if (r.tps_low > r.tps_high) std::swap(r.tps_low, r.tps_high);
  r.pts = to16(r.pts, r.pts_low - 10, r.pts_high + 10);
  if (r.grades[G_ADJ] > r.grades[G_PTS] && r.grades[G_ADJ] >= 80) {
    r.pts = r.adj_pts;
    r.grades[G_PTS] = r.grades[G_ADJ];
  }
  g_run.changes += std::max(0, std::abs(r.pts - r.adj_pts) - 10) + std::abs(f);
}

void settle_honour_count(bid_know& record, int rank, uint8_t& count, uint8_t& grade, const sum_condition& condition) {
  int sum = 0, uncertain = 0;
  for (const suit_know& s : record.suits) {
    sum += s.prob[rank];
    if (s.prob[rank] > 6 && s.prob[rank] < 94) ++uncertain;
  }
  if (uncertain == 0) {
    count = to8((sum + 5) / 10, 0, 40);
    grade = EXACT;
  } else if (grade < 80) {
    count = to8((sum + 5) / 10, 0, 40);
    grade = 40;
  } else {
    // A count graded 80 or more is met by moving the doubtful suits evenly: two aces, count 20,
    // with chances 100, 40, 30 and 0 leave (200 - 170) / 2 = 15, giving 55 and 45. Chances up to 6
    // or from 94 stay out of it.
    const int w = (count * 10 - sum) / uncertain;
    for (suit_know& s : record.suits) {
      const int p = s.prob[rank];
      if (p <= 6 || p >= 94) continue;
      g_run.changes += std::abs(w) / 4;
      int q = p + w;
      if (q >= 100) q = 100;
      if (q < 5) q = condition.count != 0 ? 5 : (q < 1 ? 0 : q);
      s.prob[rank] = to8(q, 0, 100);
    }
  }
}

void settle_aces_kings(bid_know& record) {
  settle_honour_count(record, RANK_ACE, record.aces, record.grades[G_ACES], record.aces_sum);
  settle_honour_count(record, RANK_KING, record.kings, record.grades[G_KINGS], record.kings_sum);
  int aces = 0, kings = 0;
  bool uncertain = false;
  for (const suit_know& s : record.suits) {
    aces += s.prob[RANK_ACE];
    kings += s.prob[RANK_KING];
    uncertain = uncertain || (s.prob[RANK_ACE] > 6 && s.prob[RANK_ACE] < 94) ||
                (s.prob[RANK_KING] > 6 && s.prob[RANK_KING] < 94);
  }
  const int controls = kings + 2 * aces;
  if (g_run.first && record.grades[G_PTS] == EXACT) {
    record.ctrl_low = record.ctrl_high = to8((controls + 5) / 10, 0, 120);
  } else if (record.ctrl_low >= 10 && record.ctrl_low + 10 >= record.ctrl_high && uncertain && controls >= 10) {
    // With the control range no wider than one king, ace and king chances are scaled to its lower
    // end: 30 wanted against 250 per cent gives 120, so a chance of 50 becomes 60. The test for
    // controls of at least 10 keeps the divisor above zero.
    const int percent = record.ctrl_low * 1000 / controls;
    for (suit_know& s : record.suits)
      for (int rank : {RANK_ACE, RANK_KING})
        if (s.prob[rank] > 5) s.prob[rank] = to8((s.prob[rank] * percent + 50) / 100, 0, 100);
  }
  for (suit_know& s : record.suits) {
    if ((s.prob[RANK_ACE] > 94 || s.prob[RANK_KING] > 94) && s.min_len == 0 && s.max_len >= 10) {
      s.min_len = 10;
      s.exp_len = std::max<int16_t>(s.exp_len, 10);
      s.min_len_src = static_cast<int16_t>(g_run.source);
    }
  }
  if (record.any0 != 0) {
    // With any0 set, a sole suit that can still be short is pushed to an expected void with a
    // maximum of one card; two candidates leave the choice open and change nothing.
    int short_suit = -1, count = 0;
    for (int i = 0; i < 4; ++i)
      if (record.suits[i].min_len <= 9 && record.suits[i].exp_len < 40) {
        short_suit = i;
        ++count;
      }
    if (count == 1) {
      suit_know& s = record.suits[short_suit];
      if (s.max_len > 10 && s.len_grade != EXACT) {
        s.max_len = 10;
        s.max_len_src = static_cast<int16_t>(g_run.source);
        s.min_len = s.exp_len = 0;
      }
    }
  }
}

int balance(int total, int kind, int16_t* values[4], const uint8_t grades[4], const bool marked[4]) {
  return g_run.balance_mode == 1 && kind != BAL_SUIT_POINTS ? balance_values(total, kind, values, grades, marked)
                                                          : balance_values_wide(total, kind, values, grades, marked);
}

// One pass over a hand: length ranges that must allow 13 cards, expected lengths inside them,
// lengths balanced to 130, then totals, points and honours. Balancing can push a length out of its
// range again; a further pass pulls it back.
void check_hand_know(know_base& base, int hand) {
  bid_know& r = base.hand[hand];
  int16_t* low[4];
  int16_t* high[4];
  int16_t* low_src[4];
  int16_t* high_src[4];
  for (int i = 0; i < 4; ++i) {
    low[i] = &r.suits[i].min_len;
    high[i] = &r.suits[i].max_len;
    low_src[i] = &r.suits[i].min_len_src;
    high_src[i] = &r.suits[i].max_len_src;
  }
  settle_ranges(130, low, high, low_src, high_src);
  int16_t* lengths[4];
  uint8_t grades[4];
  for (int i = 0; i < 4; ++i) {
    suit_know& s = r.suits[i];
    if (s.len_grade == EXACT) s.min_len = s.max_len = s.exp_len;
    else order_and_clamp(s.min_len, s.max_len, s.exp_len, s.len_grade);
    lengths[i] = &s.exp_len;
    grades[i] = s.len_grade;
  }
  g_run.changes += balance(130, BAL_HAND_LENGTHS, lengths, grades, nullptr);
  sum_total_points(base, hand);
  sum_hand_know(r);
  settle_aces_kings(r);
  for (int suit = 3; suit >= 0; --suit) take_over_points(r.suits[suit], r);
}

bool has_long_sure_suit(const bid_know& r) {
  // Looks for at most 9.9 points, surely known, with a suit of five sure and about six expected
  // cards. settle_across_hands passes this mark on so that the hand's points can be held while
  // others take the difference.
  if (r.grades[G_ADJ] <= 79 || r.adj_pts > 99) return false;
  for (const suit_know& s : r.suits)
    if (s.len_grade > 79 && s.min_len > 49 && s.exp_len > 59) return true;
  return false;
}

void settle_across_hands(know_base& base) {
  int16_t* low[4];
  int16_t* high[4];
  int16_t* low_src[4];
  int16_t* high_src[4];
  int16_t* values[4];
  uint8_t grades[4];
  bool marked[4] = {};
  for (int suit = 3; suit >= 0; --suit) {
    for (int i = 0; i < 4; ++i) {
      suit_know& s = base.hand[(g_run.viewer + i) & 3].suits[suit];
      low[i] = &s.min_len;
      high[i] = &s.max_len;
      low_src[i] = &s.min_len_src;
      high_src[i] = &s.max_len_src;
      values[i] = &s.exp_len;
      grades[i] = s.len_grade;
    }
    settle_ranges(130, low, high, low_src, high_src);
    g_run.changes += balance(130, BAL_SUIT_LENGTHS, values, grades, nullptr);
  }
  for (int i = 0; i < 4; ++i) {
    bid_know& r = base.hand[(g_run.viewer + i) & 3];
    low[i] = &r.pts_low;
    high[i] = &r.pts_high;
    low_src[i] = &r.pts_low_src;
    high_src[i] = &r.pts_high_src;
    values[i] = &r.pts;
    grades[i] = r.grades[G_PTS];
    marked[i] = has_long_sure_suit(r);
  }
  settle_ranges(400, low, high, low_src, high_src);
  balance(400, BAL_HAND_POINTS, values, grades, marked);

  // A hand that holds (next to) no card of a suit takes no share of its
  // points: it is left out and held at what it has.
  auto shares = [](const suit_know& s) { return s.pts_grade < EXACT && s.exp_len > 1; };
  for (int suit = 3; suit >= 0; --suit) {
    int ls = 0, ps = 0, hs = 0, n = 0;
    for (const bid_know& r : base.hand)
      if (shares(r.suits[suit])) {
        ls += r.suits[suit].exp_len;
        ps += r.suits[suit].points;
        hs += r.pts;
        ++n;
      }
    if (n >= 2 && hs > 10 && ls > 10) {
      for (bid_know& r : base.hand) {
        suit_know& s = r.suits[suit];
        if (!shares(s)) continue;
        const int l = (s.exp_len * 100 + ls / 2) / ls;
        int h = (r.pts * 100 + hs / 2) / hs;
        // A long suit in a weak hand gets more than the hand's share of the points: length share
        // 50, hand share 20 and six cards give (50 * 60 + 40 * 20) / 100 = 38.
        if (h < l && s.exp_len >= 50 && s.min_len > 39) {
          const int e = std::min<int>(s.exp_len, 100);
          h = (l * e + (100 - e) * h + 50) / 100;
        }
        const bool sure = s.pts_grade >= 80;
        const int w = sure ? 300 : 200, rounding = sure ? 200 : 150;
        // The share pulls the old points by a third, or by a quarter when they are sure: 40 per
        // cent of 90 is 36, so 24 becomes 28 or 27.
        s.points = to16((h * ps + rounding + w * s.points) / (100 + w), 0, 100);
      }
    }
    for (int i = 0; i < 4; ++i) {
      suit_know& s = base.hand[(g_run.viewer + i) & 3].suits[suit];
      values[i] = &s.points;
      grades[i] = s.exp_len > 1 ? s.pts_grade : EXACT;
    }
    g_run.changes += balance_values_wide(100, BAL_SUIT_POINTS, values, grades, nullptr);
  }

  for (int rank : {RANK_ACE, RANK_KING}) {
    const int grade_index = rank == RANK_ACE ? G_ACES : G_KINGS;
    int sure = 0;
    for (const bid_know& r : base.hand)
      if (r.grades[grade_index] >= 80) sure += rank == RANK_ACE ? r.aces : r.kings;
    // Once the sure counts reach all four cards of the rank, the other hands have none. The grade
    // of 80 makes settle_honour_count press their chances down to that.
    if (sure < 40) continue;
    for (bid_know& r : base.hand) {
      if (r.grades[grade_index] >= 80) continue;
      (rank == RANK_ACE ? r.aces : r.kings) = 0;
      r.grades[grade_index] = 80;
    }
  }
}

// The scheme both balancings share; wide selects balance_values_wide.
int balance_scheme(bool wide, int total, int kind, int16_t* values[4], const uint8_t grades[4], const bool marked[4]) {
  int sum = 0, free_count = 0, top = -1, lowest = EXACT;
  for (int i = 0; i < 4; ++i) {
    sum += *values[i];
    if (grades[i] >= EXACT) continue;
    ++free_count;
    top = std::max<int>(top, grades[i]);
    lowest = std::min<int>(lowest, grades[i]);
  }
  int deficit = total - sum;
  // A gap of up to 2 tenths is left as rounding. Like the return at the end, this gives the gap as
  // found, not what is left after the moves.
  if (free_count == 0 || std::abs(deficit) <= 2) return std::abs(deficit);
  // Values move only when graded below top, so the surest stand still. With all free grades equal,
  // top is raised so that they can move at all; with exactly two free values the lift lets the
  // surer one move too.
  if (top == lowest) ++top;
  if (free_count == 2 && top < EXACT) ++top;
  const bool lengths = kind == BAL_HAND_LENGTHS || kind == BAL_SUIT_LENGTHS;
  auto level_above = [&](int g) { return (lowest < 80 && g >= 80) || (lowest < 120 && g >= 120); };

  if (!wide && lengths) {
    // A sure value that sits where the deficit pulls it may move after all.
    for (int i = 0; i < 4; ++i) {
      const int v = *values[i], g = grades[i];
      if (g >= EXACT || g != top || !(g > 119 || (g > 79 && lowest < 80))) continue;
      if ((deficit > 0 && v >= 30 && v <= 59) || (deficit < 0 && v >= 5 && v <= 16)) {
        top += 8;
        break;
      }
    }
  }
  bool held[4] = {};
  if (free_count >= 3) {
    for (int i = 0; i < 4; ++i) {
      if (grades[i] >= EXACT || !level_above(grades[i])) continue;
      const int v = *values[i];
      if (lengths) {
        held[i] = wide ? ((deficit < 0 && v >= 40) || (deficit > 0 && v <= 15))
                       : ((deficit < 0 && v > 39) || v <= 15);
      } else if (kind == BAL_HAND_POINTS) {
        held[i] = (marked && marked[i]) || deficit < 0;
      }
    }
  }
  int movers[4], mover_count = 0, weight_sum = 0, lowest_sum = 0, lowest_count = 0;
  int weight[4] = {};
  for (int i = 0; i < 4; ++i) {
    if (grades[i] >= EXACT || grades[i] >= top || held[i]) continue;
    movers[mover_count++] = i;
    const bool at_lowest = grades[i] == lowest;
    // A weight of 3 against a gain of 2 / weight_sum closes about two thirds of the gap at a time:
    // three equally long, equally sure suits of a hand that is short by 12 gain 3 each. With a
    // weight of 2 they would close all of it.
    weight[i] = at_lowest ? (kind == BAL_HAND_LENGTHS || kind == BAL_SUIT_POINTS ? 3 : 2) : 1;
    weight_sum += weight[i];
    if (at_lowest) {
      lowest_sum += *values[i];
      ++lowest_count;
    }
  }
  // No value may move: the deficit stays, reported to the caller.
  if (weight_sum == 0) return std::abs(deficit);

  if (!wide && lengths && mover_count == 2 && lowest < 80) {
    const int a = movers[0], b = movers[1];
    // Two movers, one of them sure: if that one is already long, the less sure length takes a cut
    // alone, while an increase is shared. With the sure one at 40 and 12 missing, share is (25 *
    // 12 * 5 + 150) / 300 = 5 and the other gets 7.
    const int lower = grades[a] <= grades[b] ? a : b, other = lower == a ? b : a;
    if (grades[other] >= 80) {
      const int ov = *values[other];
      if (deficit < 0 && ov > 39) {
        *values[lower] = static_cast<int16_t>(std::max(0, *values[lower] + deficit));
        return std::abs(deficit);
      }
      if (deficit > 0 && ov > 29) {
        const int share = (std::max(0, 65 - ov) * deficit * 5 + 150) / 300;
        *values[other] = static_cast<int16_t>(ov + share);
        *values[lower] = static_cast<int16_t>(std::max(0, *values[lower] + deficit - share));
        return std::abs(deficit);
      }
    }
  }
  for (int m = 0; m < mover_count; ++m) {
    const int i = movers[m];
    const int v = *values[i];
    int gain;
    if (grades[i] == lowest) {
      // Among the least sure lengths the longer ones move more. In a suit, two hands at 40 and 20
      // with 12 missing and no other mover gain 8 and 4.
      if (lengths && lowest_sum >= 20 && lowest_count > 1)
        gain = static_cast<int>((1LL * v * 2 * deficit * lowest_count + sign(deficit) * weight_sum * lowest_sum / 2) /
                                (1LL * weight_sum * lowest_sum));
      else
        gain = (2 * deficit + sign(deficit) * weight_sum / 2) / weight_sum;
    } else {
      const int d = top - grades[i] <= 4 ? deficit / 2 : deficit;
      gain = (d + sign(d) * weight_sum / 2) / weight_sum;
    }
    *values[i] = static_cast<int16_t>(std::max(0, v + gain));
  }
  return std::abs(deficit);
}

// Trump fit, ruffing and honour values of a strain for a hand and its
// partner. The weights of the shortness and length values are this module's
// own; the thresholds and the final formulas are those of the scheme.
struct strain_parts {
  int fit = 0, trump_term = 0, ruff = 0;
};

// True for up to 39 tenths in each opponent's hand, or for a sum up to 69 with the right-hand one
// under 50. A left-hand length of 50 facing 10 passes this, which is why eval_strain_total tests
// that hand by itself as well.
bool opponents_short(int rho, int lho) { return (rho <= 39 && lho < 40) || (rho <= 49 && rho + lho <= 69); }

}  // namespace

// Returns a correction in hundredths of a point, which sum_total_points adds to the hand's
// adjusted points; a strain outside 0 to 3 is taken as notrump. g_run.exact picks other divisors,
// so the value depends on the last run begun.
int eval_strain_total(const know_base& base, int strain, int hand, int partner, int rho, int lho) {
  const bid_know& h = base.hand[hand];
  const bid_know& p = base.hand[partner];
  const bid_know& r = base.hand[rho];
  const bid_know& l = base.hand[lho];
  const bool trump = strain >= 0 && strain <= 3;
  int length = 0, fit = 0, term = 0, ruff = 0, start;
  if (trump) {
    length = h.suits[strain].exp_len;
    const int m = p.suits[strain].exp_len;
    fit = length + m - (m < length && p.suits[strain].min_len == 0 ? 5 : 0);
    // A fit of 6.4 cards or less ends here with a flat charge: 60 gives -200, two points off.
    if (fit <= 64) return 10 * fit - 800;
    if (fit > 90) fit = std::min(95, 90 + (fit - 90) / 2);
    term = h.suits[strain].adj_points + 4 * fit + p.suits[strain].adj_points -
           std::abs(r.suits[strain].exp_len - l.suits[strain].exp_len) / 2 - 380;
    if (length < 40) term -= 40 - length;
    if (length < 20) term -= 2 * (40 - length) - 40;
    if (length < 16) {
      ruff = 5;
    } else if (m >= length) {
      ruff = (fit - 20) / 6;
      if (length <= 25) ruff -= (fit < 88) + (fit < 77);
    } else {
      ruff = m + 10 < length ? 5 : (fit - 20) / 10;
      if (length >= 55) ruff = std::max(ruff, (length + 5) / 10);
    }
    const int e = (120 - h.suits[strain].adj_points - p.suits[strain].adj_points) / 4;
    const int hv = std::max(0, length - e) + (1 - h.suits[strain].adj_points + h.adj_pts) / 3;
    const int pv = std::max(0, m - e) + (1 - p.suits[strain].adj_points + p.adj_pts) / 3;
    start = (2 * std::min(hv, pv) - std::abs(hv - pv) - 40) / 2 + term;
  } else {
    const int hv = (1 + h.adj_pts) / 3, pv = (1 + p.adj_pts) / 3;
    // Evenly divided strength is worth more than the same total in unequal hands: 120 and 120 give
    // 40 each and a start of 20, while 150 and 90 give 50 and 30 and a start of 0.
    start = (2 * std::min(hv, pv) - std::abs(hv - pv) - 40) / 2;
  }
  int total = start, side_honours = 0, shortness_sum = 0, deductions = 0, side_adjusted = 0;
  for (int suit = 0; suit < 4; ++suit) {
    const bool is_trump = trump && suit == strain;
    if (is_trump && length < 40) continue;
    const suit_know& hs = h.suits[suit];
    const suit_know& ps = p.suits[suit];
    const int c = hs.exp_len, pl = ps.exp_len;
    const bool opponent_long = !opponents_short(r.suits[suit].exp_len, l.suits[suit].exp_len) || l.suits[suit].exp_len > 49;
    int value = 0;
    // Shortness: ruffs in the short hand, less the honours it wastes.
    if (trump && !is_trump && c <= 25 && pl >= c) {
      if (ruff < 1) {
        value = ps.min_len > 49 ? 2 * c - 40 : ps.min_len < 40 ? 50 - 2 * c : 0;
      } else {
        const int partner_weight = ps.min_len > 49 ? 10 : ps.min_len > 39 ? 9 : ps.min_len < 30 ? 7 : 5;
        const int honours = hs.adj_points + ps.adj_points * partner_weight / 10 - 105;
        // With ruff at 5 and no honours to waste, a singleton gives 5 * 20 * 3 = 300 and a void
        // 450.
        value = std::max(0, ruff * (30 - c) * 3 - std::max(0, honours) / 2 - hs.points / 2);
      }
      shortness_sum += value;
    }
    // Length: the long hand's honours and the partner's against the step of
    // the length and the opponents' length.
    if (c >= pl && c > 39) {
      const int partner_weight = ps.min_len > 39 ? 8 : ps.min_len > 29 ? 7 : ps.min_len > 19 ? 6 : 5;
      const int top3 = hs.prob[12] + hs.prob[11] + hs.prob[10] +
                       (ps.prob[12] + ps.prob[11] + ps.prob[10]) * partner_weight / 10;
      const int step = c < 70 ? 35 : c < 80 ? 33 : c < 90 ? 30 : c < 100 ? 25 : 20;
      const int opponents = std::max(r.suits[suit].exp_len, l.suits[suit].exp_len);
      const int against = opponents < 46 ? opponents + 5 : opponents <= 49 ? 50 : opponents;
      // The step falls as the suit grows, so the same top honours count for more: 200 stays 200 at
      // five cards and becomes 200 * 35 / 25 = 280 at nine, before the opponents' length is taken
      // off.
      const int that = top3 * 35 / step - against;
      int lv;
      if (c < 50) lv = (that * (c - 38) + 30) / (g_run.exact ? 80 : 50);
      else lv = 10 * c - (10 * c - 2 * that + 480) / (g_run.exact ? 12 : 14) - 390;
      if (trump && !is_trump && c > 65) lv += 10 * c - 650;
      if (pl == 0) lv /= 2;
      value += lv;
      if (!is_trump) side_honours += lv;
    }
    if (c >= 26 && c <= 35 && c + pl <= 74) value -= (c == pl ? 20 : 10) / (g_run.exact ? 2 : 1);
    if (c == pl) value /= 2;
    if (trump && !is_trump) {
      int ded = 0;
      if (c <= 10 && (ps.prob[11] >= 50 || ps.prob[10] >= 50)) ded += c == 0 ? 20 : 10;
      if (opponent_long && ps.prob[11] < 90) ded += 10;
      value -= ded;
      deductions += ded;
      side_adjusted += hs.adj_points;
    }
    total += value;
  }
  if (trump && fit > 77 && length > 28) {
    // Sets a floor for a good fit from the notrump total: with fit 80 the floor is 10 * diff, or
    // -10 when diff is below -1.
    const int diff = h.nt_sum - h.adj_pts;
    total = std::max(total, diff < -1 ? 5 * fit - 410 : 5 * fit - 400 + 10 * diff);
  }
  if (trump && h.grades[G_ACES] == EXACT && h.grades[G_KINGS] == EXACT)
    total += side_honours / 3 - (term + shortness_sum - deductions + side_adjusted) / 10;
  return total;
}

int balance_values(int total, int kind, int16_t* values[4], const uint8_t grades[4], const bool marked[4]) {
  return balance_scheme(false, total, kind, values, grades, marked);
}

int balance_values_wide(int total, int kind, int16_t* values[4], const uint8_t grades[4], const bool marked[4]) {
  return balance_scheme(true, total, kind, values, grades, marked);
}

// Tightens each range by what the other three allow. New bounds are worked out from the old ones
// before any is written, so the result does not depend on order: with the others' maxima at 40, 30
// and 20 a lower minimum rises to 130 - 90 = 40, as far as its own maximum allows. A range already
// closed stays as it is.
void settle_ranges(int total, int16_t* low[4], int16_t* high[4], int16_t* low_src[4], int16_t* high_src[4]) {
  int new_low[4], new_high[4];
  for (int i = 0; i < 4; ++i) {
    new_low[i] = *low[i];
    new_high[i] = *high[i];
    if (*low[i] == *high[i]) continue;
    int others_high = 0, others_low = 0;
    for (int j = 0; j < 4; ++j)
      if (j != i) {
        others_high += *high[j];
        others_low += *low[j];
      }
    if (*low[i] + others_high < total) new_low[i] = std::min<int>(*high[i], total - others_high);
    if (others_low + *high[i] > total) new_high[i] = std::max(new_low[i], total - others_low);
  }
  for (int i = 0; i < 4; ++i) {
    if (new_low[i] != *low[i]) {
      *low[i] = static_cast<int16_t>(new_low[i]);
      if (low_src && low_src[i]) *low_src[i] = static_cast<int16_t>(get_know_source());
    }
    if (new_high[i] != *high[i]) {
      *high[i] = static_cast<int16_t>(new_high[i]);
      if (high_src && high_src[i]) *high_src[i] = static_cast<int16_t>(get_know_source());
    }
  }
}

// Mode 4 with a seat settles that one hand and closes the point range of it and of the viewer;
// mode 4 without one balances across the hands. Other modes share the full path: the suits of all
// hands, their honour values, each hand by itself, then the hands together.
void settle_know_base(know_base& base, int mode, int player) {
  begin_run(true, 2);
  if (mode == 4 && is_seat(player)) {
    bid_know& r = base.hand[player];
    for (int suit = 3; suit >= 0; --suit) sum_suit_know(r.suits[suit]);
    sum_hand_know(r);
    r.pts_low = r.pts_high = r.pts;
    bid_know& own = base.hand[g_run.viewer];
    own.pts_low = own.pts_high = own.pts;
    return;
  }
  if (mode == 4) {
    g_run.balance_mode = 1;
    settle_across_hands(base);
    return;
  }
  for (int i = 0; i < 4; ++i)
    for (int suit = 3; suit >= 0; --suit) sum_suit_know(base.hand[walk_order(i)].suits[suit]);
  estimate_suit_values(base);
  for (int i = 0; i < 4; ++i) {
    const int hand = walk_order(i);
    bid_know& r = base.hand[hand];
    for (int suit = 3; suit >= 0; --suit) {
      settle_suit_controls(r.suits[suit]);
      take_over_points(r.suits[suit], r);
    }
    sum_hand_know(r);
    sum_total_points(base, hand);
    settle_aces_kings(r);
  }
  settle_across_hands(base);
}

// The second argument has no effect. Passing false to begin_run makes sum_suit_know fit the cards
// to the changed lengths, where a first run would overwrite those lengths from the old cards.
void resettle_know_base(know_base& base, int, int player) {
  begin_run(false, 1);
  if (!is_seat(player)) return;
  // The player's cards follow its changed lengths and points first.
  for (int suit = 3; suit >= 0; --suit) sum_suit_know(base.hand[player].suits[suit]);
  for (int repetition = 0; repetition < 5; ++repetition) {
    ++g_run.repetitions;
    // Counted afresh in each pass, so the test below sees what this pass still had to move; the
    // limit of five ends a run whose values keep swinging.
    g_run.changes = 0;
    check_hand_know(base, player);
    settle_across_hands(base);
    if (g_run.changes < 20) break;
  }
}

int get_know_changes() { return g_run.changes; }
int get_know_repetitions() { return g_run.repetitions; }
