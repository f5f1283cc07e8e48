/*
 * Turns facts about the two unseen hands into one viewer's estimate: length ranges, expected
 * lengths and points, and a chance for each card. Most know_ functions map a seat to slot 0 or 1
 * of the current play_know and change only what the fact touches, while length bounds go through
 * set_min_length, which adjusts both hands at once. The figures may then disagree until
 * consistency_pass, reached through eval_card or trans_bid_know_finish, pulls them together in a
 * few damped rounds. Its helpers report their remaining error through the shared
 * consistency_delta, and certainty bytes decide which figure gives way. The print functions at the
 * end only trace this state.
 */
#include "knowledge/play_facts.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/auction.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"
#include "knowledge/know_texts.h"

namespace {

// A certainty raised in small steps never becomes certain by itself.
constexpr int CERT_RAISED_MAX = CERT_CERTAIN - 1;
// A pass ends early once a round's summed error is below CONSI_ENOUGH; sampling allows fewer
// rounds.
constexpr int CONSI_ROUNDS = 5, CONSI_ROUNDS_SAMPLING = 3, CONSI_ENOUGH = 11;

int sign(int v) { return (v > 0) - (v < 0); }

// Callers pass a step of zero or more; only the upper end is limited before the cast to a byte.
void raise_cert(uint8_t& cert, int by) {
  if (cert >= CERT_CERTAIN) return;
  cert = static_cast<uint8_t>(std::min(CERT_RAISED_MAX, cert + by));
}

// Saturates instead of wrapping, so 40000 is stored as 32767.
int16_t i16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

const char* seat_text(int seat) { return is_seat(seat) ? seat_name(seat) : "?"; }
char viewer_letter() { return is_seat(get_active_player()) ? seat_letter(get_active_player()) : '?'; }
const char* viewer_name() { return seat_text(get_active_player()); }
const char* suit_text(int suit) { return strain_name(suit); }
char suit_letter(int suit) { return strain_abbrev(suit)[0]; }
bool know_on() { return is_monitor_on(CH_PLAY_KNOW); }
int know_amount() { return get_monitor_amount(CH_PLAY_KNOW); }
bool valid_suit(int suit) { return suit >= 0 && suit <= 3; }
bool valid_rank(int rank) { return rank >= 0 && rank <= 12; }

// The slot of the seat a fact is about; a seat the viewer can see, or no
// seat, changes nothing.
int fact_slot(int player, const char* what) {
  // A negative slot tells the calling know_ function to return without touching the record.
  const int slot = active_slot_of(player);
  if (slot < 0)
    monitor_print(CH_DEBUG, "%s: %s is no unseen hand of %s\n", what, seat_text(player), viewer_name());
  return slot;
}

// A contradiction between the play and what is known: quiet while sampling,
// a plain trace for a hand with few cards left, else a system error.
void report_pb_error(int cards, const char* format, int player, int suit, const char* what) {
  // Guessed deals may contradict the play, so nothing is reported while sampling.
  if (is_sampling()) return;
  // The seat names share one buffer.
  const std::string viewer = viewer_name(), name = seat_text(player);
  // The format needs four %s, filled in this order: viewer, player, suit, name of the reporting
  // function.
  monitor_print(cards < 3 ? CH_PLAY_KNOW : CH_SYSERR, format, viewer.c_str(), name.c_str(), suit_text(suit), what);
}

// E within 100 x the range, exp from E.
void fit_expectation(pb_suit& s) {
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp
  // requires. With a range of 2-4, 450 becomes 400.
  s.exp100 = i16(std::clamp<int>(s.exp100, 100 * s.min_len, 100 * std::max(s.min_len, s.max_len)));
  // exp100 counts hundredths of a card and exp tenths, rounded: 237 gives 24.
  s.exp = i16((s.exp100 + 5) / 10);
}

bool is_defender(int seat) {
  // Gives false as long as there is no valid declarer.
  const int declarer = get_declarer();
  return is_seat(declarer) && (seat == next_seat(declarer) || seat == prev_seat(declarer));
}

}  // namespace

// Rounds to the nearest integer with halves away from zero, so -7 / 2 gives -4 and 1 / 3 gives 0.
// The divisor must be positive.
int div_round(int num, int den) { return sign(num) * ((2 * std::abs(num) + den) / (2 * den)); }

// ---- ranges ------------------------------------------------------------------

void set_min_length(int a, int s, int n) {
  // Takes a slot, not a seat, and sets the minimum up or down. The other hand's range in the suit
  // is the complement within the unseen cards, so both records change together.
  if (a < 0 || a > 1 || !valid_suit(s)) return;
  play_know& r = get_current_pb();
  const int b = 1 - a;
  pb_suit* ha = r.suit[a];
  pb_suit* hb = r.suit[b];
  const int cards = r.hand[a].cards;
  // A minimum can exceed neither the cards left in the hand nor the unseen cards of the suit: with
  // 3 cards in hand and 5 unseen, a claim of 4 becomes 3.
  if (n > cards || n > r.miss[s]) {
    monitor_print(CH_DEBUG, "%s:  %c new_min %d %c too large! (%s)\n", viewer_name(),
                  seat_letter(know_player_of_slot(get_active_player(), a)), n, suit_letter(s), "set_min_length");
    n = std::min(cards, static_cast<int>(r.miss[s]));
  }
  n = std::max(0, n);
  // A lower minimum frees cards for the hand's other suits.
  const int freed = ha[s].min_len - n;
  // Going from a minimum of 3 to 1 frees 2 places, so the other open suits may be up to 2 longer
  // here and the other hand's minimums there drop by 2. Without this, the old maximums would still
  // reflect the withdrawn minimum.
  if (freed > 0)
    for (int x = 0; x < 4; ++x) {
      if (x == s || ha[x].settled) continue;
      ha[x].max_len = i16(std::min<int>(r.miss[x], ha[x].max_len + freed));
      hb[x].min_len = i16(std::max(0, hb[x].min_len - freed));
    }
  ha[s].min_len = i16(n);
  hb[s].max_len = i16(r.miss[s] - n);
  // The new minimum wins over an older maximum, which keeps the range from turning inside out.
  if (n > ha[s].max_len) {
    ha[s].max_len = i16(n);
    hb[s].min_len = i16(r.miss[s] - n);
  }
  // The other hand's maximum may just have dropped below its minimum: with 6 unseen, an old
  // minimum of 3 and n = 4, both become 2.
  hb[s].min_len = std::min(hb[s].min_len, hb[s].max_len);
  // The hand holds its cards and no more: each suit's range follows from the others'.
  for (int x = 0; x < 4; ++x) {
    if (x == s || ha[x].settled) continue;
    int other_max = 0, other_min = 0;
    for (int y = 0; y < 4; ++y)
      if (y != x) {
        other_max += ha[y].max_len;
        other_min += ha[y].min_len;
      }
    // With 8 cards and maximums of 3, 2 and 1 elsewhere, at least 2 cards lie in this suit; with
    // minimums of 3, 1 and 0 elsewhere, at most 4 do. This is a single sweep, so later suits see
    // the tightened ranges of earlier ones but not the reverse.
    const int lo = cards - other_max, hi = cards - other_min;
    if (lo > ha[x].min_len) {
      // The derived bound stops at the existing opposite bound, so a contradiction narrows the
      // range to one value and does not invert it.
      ha[x].min_len = i16(std::min<int>(lo, ha[x].max_len));
      hb[x].max_len = i16(r.miss[x] - ha[x].min_len);
    }
    if (hi < ha[x].max_len) {
      ha[x].max_len = i16(std::max<int>(hi, ha[x].min_len));
      hb[x].min_len = i16(r.miss[x] - ha[x].max_len);
    }
    // The inner max guards the clamp against a negative maximum.
    hb[x].min_len = i16(std::clamp<int>(hb[x].min_len, 0, std::max<int>(0, hb[x].max_len)));
  }
  // A hand that can hold no card of a suit keeps 1 per cent of each unseen
  // one; the other hand's maximum can fall to 0 here as well as the hand's.
  for (int x = 0; x < 4; ++x) {
    if (ha[x].settled) continue;
    for (int h = 0; h < 2; ++h) {
      pb_suit& none = r.suit[h][x];
      pb_suit& all = r.suit[1 - h][x];
      // Both hands are tested because the sweep above may have emptied either one.
      if (none.max_len != 0) continue;
      for (int rank = 0; rank < 13; ++rank)
        if (none.prob[rank] + all.prob[rank] > 39) {
          // 1 and 99, unlike 0 and 100, stay open to later correction: the balancing steps treat 0
          // and 100 as decided. The final values are written by know_shows_out.
          none.prob[rank] = 1;
          all.prob[rank] = 99;
        }
    }
    // The bounds of both hands have moved, so both expectations must be pulled back inside them.
    fit_expectation(ha[x]);
    fit_expectation(hb[x]);
  }
}

