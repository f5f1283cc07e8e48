// Ruff, discard and signal rules of the plausibility evaluation: ruffs,
// overruffs, underruffs and discards, the order of cards within a suit,
// the defenders' count, attitude and suit-preference signals (with their
// verdicts for the warnings about the user's cards), and the defenders'
// card at the lead.
#include <algorithm>
#include <cstdlib>

#include "core/cards.h"
#include "core/types.h"
#include "knowledge/card_meanings.h"
#include "knowledge/hand_defs.h"
#include "playengine/engine.h"
#include "playengine/rule_terms.h"

using namespace rule_terms;

namespace {

int led_suit() { return cur_play.lead_suit & 3; }

// Looks up the card meaning by the candidate's suit and rank; callers take code 0 as no meaning.
int code_of(const plausi& p, int i) { return p.suit[suit_of(i)].codes[rank_of(i)]; }
int weight_of(const plausi& p, int i) { return p.suit[suit_of(i)].weights[rank_of(i)]; }

// ---- ruffs and discards ------------------------------------------------------

void ruff_rules(const plausi& p) {
  // Suit number 4 stands for no trumps here and in the rules below.
  const int T = trump_suit();
  if (T == 4) return;
  // Partner's largest share over the candidates that are not trumps: the better partner does
  // without my ruff, the more a ruff is marked down.
  int w = 0;
  for (int i = 0; i < MAX_CANDIDATES; ++i)
    if (live(i) && suit_of(i) != T) w = std::max(w, share(i, pa()));
  const int n = p.n;
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i) || suit_of(i) != T) continue;
    // The division is whole: a factor of 30 with w = 50 gives 10, or 5 when my side's sum is
    // already full, while a factor of 2 with w = 70 gives 0 and lets the underruff and ruff tests
    // decide.
    const int h = G(declares() ? 107 : 108) * w / (sum_of(i, my()) == p.open * 100 ? 300 : 150);
    if (h > 0) {
      add_sum_mod(i, -h * n, "avoid ruff");
    } else if (!beats_winner(cand_table.c[i].card)) {
      add_sum_mod(i, -WT(G(declares() ? 111 : 112), 0, 13), "underruff");
    } else if (stat_ruff_share(me()) >= 100) {
      if (declares()) add_sum_mod(i, n * G(109) / 5, "decl ruff");
      else add_sum_mod(i, n * G(110) / 2, "opp ruff");
    }
  }
}

void declarer_discards(const plausi& p) {
  const int T = trump_suit();
  // With a trump in hand on a plain suit lead, declarer can ruff, so the discard rules stay out.
  if (T < 4 && led_suit() != T && p.suit[T].exp[me()] > 0) return;
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i)) continue;
    const plausi_suit& ps = p.suit[suit_of(i)];
    // The top card counts twice, here and in the loop. Top card alone: h = 2, f = 0, penalty
    // factor 1. Top two: h = 3, f = 1, factor 3. Only a lower one of the listed cards: h = 1, f =
    // 0, and neither rule applies.
    int h = likely_is(ps.top[0], me()) ? 1 : 0;
    for (const plausi_top& t : ps.top) h += likely_is(t, me());
    const int f = likely_is(ps.top[1], me()) ? 1 : 0;
    if (h + f == 0) add_sum_mod(i, WT(2 * G(113), 0, 8), "no honors");
    else if (h + f > 1) add_sum_mod(i, -WT((h - (1 - f)) * G(113), 0, 8), "from honors");
  }
}

