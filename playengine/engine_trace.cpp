// The engine's trace switches and the texts of its trace lines, and the
// small helpers the engine shares: rounding, top tricks of one hand, the
// comparison of two results, the holder test and the sums of trick
// estimates over the sampled deals.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/auction.h"
#include "core/language.h"
#include "core/monitor.h"
#include "playengine/engine.h"

// Turns the monitor's channel amounts into on/off switches, renders engine records as trace text,
// and does small arithmetic and comparisons on results. The switch setter fills trace_on for one
// seat and sample, and trace_depth decides how far trace_indent shifts the lines that use it. Most
// formatters return a string and leave printing to the caller, while the search statistics go
// straight to a monitor channel. The estimate helpers work in place and in order: records are
// added first, then the sum is scaled once by the number of deals.
engine_trace_flags trace_on;
int trace_depth;

namespace {

// Guards seat_letter, so a field that holds no seat prints as a dash.
char letter_of(int seat) { return is_seat(seat) ? seat_letter(seat) : '-'; }
char strain_letter(int strain) { return strain >= 0 && strain <= 4 ? "CDHSN"[strain] : '?'; }

}  // namespace

// ---- switches ----------------------------------------------------------------

int set_engine_trace_flags(int seat, int sample) {
  int player = get_monitor_player();
  int deal = get_monitor_deal();
  // NO_SEAT as the monitored player matches every seat. In the same way -1 on either side,
  // monitored deal or sample, matches everything.
  bool seat_match = player == NO_SEAT || player == seat;
  bool sample_match = deal == -1 || sample == -1 || deal == sample;
  int base = seat_match && sample_match ? get_monitor_amount(CH_PLAY_IDEA) : 0;
  int gener = 0;
  // For the right seat but the wrong sample the amount is capped at 2 instead of dropped: an
  // amount of 5 leaves gener[1] and gener[2] on and turns the higher ones off.
  if (seat_match) gener = sample_match ? get_monitor_amount(CH_PLAY_GENER) : std::min(get_monitor_amount(CH_PLAY_GENER), 2);
  // This channel depends on the seat alone, so its switches stay on for every sample.
  int check = seat_match ? get_monitor_amount(CH_PLAY_CHECK) : 0;
  // Clearing first also resets index 0, which the loops below never write. Each switch k then
  // means "amount at least k", so an amount of 3 sets entries 1 to 3.
  trace_on = engine_trace_flags{};
  for (int k = 1; k <= 6; ++k) trace_on.base[k] = base >= k;
  for (int k = 1; k <= 8; ++k) trace_on.gener[k] = gener >= k;
  for (int k = 1; k <= 4; ++k) trace_on.check[k] = check >= k;
  return base;
}

// Returns a pointer into the tail of one static string, so nothing is allocated and the result
// stays valid. A depth of 3 points at offset 37 and leaves three blanks; depths outside 0 to 40
// are clamped, which keeps the pointer inside the array.
const char* trace_indent() {
  static const char blanks[] = "                                        ";  // 40
  constexpr int most = sizeof blanks - 1;
  int depth = std::clamp(trace_depth, 0, most);
  return blanks + most - depth;
}

// ---- formatters ------------------------------------------------------------

std::string seat_pair_text(int pair) {
  // A pair packs two seats into one int: the low byte is printed first, the next byte second.
  char text[8];
  std::snprintf(text, sizeof text, "%c~%c ", letter_of(pair & 0xFF), letter_of((pair >> 8) & 0xFF));
  return text;
}

const char* move_mark_name(int mark) {
  static const char* const names[] = {"none", "only", "equal", "+tri", "-tri", "+tra", "-tra", "noadd"};
  return mark >= 0 && mark <= 7 ? names[mark] : "?ht?";
}

std::string tally_text(trick_tally tally) {
  char text[32];
  if (tally_marks(tally))
    std::snprintf(text, sizeof text, "t:%d-%d,m%d", tally_tricks(tally, 0), tally_tricks(tally, 1),
                  tally_marks(tally));
  else
    std::snprintf(text, sizeof text, "t:%d-%d", tally_tricks(tally, 0), tally_tricks(tally, 1));
  return text;
}