// Freezes the suit for both hands, counting only cards whose chance is exactly 100. The chances
// must therefore be final before the call; a card left at 99 would be missing from length and
// points.
void settle_suit(int s) {
  if (!valid_suit(s)) return;
  play_know& r = get_current_pb();
  for (int slot = 0; slot < 2; ++slot) {
    pb_suit& p = r.suit[slot][s];
    p.settled = 1;
    for (int c : {PC_LENGTH, PC_POINTS, PC_KING, PC_QUEEN, PC_GENERAL}) p.cert[c] = CERT_CERTAIN;
    int count = 0, points = 0;
    for (int rank = 0; rank < 13; ++rank)
      if (p.prob[rank] == 100) {
        ++count;
        points += honour_points(rank);
      }
    // Three certain cards give 30 tenths and 300 hundredths.
    p.exp = i16(10 * count);
    p.exp100 = i16(100 * count);
    p.points = i16(points);
  }
}

// Records that a hand is void: the other hand gets the unseen cards of the suit, the suit is
// settled for both, and the count of known cards may then prove further voids by recursion.
void know_shows_out(int player, int s) {
  const int a = fact_slot(player, "know_shows_out");
  if (a < 0 || !valid_suit(s)) return;
  play_know& r = get_current_pb();
  const int b = 1 - a;
  if (r.miss[s] == 0) return;
  pb_suit& mine = r.suit[a][s];
  pb_suit& other = r.suit[b][s];
  // fx marks a hand known to hold the unseen cards of the suit, so failing to follow contradicts
  // an earlier conclusion and the record is left as it was.
  if (mine.fx) {
    report_pb_error(r.hand[a].cards, "%s:  pb error: %s must still own a %s! (%s)\n", player, s,
                    "shows_out");
    return;
  }
  // The void is already known. Returning here also avoids repeating the conclusions below.
  if (mine.settled) return;
  if (mine.min_len > 0) {
    if (!is_sampling())
      monitor_print(CH_PLAY_KNOW, "! %c:   I am surprised, %s should own %d %s!\n", viewer_letter(),
                    seat_text(player), mine.min_len, suit_text(s));
    // The false minimum must go first, so that the places it reserved are given back to the hand's
    // other suits before the other hand's minimum is raised.
    set_min_length(a, s, 0);
  }
  // Raising the other hand's minimum to the unseen count lowers this hand's maximum to what is
  // left over.
  set_min_length(b, s, r.miss[s]);
  other.fx = 1;
  // Replaces the provisional 99 and 1 by 100 and 0. This has to precede settle_suit, which counts
  // only the hundreds.
  for (int rank = 0; rank < 13; ++rank)
    if (mine.prob[rank] + other.prob[rank] > 39) {
      other.prob[rank] = 100;
      mine.prob[rank] = 0;
    }
  settle_suit(s);
  if (know_amount() > 1 && !is_sampling())
    monitor_print(CH_PLAY_KNOW, "++ %s has no card in %s\n", seat_text(player), suit_text(s));
  // A hand whose known suits hold all its cards has none of the rest.
  for (int h = 0; h < 2; ++h) {
    // Lengths are summed in tenths: a hand of 5 cards with fixed suits of 30 and 20 reaches 50, so
    // its remaining suits must be void. The sum relies on settle_suit having written exp.
    int known = 0;
    for (int x = 0; x < 4; ++x)
      if (r.suit[h][x].fx) known += r.suit[h][x].exp;
    if (known != 10 * r.hand[h].cards) continue;
    // The flags are read anew for each suit because a recursive call may have settled more than
    // one. The recursion ends since each such call settles an open suit.
    for (int x = 3; x >= 0; --x)
      if (!r.suit[h][x].fx && !r.suit[h][x].settled && r.miss[x] > 0)
        know_shows_out(know_player_of_slot(get_active_player(), h), x);
  }
  // The relation items of the void hand no longer hold for this suit; sampling leaves the list
  // alone.
  if (!is_sampling()) invalidate_rel_items(r.rels[a], s);
}

// ---- facts -------------------------------------------------------------------