void defender_discards(const plausi& p) {
  const int T = trump_suit();
  // "hold suit": keep the guard of an honour.
  for (int s = 0; s < 4; ++s) {
    const plausi_suit& ps = p.suit[s];
    // Lengths are in tenths of a card, places in whole cards, hence the factors of 10. A suit is
    // skipped when the opponents' length does not exceed the place of my highest card.
    const int c = ps.my_high_place, d = ps.side_high_half[other()], e = ps.exp[me()];
    if (c < 1 || c > 3 || 10 * c >= d) continue;
    int f = 0;
    // Place 2 with exactly two cards gives 8; with three cards and d = 30 it gives 20 - 4 = 16.
    // Lengths that fit no branch leave 0, so there is no guard to keep.
    if (c == 1 && e == 10) f = 5;
    else if (c > 1 && e == 10 * c) f = 10 - c;
    else if (e == 10 * (c + 1)) f = std::max(10, 20 - std::max(0, e - d)) - 2 * c;
    if (s == T) f /= 2;
    if (f == 0) continue;
    const int v = -WT(f, 0, 26) * G(116) / 10;
    for (int i = 0; i < MAX_CANDIDATES; ++i)
      if (live(i) && suit_of(i) == s) add_sum_mod(i, v, "hold suit");
  }
  const bool trumps_held = T < 4 && p.suit[T].exp[me()] > 0;
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i) || suit_of(i) == T) continue;
    const plausi_suit& ps = p.suit[suit_of(i)];
    const int x = ps.side_long[my()] - ps.side_high_half[other()];
    if (x > 0) {
      if (ps.side_high_one[other()] > 0 || p.want > 100 || p.best > 100 || trumps_held)
        add_sum_mod(i, WT(x, 0, 26) * G(114) / 30, "from our long");
      else
        add_sum_mod(i, WT(x, 0, 26) * G(114) / 10, "useless suit");
    }
  }
  // Without a trump of my own while the opponents still have about one or more, my long cards can
  // be ruffed, so they are easier to let go.
  if (T < 4 && !trumps_held && p.suit[T].side_long[other()] > 9) {
    for (int i = 0; i < MAX_CANDIDATES; ++i) {
      if (!live(i)) continue;
      const plausi_suit& ps = p.suit[suit_of(i)];
      const int shh = ps.side_high_half[other()];
      if (ps.exp[me()] > shh) add_sum_mod(i, WT(ps.exp[me()] - shh, 0, 26) * G(115) / 30, "from my long");
    }
  }
  for (int s = 0; s < 4; ++s) {
    const plausi_suit& ps = p.suit[s];
    // Both signal flags are set by discard_signal_marks, which therefore has to run before
    // void_rules for this loop to have any effect.
    if (!ps.signal_possible) continue;
    if (ps.no_correct_signal) {
      const int v = -WT(G(118), 0, 13);
      for (int i = 0; i < MAX_CANDIDATES; ++i)
        if (live(i) && suit_of(i) == s) add_sum_mod(i, v, "no signal card");
      continue;
    }
    if (ps.my_high != RANK_ACE) continue;
    int mine = 0;
    for (const plausi_top& t : ps.top) mine += likely_is(t, me());
    if ((mine >= 2 && ps.side_high_half[other()] < ps.side_long[my()]) || sure_is(ps.top[1], pa()) ||
        ps.side_high_one[other()] < ps.side_long[my()]) {
      // The ace may not be a candidate of its own, hence the test of the index.
      const int i = candidate_of(s, RANK_ACE);
      if (i >= 0) add_sum_mod(i, WT(G(117), 0, 13), "signal ace");
    }
  }
}

// ---- the order of cards within a suit ----------------------------------------

// The rank a trump must reach to overruff LHO safely (u), when two or more
// of my trumps lie above LHO's possible trumps; -1 none.
int overruff_value(int i) {
  const int T = trump_suit();
  if (!declares() || (position() != 1 && position() != 2) || !cannot_follow() || suit_of(i) != T) return -1;
  if (suit_min_len10(lho(), led_suit()) != 0 || suit_max_len10(lho(), T) <= 0) return -1;
  // The longer possible trump holding of the two opponents, in whole cards. With J = 3 the bound K
  // starts at 8, with J = 5 or more at 6.
  const int J = std::max(suit_max_len10(lho(), T), suit_max_len10(rho(), T)) / 10;
  int K = std::max(6, 11 - J);
  // Keeps the loop's start fixed while K goes down by one for each higher trump that is no longer
  // in a hand.
  const int k0 = K;
  for (int r = k0 + 1; r <= RANK_ACE; ++r)
    if (get_card_status(make_card(r, T)) != 'H') --K;
  // The lowest trump above the candidate that LHO may hold; without one there is nothing to guard
  // against.
  int r = -1;
  for (int x = rank_of(i) + 1; x <= K - 1; ++x)
    if (holds_prob(lho(), T, x) > 0) {
      r = x;
      break;
    }
  if (r < 0) return -1;
  int counted = 0, u = -1;
  // Climbs from LHO's card through trumps that are surely mine or partner's and stops at the first
  // other one. Only mine count, and u ends as the highest of them.
  for (int x = r + 1; x <= K; ++x) {
    if (holds_prob(me(), T, x) == 100) {
      ++counted;
      u = x;
    } else if (holds_prob(pa(), T, x) != 100) {
      break;
    }
  }
  return counted >= 2 ? u : -1;
}