std::string line_result_text(const line_result& r) {
  char winner[8] = " ";
  if (is_seat(r.winner)) std::snprintf(winner, sizeof winner, " w %c ", seat_letter(r.winner));
  char text[96];
  int n = 0;
  // n is the write position. With a zero score nothing is written here, n stays 0 and the sums
  // start the text; otherwise they are appended behind the score.
  if (r.score != 0) n = std::snprintf(text, sizeof text, "s %3d  ", r.score);
  std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "sum %02d %02d  loc %d %d %s", r.sum[0], r.sum[1],
                r.loc[0], r.loc[1], winner);
  return text;
}

std::string trick_move_text(const trick_move& m, bool with_sides) {
  // The empty trick is the one case that brings its own newline; other results leave the line open
  // for the caller.
  if (m.count == 0) return " NEW\n";
  std::string text;
  char part[48];
  std::snprintf(part, sizeof part, " %c:", letter_of(m.leader));
  text += part;
  for (int i = 0; i < 4; ++i) {
    // Cards and marks are stored by seat but shown in playing order, wrapping after seat 3: leader
    // 2 gives 2, 3, 0, 1. Seats that have not played show XX, still followed by their mark.
    int seat = (m.leader + i) & 3;
    bool played = i < m.count && is_card(m.card[seat]);
    std::snprintf(part, sizeof part, " %s%s %s", played ? card_text(m.card[seat]) : "XX",
                  played && seat == m.winner ? "*" : "", move_mark_name(m.mark[seat]));
    text += part;
  }
  if (with_sides) {
    // The strings from seat_pair_text are temporaries that live until this full statement ends,
    // long enough for snprintf to read them.
    std::snprintf(part, sizeof part, " tm %s  n %s p %s", m.side <= 1 ? side_name(m.side) : "-",
                  seat_pair_text(m.pair_n).c_str(), seat_pair_text(m.pair_p).c_str());
    text += part;
  }
  return text;
}

void print_search_stats(int channel, const search_stats& stats, bool with_trumps) {
  static const char* const suits[] = {"C", "D", "H", "S"};
  const trick_estimate& e = stats.sum;
  const char* in = trace_indent();
  for (int suit = SPADES; suit >= CLUBS; --suit) {
    monitor_print(channel, "%sT-%s: ", in, suits[suit]);
    for (int seat = 0; seat < 4; ++seat) {
      const int32_t* h = e.holding[seat][suit];
      bool any = false;
      // A seat whose figures are all zero is left out of the suit's line, which keeps the trace
      // short.
      for (int k = 0; k < TT_FIGURES; ++k) any = any || h[k] != 0;
      if (any)
        monitor_print(channel, "%c i%d r%d an%d al%d ap%d ", letter_of(seat), h[TT_I], h[TT_R], h[TT_AN],
                      h[TT_AL], h[TT_AP]);
    }
    monitor_print(channel, "\n");
  }
  monitor_print(channel, "%stops:", in);
  for (int seat = 0; seat < 4; ++seat)
    monitor_print(channel, " %c i %d a %d ", letter_of(seat), e.tops_i[seat], e.tops_a[seat]);
  monitor_print(channel, "\n");
  // Without trumps the output ends after the tops; the ruff, side and total figures below are
  // printed only on request.
  if (!with_trumps) return;
  monitor_print(channel, "%s- trumps:\n", in);
  for (int seat = 0; seat < 4; ++seat) {
    monitor_print(channel, " %c: TE(a) ", letter_of(seat));
    monitor_print(channel, " - ruff: plus %d max ", e.ruff_plus[seat]);
    for (int suit = SPADES; suit >= CLUBS; --suit) monitor_print(channel, " %s %d ", suits[suit], e.max_ruff[seat][suit]);
    monitor_print(channel, "\n");
  }
  for (int side = 0; side < 2; ++side) {
    const trick_estimate::side_figures& f = e.side[side];
    monitor_print(channel, "%s: ", side_name(side));
    monitor_print(channel, " view %d, tricks %d, can_draw %d (all %d), ruffs_after %d\n", f.view, f.tricks, f.can_draw,
                  f.all, f.ruffs_after);
    monitor_print(channel, " before opp: ");
    for (int suit = SPADES; suit >= CLUBS; --suit) monitor_print(channel, " %s %d ", suits[suit], f.before_opp[suit]);
    monitor_print(channel, "\n");
  }
  monitor_print(channel, " delta-tricks %d  ruffs %d  avoid %d should %d now %d weak %d\n", e.delta_tricks, e.ruffs,
                e.avoid, e.should, e.now, e.weak);
}