void know_min_length(int player, int suit, int n) {
  // Only ever raises a minimum. The claim is first cut to what is possible, then checked against
  // settled and fixed suits, and set_min_length carries it to both hands.
  const int a = fact_slot(player, "know_min_length");
  if (a < 0 || !valid_suit(suit)) return;
  if (know_on()) monitor_print(CH_PLAY_KNOW, "+ %c: %s min len %s: %d\n", viewer_letter(), seat_text(player), suit_text(suit), n);
  play_know& r = get_current_pb();
  const pb_suit& p = r.suit[a][suit];
  const pb_suit& o = r.suit[1 - a][suit];
  int m = std::min(n, static_cast<int>(r.miss[suit]));
  // A maximum of 0 does not cut the claim. It would otherwise shrink to 0 and leave as already
  // known, before the contradiction test on the other hand's fx is reached.
  if (p.max_len > 0) m = std::min(m, static_cast<int>(p.max_len));
  if (m <= p.min_len) return;
  if (o.fx) {
    report_pb_error(r.hand[a].cards, "%s:  pb error: %s may not own a %s any more! (%s)\n", player,
                    suit, "min_len");
    return;
  }
  if (p.settled) return;
  // The claim eats into the other hand's minimum. It is traced as a surprise but still accepted,
  // and set_min_length lowers that minimum.
  if (m > r.miss[suit] - o.min_len && !is_sampling())
    monitor_print(CH_PLAY_KNOW, "! %c:   I am surprised that %s still owns so many (%d) %s!\n", viewer_letter(),
                  seat_text(player), m, suit_text(suit));
  set_min_length(a, suit, m);
}

// An upper bound is stored as a lower bound for the other hand: with 6 cards unseen, at most 2
// here means at least 4 there. A bound no lower than the present maximum changes nothing.
void know_max_length(int player, int suit, int n) {
  const int a = fact_slot(player, "know_max_length");
  if (a < 0 || !valid_suit(suit)) return;
  if (know_on()) monitor_print(CH_PLAY_KNOW, "+ %c: %s max len %s: %d\n", viewer_letter(), seat_text(player), suit_text(suit), n);
  play_know& r = get_current_pb();
  const pb_suit& p = r.suit[a][suit];
  n = std::max(0, n);
  if (p.settled || n >= p.max_len) return;
  // The limit does not go below this hand's own minimum, so an established minimum outweighs a
  // smaller claimed maximum.
  know_min_length(know_player_of_slot(get_active_player(), 1 - a), suit, r.miss[suit] - std::max<int>(n, p.min_len));
}

// Takes the length in tenths of a card. An expectation outside the present range is dropped, not
// clamped: with a range of 2-5 only 20 to 50 is accepted.
void know_exp_length(int player, int suit, int tenths, int certainty, const char* reason) {
  const int a = fact_slot(player, "know_exp_length");
  if (a < 0 || !valid_suit(suit)) return;
  if (know_on())
    monitor_print(CH_PLAY_KNOW, "+ %c: %s exp len %s: %d/10 (c %s r %s)\n", viewer_letter(), seat_text(player),
                  suit_text(suit), tenths, grade_mark_text(certainty).c_str(), reason ? reason : "");
  pb_suit& p = get_current_pb().suit[a][suit];
  if (p.settled || tenths < 10 * p.min_len || tenths > 10 * p.max_len) return;
  p.exp = i16(tenths);
  p.exp100 = i16(10 * tenths);
  // The certainty has two meanings: 10 or more replaces the grade and may lower it, while 0 to 9
  // is a small step added to it.
  if (certainty > 9) p.cert[PC_LENGTH] = static_cast<uint8_t>(std::clamp(certainty, 0, CERT_CERTAIN));
  else raise_cert(p.cert[PC_LENGTH], std::max(0, certainty));
}

// The result is in tenths. A 0 can mean a void as well as an invalid suit or a seat that is not an
// unseen hand.
int get_exp_length(int player, int suit) {
  const int a = active_slot_of(player);
  if (a < 0 || !valid_suit(suit)) return 0;
  return get_current_pb().suit[a][suit].exp;
}

void know_length_range(int player, int suit, int min, int exp, int certainty, int max) {
  if (!valid_suit(suit)) return;
  // The bounds go first because know_exp_length checks the expectation against them.
  know_min_length(player, suit, min);
  know_max_length(player, suit, max);
  know_exp_length(player, suit, exp, certainty, "range");
}

namespace {

// The card's chance, and the certainty of its rank for the jack and the
// queen (with high, also the king and the ace); a card the viewer has seen,
// or a settled suit, stays as it is. Gives the old chance, or -1 when
// nothing changed.
int set_card_prob(int a, int player, int suit, int rank, int percent, bool count, bool high) {
  // Changes one hand's chance only. The other hand's chance for the same card is brought back to a
  // sum of 100 later, by balance_card in the consistency pass.
  play_know& r = get_current_pb();
  pb_suit& p = r.suit[a][suit];
  const pb_suit& o = r.suit[1 - a][suit];
  // A chance of 0 in both hands marks a card that lies in neither; giving it a chance again would
  // bring a seen card back into play.
  if (p.settled || (p.prob[rank] == 0 && o.prob[rank] == 0)) return -1;
  const int old = p.prob[rank];
  p.prob[rank] = static_cast<uint8_t>(std::clamp(percent, 0, 100));
  // Statements about the viewer's own side weigh more than those about the opponents. Both values
  // reach the 80 at which check_suit_record stops scaling an ace or king outside sampling.
  const uint8_t side_cert = side_of(player) == side_of(get_active_player()) ? 120 : 80;
  if (rank == RANK_JACK) p.cert[PC_JACK] = side_cert;
  if (rank == RANK_QUEEN) p.cert[PC_QUEEN] = side_cert;
  if (high && rank == RANK_KING) p.cert[PC_KING] = side_cert;
  if (high && rank == RANK_ACE) p.cert[PC_ACE] = side_cert;
  // A higher general grade lets the chances prevail over the stored points and length in
  // check_suit_record.
  if (count) raise_cert(p.cert[PC_GENERAL], 1);
  return old;
}

}  // namespace

void know_card_prob(int player, int suit, int rank, int percent, bool count, const char* reason) {
  const int a = fact_slot(player, "know_card_prob");
  if (a < 0 || !valid_suit(suit) || !valid_rank(rank)) return;
  if (know_on())
    monitor_print(CH_PLAY_KNOW, "+ %c: %s (%s) prob %s%c: %d\n", viewer_letter(), seat_text(player),
                  reason ? reason : "", suit_text(suit), rank_letter(rank), percent);
  // Without high, an ace or king gets its new chance but no firmer grade, and the hand's expected
  // points stay as they are.
  set_card_prob(a, player, suit, rank, percent, count, false);
}

void know_card_prob_high(int player, int suit, int rank, int percent, bool count, const char* reason) {
  // Only ace and king take the strong route; lower ranks are handled as ordinary chances.
  if (rank < RANK_KING) {
    know_card_prob(player, suit, rank, percent, count, reason);
    return;
  }
  const int a = fact_slot(player, "know_card_prob_high");
  if (a < 0 || !valid_suit(suit) || !valid_rank(rank)) return;
  if (know_on())
    monitor_print(CH_PLAY_KNOW, "+ %c: %s (%s) prob high %s%c: %d\n", viewer_letter(), seat_text(player),
                  reason ? reason : "", suit_text(suit), rank_letter(rank), percent);
  const int old = set_card_prob(a, player, suit, rank, percent, count, true);
  if (old < 0) return;
  pb_hand& h = get_current_pb().hand[a];
  // Reads back the stored chance because the given percentage may have been clamped. Going from 50
  // to 80 adds 30 per cent of the card's points to the hand, and the total is kept from falling
  // below 0.
  const int now = get_current_pb().suit[a][suit].prob[rank];
  h.exp_hcp = i16(std::max(0, h.exp_hcp + div_round(honour_points(rank) * (now - old), 100)));
}