// "low" unless partner holds the top card (or the second, or the third
// below my second): then the top of my sequence.
bool top_card_test_low(const plausi_suit& ps) {
  return sure_is(ps.top[0], pa()) || sure_is(ps.top[1], pa()) || (sure_is(ps.top[2], pa()) && sure_is(ps.top[1], me()));
}

// The choice of the first candidate of a suit that the direct tests left
// open: true "low", false "seq".
bool first_card_low(const plausi_suit& ps, int i) {
  if (position() == 0) return top_card_test_low(ps);
  const int s = suit_of(i), r = rank_of(i);
  // A card that cannot take the trick as it stands is played low.
  if (!is_card(cur_play.win_card) || card_suit(cur_play.win_card) != s || r < cur_play.win_rank) return true;
  // Partner is winning: low as well, unless an opponent holds a card between partner's and mine
  // with at least 26 percent, in which case mine may be needed.
  if (cur_play.current.winner == pa()) {
    const int pc = played_rank(pa(), s);
    bool opp_between = false;
    for (int x = std::min(pc, r) + 1; x < std::max(pc, r); ++x)
      if (side_holds_prob(lho(), s, x) >= 26) opp_between = true;
    if (pc >= 0 && !opp_between) return true;
  }
  // Second hand uses the same test as the leader; later seats play from the top of the sequence.
  if (position() == 1) return top_card_test_low(ps);
  return false;
}

// ---- signals ---------------------------------------------------------------------

// The passes of a signal rule over the suit's candidates with a meaning:
// cards with a wanted code are right, the others (and the card with code
// `not_lowest` when it is my lowest while two cards show the signal) wrong;
// with no card that shows it the suit gets its no-correct-signal flag.
void signal_passes(int suit, bool before_suit, const int* wanted, int wanted_count, int not_lowest) {
  // Two passes are needed because a card can only be called wrong once it is known whether any
  // card shows the signal. With before_suit set nothing is scored and only the flag can change.
  plausi& p = get_plausi();
  plausi_suit& ps = p.suit[suit];
  const int n = p.n;
  auto is_wanted = [&](int code) { return std::find(wanted, wanted + wanted_count, code) != wanted + wanted_count; };
  const int lowest = lowest_of(suit);
  int c = 0;
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i) || suit_of(i) != suit || code_of(p, i) == 0 || !is_wanted(code_of(p, i))) continue;
    ++c;
    // A card with weight 0 still counts in c as showing the signal, but earns no value or note.
    const int f = weight_of(p, i);
    if (!before_suit && f != 0) {
      add_loc_mod(i, f * n, card_meaning_text(code_of(p, i)));
      set_card_note(i, 1);
    }
  }
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i) || suit_of(i) != suit || code_of(p, i) == 0) continue;
    const int code = code_of(p, i), f = weight_of(p, i);
    if (c > 0) {
      // The lowest card with the not_lowest code had f * n from the first pass and now loses twice
      // that, so the higher of two signal cards comes out ahead.
      const bool wrong = !is_wanted(code) || (c > 1 && code == not_lowest && i == lowest);
      if (wrong && !before_suit && f != 0) {
        add_sum_mod(i, -2 * f * n, card_meaning_text(code));
        add_loc_mod(i, -2 * f * n, card_meaning_text(code));
        set_card_note(i, 2);
      }
    } else if (!before_suit && f != 0) {
      // No card tells the truth, so the least telling one is preferred: weight 3 earns 7 * n,
      // weight 8 only 2 * n.
      add_loc_mod(i, (10 - f) * n, card_meaning_text(code));
    }
  }
  if (c == 0) ps.no_correct_signal = 1;
}

}  // namespace