const char* eval_kind_name(int kind) {
  if (kind == 0) return "NONE";
  if (kind >= 1 && kind <= 5) return "DYNA";
  if (kind == 9) return "LAST";
  return "?we?";
}

// The array size in the parameter is not enforced by the language, so the caller must supply at
// least ten bytes. Bytes 0, 2 and 3 are checked against their name tables before indexing; bytes 4
// to 9 are printed as plain numbers.
std::string eval_key_text(const uint8_t key[REQUEST_KEY]) {
  static const char* const kinds[] = {"NU", "SG", "SC", "DB", "SD", "FI", "AL"};
  static const char* const modes[] = {"000 ", "TRI ", "QUI "};
  char text[96];
  std::snprintf(text, sizeof text, "%s %c %s%s tf N %d E %d ; no %d %d %d %d", key[0] <= 6 ? kinds[key[0]] : "??",
                letter_of(key[1]), key[2] <= 2 ? modes[key[2]] : "?O? ", key[3] <= 2 ? modes[key[3]] : "?O? ", key[4],
                key[5], key[6], key[7], key[8], key[9]);
  return text;
}

std::string static_eval_text(const suit_eval& e) {
  const uint8_t* st = e.head;
  if (st[3] == 0) return "no cards ";
  char text[96];
  int n = std::snprintf(text, sizeof text, "%c %d  n %d ", letter_of(st[2]), st[3], st[3]);
  // snprintf returns the length it wanted, so n can pass the buffer size after a cut. Testing n
  // first stops the loop before the unsigned size subtraction could wrap.
  for (int k = 0; k < 6 && k < st[3] && n < static_cast<int>(sizeof text); ++k)
    n += std::snprintf(text + n, sizeof text - static_cast<size_t>(n), " st%d %c ", k, letter_of(st[6 + k]));
  return text;
}

std::string lohi_text(const suit_position& p, const lohi_result& l) {
  std::string text;
  char part[48];
  for (int k = 0; k < 2; ++k) {
    std::snprintf(part, sizeof part, "%sv %s - h: ", trace_indent(), side_name(k));
    text += part;
    const lohi_half& h = l.half[k];
    // The first NO_ORDER entry ends the list, so used slots must stand at the front without gaps.
    for (int t = 0; t < LOHI_SLOTS && h.card[t] != NO_ORDER; ++t) {
      int rank = h.card[t] < 13 ? p.rank_by_order[h.card[t]] : NO_ORDER;
      std::snprintf(part, sizeof part, "%c.%c>%c ", rank < 13 ? rank_letter(rank) : '?',
                    is_seat(h.second[t]) ? letter_of(h.second[t]) : '-', letter_of(h.winner[t]));
      text += part;
    }
    text += " tr: ";
    for (int seat = 0; seat < 4; ++seat) {
      std::snprintf(part, sizeof part, " %c: h %d ", letter_of(seat), h.tricks[seat]);
      text += part;
    }
    // A bytewise comparison of the two halves. When they agree, one block is marked as valid for
    // both sides and the loop ends, but the closing boundary line is still added.
    bool same = std::memcmp(&l.half[0], &l.half[1], sizeof(lohi_half)) == 0;
    if (k == 0 && same) {
      text += " = E/W \n";
      break;
    }
    text += "\n";
  }
  std::snprintf(part, sizeof part, "%s - lh %d  ln %d + %d\n", trace_indent(), l.boundary, l.partner_excess,
                l.long_excess);
  return text + part;
}