void know_deny_comb(int player, int suit, int kind, const char* reason) {
  const int a = fact_slot(player, "know_deny_comb");
  if (a < 0 || !valid_suit(suit)) return;
  if (know_on())
    monitor_print(CH_PLAY_KNOW, "+ %c: %s (%s) deny comb %s %c\n", viewer_letter(), seat_text(player),
                  reason ? reason : "", suit_text(suit), rank_letter(std::clamp(kind, 0, 13)));
  // Only ace and king are stored as kinds here; another value is traced and otherwise ignored.
  pb_suit& p = get_current_pb().suit[a][suit];
  if (kind == RANK_ACE) p.no_ak = 1;
  if (kind == RANK_KING) p.no_kq = 1;
}

void know_unlikely_single(int player, int suit, int kind, const char* reason) {
  const int a = fact_slot(player, "know_unlikely_single");
  if (a < 0 || !valid_suit(suit)) return;
  if (know_on())
    monitor_print(CH_PLAY_KNOW, "+ %c: %s (%s) unlikely_single %s %c\n", viewer_letter(), seat_text(player),
                  reason ? reason : "", suit_text(suit), rank_letter(std::clamp(kind, 0, 13)));
  // Here the kinds with an effect are king and queen.
  pb_suit& p = get_current_pb().suit[a][suit];
  if (kind == RANK_KING) p.single_k = 1;
  if (kind == RANK_QUEEN) p.single_q = 1;
}

void know_shown_stopper(int player, int suit, int grade) {
  const int a = fact_slot(player, "know_shown_stopper");
  if (a < 0 || !valid_suit(suit)) return;
  if (know_on())
    monitor_print(CH_PLAY_KNOW, "+ %c: %s shown_stopper %s %s\n", viewer_letter(), seat_text(player), suit_text(suit),
                  grade_text(grade).c_str());
  // The latest grade replaces an earlier one, even a stronger one.
  get_current_pb().suit[a][suit].stp = static_cast<uint8_t>(grade);
}

void know_signal_flag(int defender, int suit, int kind, int value) {
  if (!is_defender(defender)) {
    player_to_defense(defender);
    return;
  }
  if (!valid_suit(suit)) return;
  if (know_on())
    monitor_print(CH_PLAY_KNOW, "+ %c: %s signal_flag %s %s\n", viewer_letter(), seat_text(defender), suit_text(suit),
                  signal_kind_abbrev(kind, value));
  // Signals are stored per defender and not per unseen slot, so the viewer's own signals can be
  // recorded too.
  signal_entry* entries = get_current_pb().signals[player_to_defense(defender)].suits[suit];
  // Takes the first free entry. Repeated signals are not merged and use up another entry; once the
  // list is full, a new one is only traced.
  for (int i = 0; i < SIGNALS_PER_SUIT; ++i)
    if (entries[i].kind == SIG_NONE) {
      entries[i] = {static_cast<uint8_t>(kind), static_cast<uint8_t>(value)};
      return;
    }
  monitor_print(CH_PLAY_KNOW, "? already three signals used !\n");
}

// Values are tenths of a point. The range only narrows, and each accepted bound moves the opposite
// bound of the other hand, because the two hands share a fixed total.
void know_hcp(int player, int min, int exp, int certainty, int max) {
  const int a = fact_slot(player, "know_hcp");
  if (a < 0) return;
  if (know_on())
    monitor_print(CH_PLAY_KNOW, "+ %c: %s has hcp:  min %d/10  exp %d/10 (%s)  max %d/10\n", viewer_letter(),
                  seat_text(player), min, exp, grade_mark_text(certainty).c_str(), max);
  if (min > max) std::swap(min, max);
  // A range this narrow is more than the evidence says.
  if (max - min <= 17) {
    const int widen = (19 - (max - min)) / 2;
    min -= widen;
    max += widen;
    monitor_print(CH_PLAY_KNOW, "+ diff max-min too small, adapt to %d %d\n", min, max);
  }
  // Keeps the expectation at least 5 away from both ends. The widening above guarantees room for
  // both limits.
  if (exp > max - 5) {
    exp = max - 5;
    monitor_print(CH_PLAY_KNOW, "+ decrease exp hcp to %d\n", exp);
  }
  if (exp < min + 5) {
    exp = min + 5;
    monitor_print(CH_PLAY_KNOW, "+ increase exp hcp to %d\n", exp);
  }
  play_know& r = get_current_pb();
  pb_hand& h = r.hand[a];
  pb_hand& o = r.hand[1 - a];
  // With 40-120 here and 60-140 there, a new minimum of 70 moves up 30 and the other maximum drops
  // to 110. Minimum here plus maximum there stays 180, the total check_hcp_summary relies on. A
  // minimum above the present maximum is ignored.
  if (min > h.hcp_min && min <= h.hcp_max) {
    const int moved = min - h.hcp_min;
    h.hcp_min = i16(min);
    o.hcp_max = i16(std::max<int>(o.hcp_min, o.hcp_max - moved));
  }
  if (max < h.hcp_max && max >= h.hcp_min) {
    const int moved = h.hcp_max - max;
    h.hcp_max = i16(max);
    o.hcp_min = i16(std::min<int>(o.hcp_max, o.hcp_min + moved));
  }
  // Tested against the stored range and not the given one, since either bound may have been
  // refused.
  if (exp >= h.hcp_min && exp <= h.hcp_max) {
    h.exp_hcp = i16(exp);
    h.cert_hcp = static_cast<uint8_t>(std::clamp(certainty, 0, CERT_CERTAIN));
  }
}

void know_trick_points(int player, int suit, int min, int max, int flags, int partner_min, int partner_max) {
  const int a = fact_slot(player, "know_trick_points");
  if (a < 0 || suit < 0 || suit > NOTRUMP) return;
  if (min > max) std::swap(min, max);
  // Brings the width to 10 or 11: a range 4 wide grows by 3 on both sides.
  if (max - min < 10) {
    const int widen = (11 - (max - min)) / 2;
    min -= widen;
    max += widen;
    monitor_print(CH_PLAY_KNOW, "+ diff max-min too small, adapt to %d %d\n", min, max);
  }
  if (know_on())
    monitor_print(CH_PLAY_KNOW, "+ %c: %s has tp-rg: %d/10 - %d/10 (s %s) (t:%c - pa %d/10-%d/10)\n",
                  viewer_letter(), seat_text(player), min, max, strict_flags_text(flags).c_str(), suit_letter(suit),
                  partner_min, partner_max);
  pb_hand& h = get_current_pb().hand[a];
  // The notrump range has its own fields and takes no partner range, so it can stand beside a suit
  // range.
  if (suit == NOTRUMP) {
    h.tpn_min = i16(min);
    h.tpn_max = i16(max);
    h.tpn_flags = static_cast<uint16_t>(flags);
    return;
  }
  // There is room for one trump suit only; a call for another suit replaces the range, the flags
  // and the partner's range.
  h.tps_min = i16(min);
  h.tps_max = i16(max);
  h.tps_flags = static_cast<uint16_t>(flags);
  h.tps_suit = static_cast<uint8_t>(suit);
  h.pa_min = i16(partner_min);
  h.pa_max = i16(partner_max);
  h.tps_set = 1;
}