void count_signal_rule(int suit, bool before_suit) {
  // Parity comes from the length dealt, so cards already played do not turn the signal round.
  const bool odd = dealt_suit_length(me(), suit) % 2 != 0;
  const int wanted[2] = {odd ? 273 : 272, odd ? 274 : 275};
  signal_passes(suit, before_suit, wanted, 2, odd ? 274 : 272);
}

void attitude_signal_rule(bool encourage, int suit, bool before_suit) {
  static const int positive[3] = {256, 259, 261}, negative[3] = {257, 258, 260};
  signal_passes(suit, before_suit, encourage ? positive : negative, 3, encourage ? 256 : 258);
}

int suit_lead_preference(int suit) {
  const plausi_suit& ps = get_plausi().suit[suit & 3];
  const plausi_top* t = ps.top;
  if (likely_is(t[0], me()) && likely_is(t[1], me())) return 3;
  if (likely_is(t[0], me())) {
    // With the top card alone the grade is 2, but 1 when LHO holds the second with more than 69
    // percent.
    if (!has_top(t[1])) return 2;
    return P(lho(), suit, t[1].rank) > 69 ? 1 : 2;
  }
  if (likely_is(t[1], me())) {
    if (likely_is(t[2], me())) return 2;
    // The second card alone is worth a lead only if partner's lead is supported or LHO cannot hold
    // the top card.
    if (is_suit_lead_supported(suit, 1, pa()) || P(lho(), suit, t[0].rank) == 0) return 1;
    return 0;
  }
  return 0;
}

void void_rules() {
  // Applies only to a hand that cannot follow. The ruff rules treat both sides; the discards are
  // then judged separately for declarer and defenders.
  if (!cannot_follow()) return;
  const plausi& p = get_plausi();
  ruff_rules(p);
  if (declares()) declarer_discards(p);
  else defender_discards(p);
}

void card_order_rules() {
  const plausi& p = get_plausi();
  const int n = p.n;
  const int pos = position();
  const bool many_high = p.contr && p.contr->many_high;
  int decided_suit = -1;
  bool decided_low = false;
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i)) continue;
    const int s = suit_of(i), r = rank_of(i);
    const plausi_suit& ps = p.suit[s];
    const int u = overruff_value(i);
    const int sho = ps.side_high_one[other()];
    // Low without further tests: when void, in last seat with partner winning, when the opponents
    // have less than 1.6 cards, or when my sequence is shorter than their length.
    bool direct = cannot_follow() || (pos == 3 && cur_play.current.winner == pa()) || sho < 16 ||
                  (ps.seq * 10 < sho && !many_high);
    // Declarer on lead with the top card but a missing second card goes through the sequence test
    // after all.
    if (declares() && pos == 0 && sure_is(ps.top[0], me()) && !sure_is(ps.top[1], me()) && !sure_is(ps.top[1], pa()))
      direct = false;
    int v = 0;
    const char* label = nullptr;
    if (direct) {
      // Ranks one step below u itself: with u = 9 the small trump gets -10 * n, while the 9, if
      // played low, gets -9 * n and comes first.
      if (u >= 0) v = -(u + 1) * n, label = "ovruff";
      else v = -r * n, label = "low";
    } else {
      // Decided on the first candidate and kept for the following ones of the suit, so that all of
      // them are ordered in one direction.
      if (decided_suit != s) {
        decided_suit = s;
        decided_low = first_card_low(ps, i);
      }
      if (decided_low) v = -r * n, label = "low";
      else v = r * n, label = "seq";
    }
    add_loc_mod(i, v, label);
    // When void, the order within a suit also weighs between suits, fading with the tricks: v =
    // -50 adds -34 at trick 3 and -4 at trick 9.
    if (cannot_follow() && cur_play.trick <= 9) {
      const bool trump = s == trump_suit();
      // Small cards of a suit with a possible signal are left to the signal rules; trumps always
      // take part.
      const bool skip = !trump && (cand_table.c[i].percent[4] > 94 || (r < 8 && ps.signal_possible));
      if (!skip) add_sum_mod(i, ((10 - cur_play.trick) * v + 5) / 10, label);
    }
  }
}