std::string trump_roles_text(int side, const trump_record& r, const suit_position& p) {
  static const char* const names[] = {"None", "Draw", "DrSt", "Stop", "DrRu", "StRu", "Ruff"};
  std::string text;
  char part[48];
  std::snprintf(part, sizeof part, "%s t-v %s: ", trace_indent(), side_name(side));
  text += part;
  for (int o = 0; o < p.n && o < 13; ++o) {
    // Breaks the line after eight roles, so thirteen cards take two lines.
    if (o > 0 && o % 8 == 0) text += "\n";
    std::snprintf(part, sizeof part, " %c=%s", rank_letter(p.rank_by_order[o]), r.role[o] <= 6 ? names[r.role[o]] : "?tr?");
    text += part;
  }
  std::snprintf(part, sizeof part, " + ruff %d %d %d %d\n", r.spare[0], r.spare[1], r.spare[2], r.spare[3]);
  return text + part;
}

// ---- helpers -------------------------------------------------------------

int32_t div_round(int64_t num, int64_t den) {
  // A zero divisor yields 0, so callers need no check of their own.
  if (den == 0) return 0;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  // Adding half the divisor to the absolute value rounds halves away from zero: 7/2 becomes
  // (7+1)/2 = 4, and -7/2 becomes -4. The divisor is positive by now.
  int64_t q = (std::llabs(num) + den / 2) / den;
  return static_cast<int32_t>(num < 0 ? -q : q);
}

// Takes the best of three counts, each under its own cap: own winners, partner's winners, and the
// unbroken run of top cards the two hands hold together. With counts 2, 3, 4 and caps 5, 1, 3 the
// candidates are 2, 1, 3 and the result is 3. partner_limit only switches partner's count on when
// positive, and strain serves the trace alone.
int get_tt_from_my_hand(int strain, int seat, const suit_position& p, int partner_limit, int own_limit,
                        int partner_cap, bool trace) {
  int partner = partner_of(seat);
  int side = side_of(seat);
  int i = own_winners(p, seat);
  int j = partner_limit > 0 ? own_winners(p, partner) : 0;
  int k = 0;
  // Counts from the highest card down and stops at the first one owned by neither hand. A side
  // with short_len 0 skips the count.
  if (p.short_len[side] > 0)
    while (k < p.n && k < 13 && (p.owner_by_order[k] == seat || p.owner_by_order[k] == partner)) ++k;
  int result = std::max({std::min(i, own_limit), std::min(j, partner_cap), std::min(k, static_cast<int>(p.short_len[side]))});
  if (trace && result > 0)
    monitor_print(CH_PLAY_GENER, "%sget_tt_from_my_hand %c %c (a%d, m %d %d, t %d %d %d): %d\n", trace_indent(),
                  letter_of(seat), strain_letter(strain), partner_limit, own_limit, partner_cap, i, j, k, result);
  return result;
}

// Each group is a position byte, then the seats allowed there, then a mark above 3; 255 ends the
// list. Seats within a group are alternatives, but every group must be met. The bytes
// 0,1,3,4,2,0,255 ask that position 0 is held by seat 1 or 3 and position 2 by seat 0. An empty
// list is true; a group without seats is false.
bool holder_in(const uint8_t holders[], const uint8_t* groups) {
  const uint8_t* p = groups;
  while (*p != 255) {
    int position = *p++;
    bool any = false, held = false;
    for (; *p <= 3; ++p) {
      any = true;
      held = held || holders[position] == *p;
    }
    if (!any || !held) return false;
    // The 255 must not be skipped, since it may close the last group directly and the outer loop
    // needs it to stop.
    if (*p != 255) ++p;  // the group's end mark
  }
  return true;
}

// Strict, so equal trick counts give false in both directions.
bool is_better_for(int seat, trick_tally a, trick_tally b) {
  int side = side_of(seat);
  return tally_tricks(a, side) > tally_tricks(b, side);
}