// ---- consistency -------------------------------------------------------------

int balance_pair(int target, int16_t& a, int16_t& b, uint8_t& cert_a, uint8_t& cert_b) {
  // Moves two shared values toward a given sum, changing values and grades in place. The result is
  // the size of the error before the correction, which callers add to consistency_delta.
  const int d = target - (a + b);
  // An error of 1 is left alone, as integer shares could not divide it sensibly.
  if (std::abs(d) <= 1) return std::abs(d);
  int da = 0, db = 0;
  if (cert_a < cert_b) {
    // When b is less than 10 grades ahead, both values move by about a third: an error of 30
    // changes them by 10 each and leaves 10 for the next round. From 10 grades on, a takes the
    // whole error.
    if (cert_b < cert_a + 10) {
      da = div_round(d, 3);
      db = (d + sign(d)) / 3;
    } else {
      da = d;
    }
    cert_a = cert_b;
  } else if (cert_b < cert_a) {
    db = div_round(d, 3);
    da = (d + sign(d)) / 3;
    cert_b = cert_a;
  } else {
    // With equal grades the error is split in halves and b takes the odd unit: 7 becomes 3 and 4.
    da = d / 2;
    db = d - da;
    raise_cert(cert_a, 1);
    raise_cert(cert_b, 1);
  }
  int na = a + da, nb = b + db;
  // What one value cannot give up moves to the other.
  if (na < 0) {
    nb = std::max(0, nb + na);
    na = 0;
  }
  if (nb < 0) {
    na = std::max(0, na + nb);
    nb = 0;
  }
  a = i16(na);
  b = i16(nb);
  return std::abs(d);
}

// Makes the length, points and card chances of one suit in one hand agree. The better graded side
// first pulls the expectations, then the undecided chances are scaled toward the result.
void check_suit_record(pb_suit& r) {
  if (r.settled) return;
  int& delta = consistency_delta();
  const int lo = 100 * r.min_len, hi = 100 * std::max(r.min_len, r.max_len);
  if (r.exp100 < lo || r.exp100 > hi) {
    r.exp100 = i16(std::clamp<int>(r.exp100, lo, hi));
    raise_cert(r.cert[PC_LENGTH], 2);
  }
  if (r.max_len > 0) {
    int p_sum = 0, h_sum = 0;
    bool card_unsure = false, honour_unsure = false;
    // Chances in per cent add up to hundredths of a card, so p_sum compares directly with exp100:
    // 100, 60 and 40 make 200, two cards.
    for (int rank = 0; rank < 13; ++rank) {
      const int p = r.prob[rank];
      p_sum += p;
      h_sum += honour_points(rank) * p;
      if (p > 0 && p < 100) {
        card_unsure = true;
        if (rank >= RANK_JACK) honour_unsure = true;
      }
    }
    const int h = (h_sum + 50) / 100;
    const bool points_certain = !honour_unsure, length_certain = !card_unsure;
    // With no honour left open the points follow from the cards and need no estimate; the length
    // is treated likewise when no card is open.
    if (points_certain) {
      r.cert[PC_POINTS] = CERT_CERTAIN;
      r.points = i16(h);
    } else if (r.cert[PC_GENERAL] > r.cert[PC_POINTS]) {
      // Moves two thirds of the way: points of 40 against 70 from the chances become 60. Taking
      // over the grade stops the same evidence from pulling again at once.
      r.points = i16(r.points + 2 * (h - r.points) / 3);
      r.cert[PC_POINTS] = r.cert[PC_GENERAL];
    }
    if (length_certain) {
      r.cert[PC_LENGTH] = CERT_CERTAIN;
      // A chance sum outside the length range is not allowed to pull the expected length.
      r.exp100 = i16(std::clamp(p_sum, lo, hi));
    } else if (p_sum >= lo && p_sum <= hi && r.cert[PC_GENERAL] > r.cert[PC_LENGTH]) {
      r.exp100 = i16(r.exp100 + 2 * (p_sum - r.exp100) / 3);
      r.cert[PC_LENGTH] = r.cert[PC_GENERAL];
    }
    // Half the gap in points plus the gap in length in tenths of a card goes to the round's error.
    delta += std::abs(r.points - h) / 2 + (std::abs(r.exp100 - p_sum) + 5) / 10;
    // Chances that disagree with the expectations are scaled toward them.
    if (std::abs(r.exp100 - p_sum) > 5 || std::abs(r.points - h) > 1) {
      int w = 100;
      if (!length_certain) {
        // A factor in per cent: 300 expected against a sum of 250 gives 120. It is capped at 1000,
        // which also stands in when the sum is 0.
        w = p_sum > 0 ? std::min(1000, 100 * r.exp100 / p_sum) : 1000;
        r.cert[PC_GENERAL] = r.cert[PC_LENGTH];
      }
      int f_points = h < 50 ? 1000 : std::min(1000, 100 * r.points / h);
      // Weakly graded points count half: a factor of 150 becomes 125.
      if (r.cert[PC_POINTS] < 80) f_points = (f_points + 101) / 2;
      for (int rank = 0; rank < 13; ++rank) {
        const int p = r.prob[rank];
        if (p == 0 || p == 100) continue;
        // Outside sampling, an ace or king with firm evidence keeps its chance, and the remaining
        // cards carry the correction.
        if (!is_sampling() && ((rank == RANK_ACE && r.cert[PC_ACE] >= 80) || (rank == RANK_KING && r.cert[PC_KING] >= 80)))
          continue;
        int f = w;
        // The higher the honour, the more the points factor counts. With f_points 160 and w 100,
        // ace and king get 130, the queen 120 and the jack 115.
        if (!points_certain) {
          if (rank >= RANK_KING) f = (f_points + w) / 2;
          else if (rank == RANK_QUEEN) f = (f_points + 2 * w) / 3;
          else if (rank == RANK_JACK) f = (f_points + 3 * w) / 4;
        }
        // The limits 1 and 99 keep scaling from deciding a card. A factor of 120 turns 40 into 48.
        r.prob[rank] = static_cast<uint8_t>(std::clamp((f * p + 50) / 100, 1, 99));
      }
    }
  } else {
    r.points = 0;
    raise_cert(r.cert[PC_POINTS], 2);
  }
  // exp is derived from exp100 and must be refreshed after it changes.
  r.exp = i16((r.exp100 + 5) / 10);
}