void discard_signal_marks(bool before_suit) {
  plausi& p = get_plausi();
  for (int s = 0; s < 4; ++s) {
    const int low = lowest_of(s);
    if (low < 0) continue;
    // The meaning of the lowest card decides which kind of signal the whole suit is judged by.
    const int c = code_of(p, low);
    if (c == 0) continue;
    p.suit[s].signal_possible = 1;
    if (is_count_meaning(c)) count_signal_rule(s, before_suit);
    else if (is_attitude_meaning(c)) attitude_signal_rule(suit_lead_preference(s) > 0, s, before_suit);
  }
}

void follow_signal_rules() {
  if (declares() || !follows()) return;
  plausi& p = get_plausi();
  const int L = led_suit();
  plausi_suit& ps = p.suit[L];
  const int low = lowest_of(L);
  if (low < 0) return;
  const int c = code_of(p, low);
  if (c == 0) return;
  ps.signal_possible = 1;
  const plausi_top* t = ps.top;
  const int leader = cur_play.current.leader;
  if (is_count_meaning(c)) {
    // Count is always given on partner's lead. On another lead it is given only if partner is
    // winning or may hold one of the two top cards, for whom my length matters.
    if (leader == pa()) {
      count_signal_rule(L, false);
    } else {
      const int p0 = has_top(t[0]) ? P(pa(), L, t[0].rank) : 0, p1 = has_top(t[1]) ? P(pa(), L, t[1].rank) : 0;
      // The top card is out of the way when it has left the hands or surely sits with LHO or me;
      // then partner's second card is enough.
      const bool top_out = has_top(t[0]) && (get_card_status(make_card(t[0].rank, L)) != 'H' ||
                                             sure_is(t[0], lho()) || sure_is(t[0], me()));
      if (p0 >= 20 || cur_play.current.winner == pa() || p0 + p1 >= 40 || (p1 >= 20 && top_out))
        count_signal_rule(L, false);
    }
  } else if (is_attitude_meaning(c)) {
    if (leader == pa()) {
      const int dcl = cur_play.declarer & 3;
      const int lead = cur_play.lead_rank;
      // Encourages with one of the two top cards. The third needs declarer not to hold the second,
      // unless rank 9 was led; the fourth needs both of those away from declarer and a lead below
      // the ace.
      const bool encourage =
          ps.my_high > 8 &&
          (likely_is(t[0], me()) || likely_is(t[1], me()) ||
           (likely_is(t[2], me()) && (!likely_is(t[1], dcl) || lead == 9)) ||
           (lead < RANK_ACE && likely_is(t[3], me()) && !likely_is(t[1], dcl) && !likely_is(t[2], dcl)));
      attitude_signal_rule(encourage, L, false);
    }
  } else if (is_suit_pref_meaning(c)) {
    const signal_limits& lim = ps.limits;
    // Values above 3 mean that there is no pair of suits to choose between.
    if (lim.high_suit <= 3 && lim.low_suit <= 3) {
      const int p1 = suit_lead_preference(lim.high_suit), p2 = suit_lead_preference(lim.low_suit);
      // A tie goes to the lower suit.
      const int wanted = p2 >= p1 ? 291 : 288;
      signal_passes(L, false, &wanted, 1, 288);
    }
  }
}