// Tells whether a is strictly better than b for the seat's side; a complete tie gives false. The
// tests run from the mode's special rule down to general tie-breaks, and the first one that
// separates the results decides, so their order is part of the outcome.
bool compare_results(int mode, int seat, int count, int card_a, const line_result& a, int card_b,
                     const line_result& b) {
  int side = side_of(seat);
  int sum_a = a.sum[side], sum_b = b.sum[side];
  if (mode == 1 && sum_a != sum_b) return sum_a > sum_b;

  bool cards_given = is_card(card_a) && is_card(card_b);
  bool one_suit = cards_given && card_suit(card_a) == card_suit(card_b);
  int declarer = get_declarer();
  bool declaring = is_seat(declarer) && side_of(declarer) == side;
  if (mode == 4 || (mode == 5 && cards_given && !one_suit)) {
    int diff = std::abs(sum_a - sum_b);
    // The further the trick sums lie apart, the larger the score gain needed to decide here. With
    // sums 9 and 6 a gain of 12 stays within the margin of 15, and the later tests settle it by
    // the sums.
    int margin = diff < 3 ? 10 : diff == 3 ? 15 : 20;
    int trump = get_contract_strain();
    if (declaring && cards_given && !one_suit && trump >= CLUBS && trump <= SPADES) {
      // When declarer's side compares a trump with another suit, the trump wins on any higher
      // score, without reaching the margin.
      if (card_suit(card_b) == trump && a.score < b.score) return false;
      if (card_suit(card_a) == trump && a.score > b.score) return true;
    }
    // For the defenders a lower score is the better one.
    int gain = declaring ? a.score - b.score : b.score - a.score;
    if (gain > margin) return true;
    if (-gain > margin) return false;
  }
  if (count > 0 && is_card(card_a) && one_suit) {
    // The weights settle how much loc may outweigh the sum. Sum 5 with loc 2 against sum 6 with
    // loc 0 gives 19 to 18 in mode 3, but 22 to 24 in the other modes.
    int weight = mode == 3 ? 3 : 4, loc_weight = mode == 3 ? 2 : 1;
    int va = weight * sum_a + loc_weight * a.loc[side], vb = weight * sum_b + loc_weight * b.loc[side];
    if (va != vb) return va > vb;
  }
  if (sum_a != sum_b) return sum_a > sum_b;
  if (one_suit && a.loc[side] != b.loc[side]) return a.loc[side] > b.loc[side];
  if (a.score != b.score) return declaring ? a.score > b.score : a.score < b.score;
  return false;
}

// ---- trick estimates over the deals ------------------------------------

namespace {

constexpr size_t TT_WORDS = sizeof(trick_estimate) / sizeof(int32_t);
// A size that is no multiple of four bytes would leave a tail that the word loops miss, so the
// build stops instead.
static_assert(sizeof(trick_estimate) % sizeof(int32_t) == 0);

}  // namespace

// The record is a plain run of int32 fields; it is handled word by word.
void add_tt_record(trick_estimate& sum, const trick_estimate& record) {
  // Both records are copied before the result is written back, so passing the same object twice
  // simply doubles it.
  int32_t s[TT_WORDS], r[TT_WORDS];
  std::memcpy(s, &sum, sizeof s);
  std::memcpy(r, &record, sizeof r);
  for (size_t i = 0; i < TT_WORDS; ++i) s[i] += r[i];
  std::memcpy(&sum, s, sizeof s);
}

void scale_tt_record(int n, trick_estimate& sum) {
  if (n == 0) return;  // nothing was summed
  int32_t s[TT_WORDS];
  std::memcpy(s, &sum, sizeof s);
  // Leaves averages in hundredths: a sum of 7 over 4 deals becomes 175. The product is widened to
  // 64 bits before the division. A second call would scale the figures again.
  for (size_t i = 0; i < TT_WORDS; ++i) s[i] = div_round(static_cast<int64_t>(s[i]) * 100, n);
  std::memcpy(&sum, s, sizeof s);
}

void reset_engine_trace_for_test() {
  trace_on = engine_trace_flags{};
  trace_depth = 0;
}