void check_hcp_summary() {
  play_know& r = get_current_pb();
  pb_hand* h = r.hand;
  // One hand's maximum plus the other's minimum is the points total of both, since know_hcp moves
  // these bounds in opposite directions.
  consistency_delta() += balance_pair(h[0].hcp_max + h[1].hcp_min, h[0].exp_hcp, h[1].exp_hcp, h[0].cert_hcp, h[1].cert_hcp);
  for (int slot = 0; slot < 2; ++slot) {
    const int before = h[slot].exp_hcp;
    // Balancing ignores the ranges, so the expectations are put back inside them afterwards.
    h[slot].exp_hcp = i16(std::clamp<int>(before, h[slot].hcp_min, std::max(h[slot].hcp_min, h[slot].hcp_max)));
    if (h[slot].exp_hcp != before) raise_cert(h[slot].cert_hcp, 2);
  }
}

namespace {

// The hand's lengths add up to its cards: the less certain suits take up
// about two thirds of the difference, by range width and certainty.
void spread_length_difference(play_know& r, int slot) {
  pb_suit* s = r.suit[slot];
  // e is the number of cards, in hundredths, that the four expectations still lack; a negative
  // value means they hold too many.
  int e = 100 * r.hand[slot].cards;
  for (int x = 0; x < 4; ++x) e -= s[x].exp100;
  int lo = CERT_CERTAIN, hi = -1, widths = 0;
  for (int x = 0; x < 4; ++x) {
    if (s[x].cert[PC_LENGTH] == CERT_CERTAIN) continue;
    lo = std::min<int>(lo, s[x].cert[PC_LENGTH]);
    hi = std::max<int>(hi, s[x].cert[PC_LENGTH]);
    widths += s[x].max_len - s[x].min_len;
  }
  // Nothing can move when the lengths are certain or the ranges have no width, and a tenth of a
  // card is tolerated.
  if (hi >= 0 && widths > 0 && std::abs(e) > 10) {
    // Suits with the best grade are left out, unless the open suits share one grade; then the
    // limit rises by one so that they take part.
    const int limit = lo == hi ? hi + 1 : hi;
    int weights = 0;
    for (int x = 0; x < 4; ++x)
      if (s[x].cert[PC_LENGTH] < limit) weights += s[x].cert[PC_LENGTH] == lo ? 2 : 1;
    for (int x = 0; x < 4; ++x) {
      const int c = s[x].cert[PC_LENGTH];
      if (c >= limit) continue;
      const int weight = c == lo ? 2 : 1;
      // Two percentages are added, so the shares reach at most about 200 and the division by 300
      // moves up to two thirds. With e = 90, equal grades and widths of 3 and 1, the shares are
      // 125 and 75 and the suits gain 37 and 22.
      const int share = 100 * (s[x].max_len - s[x].min_len) / widths + 100 * weight / weights;
      s[x].exp100 = i16(s[x].exp100 + e * share / 300);
      raise_cert(s[x].cert[PC_LENGTH], 1);
    }
  }
  // Counts the error as it was before the correction, so a later round has to confirm that it
  // shrank.
  consistency_delta() += (std::abs(e) + 5) / 10;
  for (int x = 0; x < 4; ++x) s[x].exp = i16((s[x].exp100 + 5) / 10);
}

// The hand's points and the sum of its suits' points agree.
void fit_hand_points(play_know& r, int slot) {
  pb_suit* s = r.suit[slot];
  pb_hand& h = r.hand[slot];
  int w = 0;
  for (int x = 0; x < 4; ++x) w += s[x].points;
  const int a = h.exp_hcp;
  consistency_delta() += std::abs(w - a);
  int lo = CERT_CERTAIN, hi = -1;
  for (int x = 0; x < 4; ++x) {
    if (s[x].cert[PC_POINTS] == CERT_CERTAIN) continue;
    lo = std::min<int>(lo, s[x].cert[PC_POINTS]);
    hi = std::max<int>(hi, s[x].cert[PC_POINTS]);
  }
  // The hand total gives way when it is less certain than the weakest suit. If the suits are all
  // certain, lo is still CERT_CERTAIN and the total becomes certain too.
  if (h.cert_hcp < lo) {
    h.exp_hcp = i16(w);
    h.cert_hcp = static_cast<uint8_t>(lo);
    return;
  }
  if (hi < 0 || std::abs(w - a) <= 2) return;
  // A factor in per cent, held between 50 and 200: 100 for the hand against a suit sum of 80 gives
  // 125. The 5 prevents a division by zero.
  const int b = std::clamp(100 * a / std::max(w, 5), 50, 200);
  for (int x = 0; x < 4; ++x) {
    const int c = s[x].cert[PC_POINTS];
    if (c == CERT_CERTAIN || (lo != hi && c == hi)) continue;
    // Better graded suits take half the correction, 112 in place of 125; where grades differ, the
    // best ones were skipped above.
    const int f = c > lo ? (b + 100) / 2 : b;
    int change = 0;
    for (int rank = RANK_JACK; rank <= RANK_ACE; ++rank) {
      const int p = s[x].prob[rank];
      if (p == 0 || p == 100) continue;
      // Only open honours can change. Factor and chance are both percentages, hence the division
      // by 10000: a factor of 120 on a chance of 50 adds a tenth of the card's points. The chances
      // follow later, through check_suit_record.
      change += honour_points(rank) * (f * p - 100 * p);
    }
    s[x].points = i16(std::max(0, s[x].points + div_round(change, 10000)));
    raise_cert(s[x].cert[PC_POINTS], 2);
  }
}

// Each suit's two hands share its unseen cards and points.
void balance_suit(play_know& r, int x) {
  pb_suit& s0 = r.suit[0][x];
  pb_suit& s1 = r.suit[1][x];
  int& delta = consistency_delta();
  // The two expected lengths must add up to the unseen cards, in hundredths.
  delta += balance_pair(100 * r.miss[x], s0.exp100, s1.exp100, s0.cert[PC_LENGTH], s1.cert[PC_LENGTH]);
  // The test for no unseen cards also protects the division below.
  if (s0.cert[PC_POINTS] == CERT_CERTAIN || s1.cert[PC_POINTS] == CERT_CERTAIN || r.miss[x] == 0) return;
  for (pb_suit* s : {&s0, &s1}) {
    // The share of points that goes with the length: 60 points, 6 unseen cards and an expected
    // length of 200 give 20. The points move only a sixth of the way, so 50 becomes 45, since
    // length is weak evidence for honours.
    const int share = r.sum_hcp[x] * s->exp100 / (100 * r.miss[x]);
    s->points = i16(s->points + (share - s->points) / 6);
  }
  delta += balance_pair(r.sum_hcp[x], s0.points, s1.points, s0.cert[PC_POINTS], s1.cert[PC_POINTS]);
}

// The two chances of an unseen card add up to 100.
void balance_card(pb_suit& s0, pb_suit& s1, int rank) {
  uint8_t& p0 = s0.prob[rank];
  uint8_t& p1 = s1.prob[rank];
  // A 0 means the card has been seen or its place is decided, and must not be revived.
  if (p0 == 0 || p1 == 0) return;
  const int o = 100 - (p0 + p1);
  if (o == 0) return;
  consistency_delta() += std::abs(o);
  uint8_t& g0 = s0.cert[PC_GENERAL];
  uint8_t& g1 = s1.cert[PC_GENERAL];
  auto moved = [](int p, int by) { return static_cast<uint8_t>(std::clamp(p + by, 1, 99)); };
  if (g0 != g1) {
    const bool first_less = g0 < g1;
    uint8_t& p = first_less ? p0 : p1;
    // The less certain hand moves by two thirds: for 60 and 70 the excess is 30, so the weaker 60
    // becomes 40 and 10 remains for another round.
    p = moved(p, div_round(2 * o, 3));
    if (first_less) g0 = g1;
    else g1 = g0;
    return;
  }
  if (std::abs(o) == 1) {
    // A third of 1 would round to 0, so a single chance takes the whole unit: the one farther from
    // 50.
    uint8_t& p = std::abs(p0 - 50) >= std::abs(p1 - 50) ? p0 : p1;
    p = moved(p, o);
  } else {
    // Both hands move by a third, leaving a third of the error for the next round.
    const int third = div_round(o, 3);
    p0 = moved(p0, third);
    p1 = moved(p1, third);
  }
  raise_cert(g0, 1);
  raise_cert(g1, 1);
}

// Undoes the small steps gathered during a pass, so repeated passes do not turn into certainty.
// Length and point grades set by a fact also fall back here and so guide one pass only; the
// general grade is kept.
void normalise_certainties(play_know& r) {
  for (auto& hand : r.suit)
    for (pb_suit& s : hand) {
      for (int c : {PC_LENGTH, PC_POINTS})
        if (s.cert[c] != CERT_CERTAIN) s.cert[c] = CERT_FIRST;
      for (int c : {PC_ACE, PC_KING, PC_QUEEN, PC_JACK})
        s.cert[c] = static_cast<uint8_t>(s.cert[c] / CERT_FIRST * CERT_FIRST);
    }
  for (pb_hand& h : r.hand)
    if (h.cert_hcp != CERT_CERTAIN) h.cert_hcp = CERT_FIRST;
}

}  // namespace