void defender_lead_card_rules() {
  if (declares() || position() != 0) return;
  plausi& p = get_plausi();
  const int n = p.n;
  // Suit preference from the lead of a suit partner may ruff.
  if (trump_suit() < 4) {
    int marked = -1, marks = 0;
    for (int s = 0; s < 4; ++s) {
      const plausi_suit& ps = p.suit[s];
      const plausi_top* t = ps.top;
      // Looks for a suit whose top cards lie with the opponents, where partner has a share above
      // 32 in a candidate that carries a suit preference meaning.
      if (likely_is(t[0], me()) || likely_is(t[0], pa()) || likely_is(t[1], pa())) continue;
      if (!(likely_is(t[0], lho()) || likely_is(t[0], rho()) || likely_is(t[1], lho()) || likely_is(t[1], rho())))
        continue;
      bool any = false;
      for (int i = 0; i < MAX_CANDIDATES; ++i)
        if (live(i) && suit_of(i) == s && is_suit_pref_meaning(code_of(p, i)) && share(i, pa()) > 32) any = true;
      if (any) {
        marked = s;
        ++marks;
      }
    }
    // With two such suits it is not clear which one partner ruffs, so neither is marked.
    if (marks == 1) {
      const signal_limits& lim = p.suit[marked].limits;
      if (lim.high_suit <= 3 && lim.low_suit <= 3) {
        const bool high_wanted =
            likely_is(p.suit[lim.high_suit].top[0], me()) && !likely_is(p.suit[lim.low_suit].top[0], me());
        for (int i = 0; i < MAX_CANDIDATES; ++i) {
          if (!live(i) || suit_of(i) != marked) continue;
          const int code = code_of(p, i), f = weight_of(p, i);
          int l = 0;
          // The two codes are mirror images: with f = 4 the fitting card gets 8 * n within the
          // suit and 4 * n overall, the other the same amounts taken off.
          if (code == 288) l = high_wanted ? f : -f;
          else if (code == 291) l = high_wanted ? -f : f;
          if (l == 0) continue;
          add_loc_mod(i, l * 2 * n, card_meaning_text(code));
          add_sum_mod(i, l * n, card_meaning_text(code));
        }
      }
    }
  }
  // The card of each suit: what it shows, high from a sequence, the top card.
  for (int s = 0; s < 4; ++s) {
    const plausi_suit& ps = p.suit[s];
    const bool K = likely_is(ps.top[0], me()) && !likely_is(ps.top[1], me());
    int loc_value[MAX_CANDIDATES] = {}, sum_value[MAX_CANDIDATES] = {};
    bool valued[MAX_CANDIDATES] = {};
    int run_start = -1;
    for (int i = 0; i < MAX_CANDIDATES; ++i) {
      if (!live(i) || suit_of(i) != s) continue;
      const int code = code_of(p, i), f = weight_of(p, i);
      // A negative code counts even with weight 0. With f = 5 it costs 95 * n within the suit but
      // only 25 * n overall.
      if (code < 0 || f != 0) {
        const int neg = code < 0 ? 1 : 0;
        loc_value[i] = (f - 100 * neg) * n;
        sum_value[i] = (f - 30 * neg) * n;
        valued[i] = true;
        add_loc_mod(i, loc_value[i], card_meaning_text(code));
        add_sum_mod(i, sum_value[i], card_meaning_text(code));
      }
      // Mark 0 opens a new run. Later cards of the run are marked down in favour of its first
      // card, unless a meaning has already valued either of them.
      if (mark_of(i) == 0) {
        run_start = i;
      } else if (run_start >= 0 && rank_of(run_start) >= ps.my_second && ps.my_second_place < 5 && !valued[i] &&
                 !valued[run_start]) {
        add_sum_mod(i, -20 * n, "high from seq");
      }
    }
    if (!K) continue;
    const int top = candidate_of(s, ps.top[0].rank);
    if (top < 0) continue;
    // Starting from 0 means that a top card with a negative value is lifted at least back to 0.
    // Raising it to the suit's best value keeps the meanings of small cards from outweighing the
    // top card.
    int best_loc = 0, best_sum = 0;
    for (int i = 0; i < MAX_CANDIDATES; ++i)
      if (live(i) && suit_of(i) == s) {
        best_loc = std::max(best_loc, loc_value[i]);
        best_sum = std::max(best_sum, sum_value[i]);
      }
    if (best_loc > loc_value[top]) add_loc_mod(top, best_loc - loc_value[top], "adjust top");
    if (best_sum > sum_value[top]) add_sum_mod(top, best_sum - sum_value[top], "adjust top");
  }
}