// Alternates between fitting each hand to its own totals and fitting the two hands to each other.
// Each step disturbs the one before, hence the repeated rounds and the partial corrections.
void consistency_pass() {
  play_know& r = get_current_pb();
  const bool trace = know_amount() > 3 && !is_sampling();
  if (trace) {
    monitor_print(CH_PLAY_KNOW, "## consi start\n");
    print_active_assumptions(CH_PLAY_KNOW);
  }
  const int rounds = is_sampling() ? CONSI_ROUNDS_SAMPLING : CONSI_ROUNDS;
  int& delta = consistency_delta();
  // Any value of at least CONSI_ENOUGH would do; it makes the first round run.
  int last = 99;
  for (int round = 0; round < rounds && last >= CONSI_ENOUGH; ++round) {
    if (round > 0 && trace) monitor_print(CH_PLAY_KNOW, "## consi %d 1 delta %d\n", round + 1, last);
    // The helpers only add to this shared sum, so it must start at 0 in each round.
    delta = 0;
    // The suit records are fitted first, because the length spread reads their expectations and
    // the point fit afterwards reads their points.
    for (int slot = 0; slot < 2; ++slot) {
      for (pb_suit& s : r.suit[slot]) check_suit_record(s);
      spread_length_difference(r, slot);
    }
    for (int slot = 0; slot < 2; ++slot) fit_hand_points(r, slot);
    // Testing slot 0 is enough, as settle_suit marks both hands.
    for (int x = 0; x < 4; ++x)
      if (!r.suit[0][x].settled) balance_suit(r, x);
    // The second check carries the newly balanced lengths and points into the chances before the
    // card pairs are balanced.
    for (auto& hand : r.suit)
      for (pb_suit& s : hand) check_suit_record(s);
    for (int x = 0; x < 4; ++x)
      if (!r.suit[0][x].settled)
        for (int rank = 0; rank < 13; ++rank) balance_card(r.suit[0][x], r.suit[1][x], rank);
    check_hcp_summary();
    last = delta;
  }
  if (trace) monitor_print(CH_PLAY_KNOW, "## consi end\n");
  normalise_certainties(r);
}

// The kind only labels the trace; the work is the same for each trigger.
void eval_card(int kind) {
  static const char* const KINDS[] = {"facts", "card-concl", "trick-concl", "generation", "card change"};
  if (know_on())
    monitor_print(CH_PLAY_KNOW, "++ %c: eval_card (after %s)\n", viewer_letter(),
                  kind >= 0 && kind <= 4 ? KINDS[kind] : "?");
  consistency_pass();
}

// Prepares the knowledge taken from the auction for play: impossible minimums are loosened, the
// figures are made consistent, and the result is kept as the previous state.
void trans_bid_know_finish() {
  play_know& r = get_current_pb();
  if (know_on()) monitor_print(CH_PLAY_KNOW, "++ %c: trans_bid_know_finish\n", viewer_letter());
  if (know_amount() > 3) {
    monitor_print(CH_PLAY_KNOW, "## immediate\n");
    print_active_assumptions(CH_PLAY_KNOW);
  }
  for (int x = 0; x < 4; ++x) {
    // With 5 cards unseen, minimums of 3 and 3 cannot both hold. Nothing shows which is wrong, so
    // both ranges are reopened fully.
    if (r.suit[0][x].settled || r.suit[0][x].min_len + r.suit[1][x].min_len <= r.miss[x]) continue;
    monitor_print(CH_PLAY_KNOW, "! suit %s: inconsistent min_length\n", suit_text(x));
    for (auto& hand : r.suit) {
      hand[x].min_len = 0;
      hand[x].max_len = r.miss[x];
    }
  }
  for (int slot = 0; slot < 2; ++slot) {
    pb_suit* s = r.suit[slot];
    pb_suit* o = r.suit[1 - slot];
    int sum = 0;
    for (int x = 0; x < 4; ++x) sum += s[x].min_len;
    // A hand has 13 cards, so a larger sum of minimums is impossible.
    if (sum <= 13) continue;
    monitor_print(CH_PLAY_KNOW, "! pl %c: inconsistent min_length\n",
                  seat_letter(know_player_of_slot(get_active_player(), slot)));
    // A sum of 16 gives a cut of 1 per suit. What is taken off here is added to the other hand's
    // minimum, and both maximums are reopened to make room.
    const int cut = (sum - 10) / 4;
    for (int x = 0; x < 4; ++x) {
      if (s[x].settled) continue;
      const int moved = std::min<int>(cut, s[x].min_len);
      s[x].min_len = i16(s[x].min_len - moved);
      o[x].min_len = i16(o[x].min_len + moved);
      s[x].max_len = o[x].max_len = r.miss[x];
    }
  }
  // The ranges must be in order before the pass, which uses them as limits.
  check_hcp_summary();
  for (auto& hand : r.suit)
    for (pb_suit& s : hand) check_suit_record(s);
  consistency_pass();
  for (pb_hand& h : r.hand)
    if (h.hcp_min == 0) h.info[0] = 1;
  play_know& previous = get_previous_pb();
  // The test avoids copying the block onto itself when both calls give the same one.
  if (&previous != &r) previous = r;
}

// ---- traces ------------------------------------------------------------------

void print_slot_summary(int channel, const pb_hand& h) {
  if (!is_monitor_on(channel)) return;
  // Suit fields may hold a value outside 0-3 for no suit, which prints as a dash.
  auto suit_or_none = [](int s) { return s >= 0 && s <= 3 ? strain_name(s) : "-"; };
  monitor_print(channel, " (C%d): hcp rg %d-%d (i-%d-%d), exp %d (%s)\n", h.cards, h.hcp_min, h.hcp_max, h.info[0],
                h.info[1], h.exp_hcp, grade_mark_text(h.cert_hcp).c_str());
  monitor_print(channel, "\ttpN %d-%d (s%s), tpS(%c) %d-%d (s%s) (pa %d/%d)\n", h.tpn_min, h.tpn_max,
                strict_flags_text(h.tpn_flags).c_str(), h.tps_suit <= 3 ? suit_letter(h.tps_suit) : '-', h.tps_min,
                h.tps_max, strict_flags_text(h.tps_flags).c_str(), h.pa_min, h.pa_max);
  if (h.pen_x <= 3) monitor_print(channel, "\tpen-X s:%c ", suit_letter(h.pen_x));
  monitor_print(channel, "\tmin ctls %d ; in (%s): # %d (%d) + %s + %s - %s\n", h.min_ctls,
                grade_mark_text(h.cert_ctls).c_str(), h.count1, h.count2, suit_or_none(h.suit_index[0]),
                suit_or_none(h.suit_index[1]), suit_or_none(h.suit_index[2]));
}

void print_suit_record(int channel, int suit, const pb_suit& s, bool bidding_form) {
  if (!is_monitor_on(channel)) return;
  // Returns a string by value; its c_str stays valid until the end of the print call it is used
  // in.
  auto g = [](int cert) { return grade_mark_text(cert); };
  monitor_print(channel, "  %s  rg %d-%d,", suit_text(suit), s.min_len, s.max_len);
  monitor_print(channel, " fx%d, exp %d %d (%s), hcp %d (%s), hon-%c %d-%d (%s)\n", s.fx, s.exp, s.exp100,
                g(s.cert[PC_LENGTH]).c_str(), s.points, g(s.cert[PC_POINTS]).c_str(),
                rank_letter(std::min<int>(s.cert[PC_HON_LETTER], 13)), s.hon_min, s.hon_max, g(s.cert[PC_HON]).c_str());
  monitor_print(channel, "\t!ak%d !kq%d 1k%d 1q%d, ctls %d (%s), stp %s\n", s.no_ak, s.no_kq, s.single_k, s.single_q,
                s.ctls, g(s.cert[PC_CONTROLS]).c_str(), grade_text(s.stp).c_str());
  monitor_print(channel, "\tvals (G-%s A-%s K-%s Q-%s J-%s) :", g(s.cert[PC_GENERAL]).c_str(), g(s.cert[PC_ACE]).c_str(),
                g(s.cert[PC_KING]).c_str(), g(s.cert[PC_QUEEN]).c_str(), g(s.cert[PC_JACK]).c_str());
  // Cards with a chance of 0 are omitted, and the bidding form stops at the jack.
  for (int rank = RANK_ACE; rank >= (bidding_form ? RANK_JACK : 0); --rank)
    if (s.prob[rank] > 0) monitor_print(channel, " %c/%d", rank_letter(rank), s.prob[rank]);
  monitor_print(channel, "\n");
}

void print_assumptions(int channel, int seat, int trick, const play_know& r) {
  if (!is_monitor_on(channel)) return;
  // Tricks are counted from 0 inside and printed from 1.
  monitor_print(channel, "++ assumptions of %s at trick %d\n", seat_text(seat), trick + 1);
  monitor_print(channel, "  = summary info\n");
  for (int x = 3; x >= 0; --x) monitor_print(channel, "  %s -  miss %d, sum_hcp %2d ", suit_text(x), r.miss[x], r.sum_hcp[x]);
  monitor_print(channel, "\n");
  for (int slot = 0; slot < 2; ++slot) {
    // The seat is derived from the given viewer, not the active player, so a record must be passed
    // with the seat it belongs to.
    monitor_print(channel, "  = about %s", seat_text(know_player_of_slot(seat, slot)));
    print_slot_summary(channel, r.hand[slot]);
    print_auction_facts(channel, r.facts[slot]);
    for (int x = 3; x >= 0; --x) print_suit_record(channel, x, r.suit[slot][x], false);
    print_rel_list(channel, r.rels[slot]);
  }
  const int declarer = get_declarer();
  for (int d = 0; d < 2; ++d) {
    // Signal records are ordered from the declarer: record 0 is labelled with the next seat,
    // record 1 with the previous one.
    monitor_print(channel, "  = signals %s", is_seat(declarer) ? seat_text(d == 0 ? next_seat(declarer) : prev_seat(declarer)) : "?");
    trace_signal_record(channel, r.signals[d]);
  }
}

void print_active_assumptions(int channel) {
  // A negative trick number is printed as the first trick.
  print_assumptions(channel, get_active_player(), std::max(0, get_trick_nr()), get_current_pb());
}

void print_bidding_shown(int channel) {
  if (!is_monitor_on(channel)) return;
  const bidding_shown_block& b = get_bidding_shown();
  monitor_print(channel, "++ bidding shown as of %s\n", viewer_name());
  // This block is indexed by seat and covers four hands, unlike the two slots of play_know.
  for (int p = 0; p < 4; ++p) {
    monitor_print(channel, "  = about %s", seat_text(p));
    print_slot_summary(channel, b.hand[p]);
    for (int x = 3; x >= 0; --x) print_suit_record(channel, x, b.suit[p][x], true);
  }
}
