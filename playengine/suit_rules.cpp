// Suit-choice rules of the plausibility evaluation: which suit to lead (the
// declaring side's trump rules, the defenders' lead rules, long, short and
// isolated suits, establishing a suit), the last tricks, and the declaring
// side's preference for safe lines. Each rule adds its value to every
// candidate of the suit it judges, under its label.
#include <algorithm>
#include <cstdlib>

#include "core/auction.h"
#include "core/cards.h"
#include "core/tricks.h"
#include "playengine/engine.h"

namespace {

// Scores candidate cards by suit: each rule reads the estimates in plausi, the averages in
// cand_table and the state of play, and adds labelled amounts through add_sum_mod.
// declarer_lead_rules and defender_lead_rules run their rules one after another; last_trick_rules
// and low_variation_rule are entered separately. The estimates and line averages must be filled in
// beforehand, since the rules here only read them. Amounts accumulate, so several rules may judge
// the same card; suit_length_rules also changes the shared sel_mode. Expected lengths are in
// tenths of a card, chances and shares in percent, and averages in hundredths of a trick.
int G(int index) { return get_play_param(index); }
int W(int x) { return scale_weight(x); }
int WT(int x, int first, int last) { return scale_weight_by_trick(x, first, last); }
int GT(int index) { return WT(G(index), 0, 9); }

int me() { return cur_play.seat; }
int pa() { return cur_play.partner; }
int my() { return cur_play.side & 1; }
int other() { return 1 - my(); }
int lho() { return next_seat(cur_play.seat); }
int rho() { return prev_seat(cur_play.seat); }
// Notrump gives 4, which equals no real suit, so comparisons with a card's suit simply fail. Code
// that indexes p.suit with this value must rule out 4 first.
int trump_suit() { return cur_play.strain >= 0 && cur_play.strain < 4 ? cur_play.strain : 4; }
bool notrump() { return trump_suit() == 4; }

bool has_top(const plausi_top& t) { return t.rank != NO_TOP; }
bool sure_is(const plausi_top& t, int seat) { return has_top(t) && t.sure == seat; }
bool sure_mine(const plausi_top& t) { return has_top(t) && (t.sure == me() || t.sure == pa()); }
// The holder may be unknown, so is_seat has to come before side_of.
bool sure_opp(const plausi_top& t) { return has_top(t) && is_seat(t.sure) && side_of(t.sure) == other(); }
bool side_is(const plausi_top& t, int side) { return has_top(t) && t.side == side; }
bool likely_is(const plausi_top& t, int seat) { return has_top(t) && t.likely == seat; }

// A missing top card counts as 0, which lets callers add up chances without testing each card.
int P(int seat, int suit, const plausi_top& t) { return has_top(t) ? holds_prob(seat, suit, t.rank) : 0; }

// The loops run to MAX_CANDIDATES and depend on this test to stop at the filled entries; the count
// is checked before the card is read.
bool live(int i) { return i < cand_table.count && is_card(cand_table.c[i].card); }
int suit_of(int i) { return card_suit(cand_table.c[i].card); }
int share(int i, int seat) { return cand_table.c[i].percent[seat & 3]; }
int avg(int i) { return cand_table.c[i].result.sum[my()]; }

// Adds the value to every candidate of the suit (nothing for 0).
void add_to_suit(int suit, int value, const char* label) {
  if (value == 0) return;
  for (int i = 0; i < MAX_CANDIDATES; ++i)
    if (live(i) && suit_of(i) == suit) add_sum_mod(i, value, label);
}

// The highest local average of my side over the suit's candidates, and the
// other side's local average of that candidate.
void best_local(int suit, int* m, int* o) {
  // The flag lets the first candidate in even when its average is negative. Of equal averages the
  // earlier candidate stays, and a suit without candidates leaves both outputs at 0.
  bool any = false;
  *m = *o = 0;
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i) || suit_of(i) != suit) continue;
    const line_result& r = cand_table.c[i].result;
    if (!any || r.loc[my()] > *m) {
      *m = r.loc[my()];
      *o = r.loc[other()];
    }
    any = true;
  }
}

// An opponent whose chances for the first and third top cards add up to 80
// or more while it holds at most one card.
bool opponent_test_80(const plausi_suit& ps, int suit) {
  // 11 tenths is just over one card, so a length estimate below it means at most a singleton. If
  // the third top card is missing, the first must reach 80 alone.
  for (int o : {lho(), rho()})
    if (P(o, suit, ps.top[0]) + P(o, suit, ps.top[2]) >= 80 && ps.high_one[o] < 11) return true;
  return false;
}

// ---- the declaring side's trump rules --------------------------------------

void trump_rules(plausi& p) {
  // Holds back side-suit leads while trumps still matter. The deductions are labelled by reason,
  // and a promising ruff or a likely entry to partner makes them smaller.
  const int T = trump_suit();
  const plausi_suit& pt = p.suit[T];
  // F is how well a trump lead can be left to partner, and D is the part of the penalty that
  // remains. With pt.d at 60 and partner as pt.lead, D is 40 and a penalty of 10 drops to 4.
  // Without trumps of my own D is 0.
  int F = pt.lead == pa() ? std::min(pt.d, 100) : 0;
  if (pt.exp[me()] <= 0) F = 100;
  const int D = 100 - F;
  // Set only when both hands have about two trumps and one of the two highest is ours; a third or
  // fourth top card that is not ours, or is missing, then widens the trump margin below.
  bool T2 = false, T3 = false;
  if (pt.exp[me()] >= 20 && pt.exp[pa()] >= 20 && (side_is(pt.top[0], my()) || side_is(pt.top[1], my()))) {
    T2 = !side_is(pt.top[2], my());
    T3 = !side_is(pt.top[3], my());
  }
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i) || suit_of(i) == T) continue;
    const int s = suit_of(i);
    const plausi_suit& ps = p.suit[s];
    const int pw = share(i, pa());
    // The suit counts as a way to partner at a share of 80, or already from 40 if the opponents'
    // lower length estimate is about a card or more.
    const bool helps = pw >= 80 || (pw >= 40 && ps.side_low_half[other()] > 9);
    bool R = false;
    int diff = 0;
    if (stat_ruff_share(me()) > 50 || stat_ruff_share(pa()) > 50) {
      const int o = stat_early_tricks(my(), s);
      diff = avg(i) - p.trump;
      // A ruffing line needs a better average than trumps. Above 95 early tricks that is enough;
      // otherwise trumps must miss the wanted result while this card reaches it or gains more than
      // 24.
      R = o > 50 && diff > 0 && (o > 95 || (p.trump < p.want && (p.want < avg(i) || diff > 24)));
    }
    // "trump safe"
    {
      int o = p.trump - p.want + 10;
      // Above 20 only half of the excess counts: trumps 30 over the wanted result give 40 here,
      // reduced to 30. The cap of 40 below is met at 60.
      if (o > 20) o = (o - 20) / 2 + 20;
      const int m = p.trump + (T2 ? 30 : 10) + (T3 ? 10 : 0);
      int w = 0;
      if (m > p.not_trump) w += std::min(m - p.not_trump, 10);
      if (o > 0) w += std::min(o, 40);
      const char* label = "trump safe";
      const bool tra = helps && F > 0;
      if (tra) {
        label = "trump safe (tra)";
        w = w * D / 100;
      }
      if (R) {
        label = tra ? "trump safe (ruff+tra)" : "trump safe (ruff)";
        // The penalty fades as the ruff gains more: w = 20 gives 10 at a diff of 10, 1 at 19 and 0
        // from 20 on. The 10 in the numerator rounds to nearest.
        w = diff <= 20 ? (10 - w * (diff - 20)) / 20 : 10 / 20;
      }
      if (w > 0) add_sum_mod(i, -WT((w * G(37) + 7) / 14, 0, 13), label);
    }
    // "strong trump"
    if (!(R && diff > 10)) {
      const int mine_short = ps.side_short[my()], their_short = ps.side_short[other()];
      int w = 20;
      // Being shorter than the opponents lowers the penalty, since the suit may be ruffed.
      if (mine_short < their_short) {
        w = 20 - (their_short - mine_short);
        const int shorter = ps.exp[me()] <= ps.exp[pa()] ? me() : pa();
        const int longer = partner_of(shorter);
        const bool single_winner =
            (ps.exp[me()] == 10 && share(i, me()) > 95) || (ps.exp[pa()] == 10 && share(i, pa()) > 95);
        // If the hand short in the suit has the longer trumps, ruffing there gains less, so the
        // penalty climbs back towards 20. With short lengths 10 against 25, w is 5; with shh 30
        // and ml 35 it becomes 15. A lone sure winner is exempt.
        if (pt.exp[shorter] > pt.exp[longer] && !single_winner) {
          const int shh = ps.side_high_half[other()], ml = ps.side_long[my()];
          w = shh >= ml ? 20 : std::max(w, 20 + (shh - ml));
        }
      }
      const char* label = "strong trump";
      if (helps) {
        label = "strong trump (tra)";
        w = w * D / 100;
      }
      // Products up to 6 would round to 0 with the added 7, so they are left out and no empty
      // entry is recorded.
      if (G(38) * w > 6) add_sum_mod(i, -WT((G(38) * w + 7) / 14, 0, 13), label);
    }
    if (cur_play.trick <= 5) {
      if (ps.side_low_half[other()] < ps.side_low_half[my()] && ps.delta[0] > 0) {
        const int x = ps.delta[0] * G(39);
        if (x > 6) add_sum_mod(i, -WT((x + 7) / 14, 0, 13), "avoid long");
      }
      if (ps.exp[me()] >= ps.exp[pa()] && ps.exp[pa()] > 0 && share(i, me()) >= 91 &&
          (ps.exp[pa()] > 10 || ps.exp[me()] < ps.side_high_half[other()] + 10 || ps.side_tops[other()] == 0))
        add_sum_mod(i, -WT(8, 0, 13), "avoid cash");
    }
  }
}

// Discourages further trump leads, more strongly the further the best average lies below the open
// tricks. With open 2 and best 120, e is 80 and g starts at 18, or at 13 when one of our hands has
// no trumps. A negative e shrinks the penalty instead.
void no_opp_trump_rule(plausi& p) {
  const int T = trump_suit();
  const plausi_suit& pt = p.suit[T];
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i) || suit_of(i) != T) continue;
    const int e = std::min(p.open * 100 - p.best, 150);
    int g = pt.side_short[my()] == 0 ? e / 10 + 5 : e / 10 + 10;
    if (share(i, me()) > 90) g += 5;
    if (pt.side_long[my()] == 10) g += 5;
    const int x = g * G(41);
    if (x >= 10) add_sum_mod(i, -WT(x / 10, 0, 13), "no opp trump");
  }
}

void avoid_tt_rule(plausi& p) {
  if (p.cash) return;
  bool all_top = true;
  for (int s = 0; s < 4; ++s) {
    const plausi_suit& ps = p.suit[s];
    if (ps.mine_count == 0) continue;
    if (!likely_is(ps.top[0], me()) && !(likely_is(ps.top[0], pa()) && likely_is(ps.top[1], me()))) all_top = false;
  }
  if (all_top) return;
  const int T = trump_suit();
  for (int s = 0; s < 4; ++s) {
    const plausi_suit& ps = p.suit[s];
    if (ps.tt <= 50 || ps.exp[pa()] <= 0 || ps.tt < ps.pt - 10) continue;
    // In trumps the opponents must be practically out. A side suit needs notrump, little chance of
    // a ruff for us, or few early tricks for our side.
    const bool ok = s == T ? p.suit[T].side_high_half[other()] < 1
                           : notrump() || (stat_ruff_share(me()) <= 50 && stat_ruff_share(pa()) <= 50) ||
                                 stat_early_tricks(my(), s) <= 50;
    if (!ok) continue;
    const int l = WT(G(p.ignore ? 54 : 55), 0, 13);
    // A higher stat_sixth softens the penalty: 60 gives h = 70, so a weight of 10 becomes 7 after
    // rounding.
    const int h = 100 - stat_sixth(me(), s) / 2;
    if (h >= 11) add_to_suit(s, -(h * l + 50) / 100, "avoid tt");
  }
}

// ---- the defenders' lead rules -----------------------------------------------

int lead_strength(const plausi_suit& ps, int suit, int seat) {
  // Adds up a seat's chances for the top four cards, as far as its length can hold them. At length
  // 15 the first two count in full and the third by half: a chance of 80 adds 40. The first
  // missing top ends the sum.
  int str = 0;
  const int len = ps.exp[seat];
  for (int k = 0; k < 4; ++k) {
    if (!has_top(ps.top[k])) break;
    const int pr = P(seat, suit, ps.top[k]);
    if (k == 0 || len >= 10 * k) str += pr;
    else if (len > 10 * (k - 1)) str += (pr * (len - 10 * (k - 1)) + 5) / 10;
  }
  return str;
}

// The right-hand opponent plays last to my lead, so strength there makes the suit costly. When it
// has little, a strong partner behind the left-hand opponent earns a small bonus instead.
void rho_rules(plausi& p) {
  for (int s = 0; s < 4; ++s) {
    const plausi_suit& ps = p.suit[s];
    if (ps.exp[me()] <= 0 || ps.exp[pa()] <= 0 || ps.side_long[other()] <= 0 || ps.iso || !has_top(ps.top[4]))
      continue;
    const int sR = lead_strength(ps, s, rho()), sL = lead_strength(ps, s, lho());
    const int sMe = lead_strength(ps, s, me()), sPa = lead_strength(ps, s, pa());
    if (sR > 25) {
      if (sR < 50 || ps.exp[rho()] < 15) continue;
      if (ps.exp[lho()] == 10 && (sure_is(ps.top[0], lho()) || sure_is(ps.top[1], lho()))) continue;
      int O = 1;
      // The better our highest card in the suit, the more a lead may give away, so O falls from 6
      // to 1 by its place. The third place rises to 8 when the last hand surely has a card above
      // ours and one just below.
      switch (ps.my_high_place) {
        case 0: O = 6; break;
        case 1: O = 5; break;
        case 2:
          O = (sure_is(ps.top[3], rho()) || sure_is(ps.top[4], rho())) &&
                      (sure_is(ps.top[0], rho()) || sure_is(ps.top[1], rho()))
                  ? 8
                  : 4;
          break;
        case 3:
          if (sure_is(ps.top[4], me())) continue;
          O = 2;
          break;
        default: O = 1; break;
      }
      // Leaves out suits where we have too little to lose or are clearly stronger than the
      // opponents.
      if (sMe + sPa < 50 || sMe + sPa > sR + sL + 50) continue;
      const int g = G(p.no_opp ? 58 : 59);
      const bool fixed2 = ps.low_one[rho()] == ps.high_one[rho()] && ps.exp[rho()] == 20;
      // This comes down to two cases: strength exactly 100 with the top card, or an exact
      // doubleton of the two highest. If our best card is below the fourth place, nothing is
      // added, and the branches below are not tried either.
      if (sure_is(ps.top[0], rho()) && (fixed2 || sR == 100) && (sR == 100 || sure_is(ps.top[1], rho()))) {
        if (ps.my_high_place <= 3) {
          const int o = O + (sure_is(ps.top[4], rho()) ? 1 : 0);
          add_to_suit(s, -WT(o, 0, 13) * g / 10, "avoid rho 1");
        }
      } else if (sPa < sMe) {
        // When the strength at risk is mainly mine, the penalty follows O, for instance 12 at O =
        // 6; otherwise it is a flat 5 before scaling.
        add_to_suit(s, -WT(2 * O, 0, 13) * g / 10, "avoid rho (me)");
      } else {
        add_to_suit(s, -WT(5, 0, 13) * g / 10, "avoid rho (pa)");
      }
    } else if (ps.my_high_place > 0 && sPa >= 50 && sPa >= sL) {
      add_to_suit(s, WT(3, 0, 13), "thru lho");
    }
  }
}

// Weights each top card by how likely the hand is long enough to use it. A high_half of 14 gives
// factors of 100, 72 and 42, and with sum 80 the fourth gets 4. strength_delta_rule passes only
// suits with sum above 50, so sum - 40 stays positive.
int delta_strength(const plausi_suit& ps, int suit, int seat) {
  const int H = ps.high_half[seat];
  int f[4];
  f[0] = std::min(100, 3 * H + 60);
  f[1] = std::min(100, 3 * H + 30);
  f[2] = H == 0 ? 0 : std::min(100, 3 * H);
  f[3] = H > 10 ? (ps.sum - 40) * std::min(100, 3 * H - 30) / 100 : 0;
  int str = 0;
  for (int k = 0; k < 4; ++k)
    if (has_top(ps.top[k])) str += P(seat, suit, ps.top[k]) * f[k] / 100;
  return str;
}

// Compares the local averages of the suit's best candidate with what the strength of the four
// hands suggests, and rewards the suit if we do better than that.
void strength_delta_rule(plausi& p) {
  for (int s = 0; s < 4; ++s) {
    const plausi_suit& ps = p.suit[s];
    if (ps.sum <= 50 || ps.exp[me()] <= 0 || ps.side_long[other()] <= 0 || ps.iso) continue;
    if (sure_is(ps.top[0], me())) continue;
    // With my holding these cards in a row behind the top one, the rule stays silent; a longer
    // suit needs the fourth top as well.
    if (ps.exp[me()] == 20 && sure_is(ps.top[1], me()) && sure_is(ps.top[2], me())) continue;
    if (ps.exp[me()] >= 30 && sure_is(ps.top[1], me()) && sure_is(ps.top[2], me()) && sure_is(ps.top[3], me()))
      continue;
    const int sMe = delta_strength(ps, s, me()), sPa = delta_strength(ps, s, pa());
    const int sL = delta_strength(ps, s, lho()), sR = delta_strength(ps, s, rho());
    int d = 0, f = 0;
    // d is our expected part and f the opponents'. The strength of the shorter side is counted and
    // the longer side gets the rest: their length 40 and our strength 150 give f = 250. Equal
    // lengths use the differences between the hands.
    if (ps.delta[0] < 0) {
      d = sMe + sPa;
      f = 10 * ps.side_long[other()] - d;
    } else if (ps.delta[0] == 0) {
      d = 10 * ps.side_long[my()] + sR - sL;
      f = 10 * ps.side_long[other()] + sPa - sMe;
    } else {
      f = sR + sL;
      d = 10 * ps.side_long[my()] - f;
    }
    int m = 0, o = 0;
    best_local(s, &m, &o);
    // The sum is (m - d) - (o - f), our surplus over the estimate less theirs. With m 180, o 220,
    // d 150 and f 250 it is 60, and r becomes 3.
    int bal = m + f - d - o;
    // Leading from a second or third top card without the next one below costs extra; only the
    // first matching case counts.
    if (sure_is(ps.top[1], me()) && !sure_is(ps.top[2], me())) bal -= 20;
    else if (sure_is(ps.top[2], me()) && !sure_is(ps.top[3], me())) bal -= 15;
    bal = std::clamp(bal, -100, 100);
    // The negative branch rounds the magnitude, so both signs are treated alike and r stays within
    // -5 to 5.
    const int r = bal >= 0 ? (bal + 10) / 20 : -((10 - bal) / 20);
    add_to_suit(s, WT(r * G(p.no_opp ? 56 : 57) / 10, 0, 13), "strength delta");
  }
}

// Takes value only from the suit's first candidate, hence the break, so that the rest of the suit
// gains by comparison. The result depends on the order in cand_table.
void try_low_rule(plausi& p) {
  const int T = trump_suit();
  for (int s = 0; s < 4; ++s) {
    const plausi_suit& ps = p.suit[s];
    if (ps.exp[me()] < 20 || ps.exp[pa()] <= 5 || !has_top(ps.top[2]) || ps.side_long[other()] <= 10 || ps.iso)
      continue;
    const bool under_lho = sure_is(ps.top[0], lho()) && sure_is(ps.top[1], me()) && !sure_is(ps.top[2], me());
    // The left-hand opponent is expected to be void and longer in trumps than its partner, so my
    // top card would probably be ruffed.
    const bool lho_ruffs = T < 4 && ps.exp[lho()] == 0 && sure_is(ps.top[0], me()) &&
                           p.suit[T].exp[lho()] - p.suit[T].exp[rho()] > 5 && P(rho(), s, ps.top[1]) > 50;
    if (!under_lho && !lho_ruffs) continue;
    for (int i = 0; i < MAX_CANDIDATES; ++i)
      if (live(i) && suit_of(i) == s) {
        add_sum_mod(i, -WT(G(60), 0, 26), "try low");
        break;
      }
  }
}

// The suit of partner's first lead of the deal and the trick of it; -1 none.
int partner_first_lead(int* at) {
  // Only completed tricks that partner led are looked at, and *at stays untouched when there is
  // none.
  for (int t = 0; t < cur_play.trick && t < 13; ++t) {
    const trick_record* r = get_trick(t);
    if (r && r->leader == pa() && is_card(r->card[pa()])) {
      *at = t;
      return card_suit(r->card[pa()]);
    }
  }
  return -1;
}

// Rewards returning partner's first suit during the second to seventh trick, unless later events
// or my own hand speak against it.
void suit_of_partner_rule(plausi& p) {
  if (cur_play.trick < 1 || cur_play.trick > 6) return;
  int at = 0;
  const int s = partner_first_lead(&at);
  if (s < 0) return;
  const int declaring = get_declaring_side();
  for (int t = 0; t < cur_play.trick; ++t) {
    const trick_record* r = get_trick(t);
    if (!r || !is_seat(r->leader) || !is_card(r->card[r->leader])) continue;
    if (card_suit(r->card[r->leader]) != s) continue;
    if (r->leader == me()) return;
    if (t > at && side_of(r->leader) == declaring) return;
  }
  const plausi_suit& ps = p.suit[s];
  // My length here beats both partner's estimate and the opponents', so the suit is more mine than
  // partner's.
  if (ps.exp[me()] > ps.high_half[pa()] && ps.exp[me()] > ps.side_high_half[other()]) return;
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i) || suit_of(i) == trump_suit()) continue;
    const plausi_suit& q = p.suit[suit_of(i)];
    // Two sure top cards and a share above 97 in a side suit are a better use of the lead, so no
    // bonus is given.
    if (sure_is(q.top[0], me()) && sure_is(q.top[1], me()) && share(i, me()) > 97) return;
  }
  add_to_suit(s, WT(G(61), 0, 13), "suit of pa");
}

void play_trump_rule(plausi& p) {
  const int T = trump_suit();
  if (T == 4) return;
  const plausi_suit& pt = p.suit[T];
  if (pt.exp[me()] <= 0 || pt.exp[cur_play.declarer & 3] <= 0 || pt.exp[cur_play.visible & 3] <= 0) return;
  const int declaring = get_declaring_side();
  bool led = false;
  for (int t = 0; t < cur_play.trick; ++t) {
    const trick_record* r = get_trick(t);
    if (!r || !is_seat(r->leader) || side_of(r->leader) != declaring || !is_card(r->card[r->leader])) continue;
    // A single trump lead by that side cancels the rule, whatever else it led.
    if (card_suit(r->card[r->leader]) == T) return;
    led = true;
  }
  if (led) add_to_suit(T, WT(G(62), 0, 13), "play trump");
}

// One more trick reaches the goal, and neither trumps nor the best line promise much, so a likely
// winner of mine is pushed. A share of 90 with a parameter of 20 gives 18 before the scaling by
// trick.
void cash_setting_rule(plausi& p) {
  if (cur_play.trick > 8 || p.needed != 1 || p.trump > 89 || p.best > 249) return;
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i) || suit_of(i) == trump_suit() || share(i, me()) <= 89) continue;
    add_sum_mod(i, WT((share(i, me()) * G(p.no_opp ? 64 : 63) + 50) / 100, 3, 13), "cash setting");
  }
}

// Protects sequences: suits headed by our top or second card get a level by the length of the
// sequence, and cards led from below its head pay for it. Trumps keep level 0.
void avoid_underlead_rule(plausi& p) {
  int level[4] = {};
  for (int s = 0; s < 4; ++s) {
    if (s == trump_suit()) continue;
    const plausi_suit& ps = p.suit[s];
    if (ps.my_high_place == 0) level[s] = ps.seq >= 2 ? 20 : ps.seq == 1 ? 10 : 0;
    else if (ps.my_high_place == 1) level[s] = ps.seq >= 3 ? 10 : (ps.seq == 2 && !notrump()) ? 5 : 0;
  }
  int last_suit = -1;
  bool in_head = false;
  // The first candidate of a suit and the unbroken run of equivalent ones after it are exempt.
  // From the first card with equivalence 0 on, the rest of the suit is penalised. This relies on
  // the candidates of a suit standing next to each other.
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i)) continue;
    const int s = suit_of(i);
    if (s != last_suit) {
      last_suit = s;
      in_head = true;
      continue;
    }
    if (in_head && cand_table.c[i].equivalence != 0) continue;
    in_head = false;
    if (level[s] == 0) continue;
    const int u = WT(level[s], 0, 9) * G(p.no_opp ? 65 : 66);
    if (u >= 10 || u <= -10) add_sum_mod(i, -(u / 10), "avoid underlead");
  }
}

}  // namespace

// ---- shared rules --------------------------------------------------------------

void suit_length_rules() {
  plausi& p = get_plausi();
  const int T = trump_suit();
  // A defender leaves the whole function here, not just this suit, when a likely ruffing opponent
  // is short and no longer than its partner: length is then a poor guide.
  if (!cur_play.declares && !p.ignore) {
    for (int s = 0; s < 4; ++s) {
      if (s == T) continue;
      const plausi_suit& ps = p.suit[s];
      for (int o : {lho(), rho()})
        if (stat_ruff_share(o) >= 50 && ps.exp[o] <= 14 && ps.exp[partner_of(o)] >= ps.exp[o]) return;
    }
  }
  bool any_iso = false;
  for (int s = 0; s < 4; ++s) any_iso = any_iso || p.suit[s].iso;
  if (p.ignore) {
    for (int i = 0; i < MAX_CANDIDATES; ++i) {
      if (!live(i) || suit_of(i) == T) continue;
      const plausi_suit& ps = p.suit[suit_of(i)];
      if (!cur_play.cheating && p.no_opp) {
        if (ps.iso) {
          // Multiplied by p.n because the score is divided by the samples again. With open 3 and
          // an average of 240 the base is 40, to which the rank is added so that higher cards win
          // ties.
          const int v = std::max(p.open * 100 - avg(i) - 20, 10) + card_rank(cand_table.c[i].card);
          add_sum_mod(i, v * p.n, "isolated abs");
          // This stays set in the shared evaluation after the rules have run.
          p.sel_mode = 1;
        } else if (any_iso) {
          add_sum_mod(i, -std::min(avg(i), 100) * p.n, "other is isolated");
        }
      } else if (ps.iso) {
        const int v = WT(G(cur_play.declares ? 42 : 43), 0, 13);
        if (v > 0) add_sum_mod(i, v, "isolated");
      }
    }
    // "shall long"
    for (int s = 0; s < 4; ++s) {
      const plausi_suit& ps = p.suit[s];
      if (ps.delta[2] <= 0) continue;
      int l = 0;
      if (cur_play.declares) {
        const bool three_tops = side_is(ps.top[0], my()) && side_is(ps.top[1], my()) && side_is(ps.top[2], my());
        // No push is needed if our tops nearly cover the length, as pt 390 does for a length of
        // 40, or if we have the three highest, provided partner holds a top card.
        if ((ps.pt + 10 >= 10 * ps.side_long[my()] || three_tops) && ps.seat_tops[pa()] > 0) continue;
        const int u = G(p.no_opp ? 44 : 45) * ps.delta[1];
        l = (u + 7) / 14;
        if (side_is(ps.top[0], my())) {
          // Two singletons cannot gain from length. Holding both highest cards halves the value if
          // the hands are equally long or the cards are likely split between them.
          if (ps.exp[me()] == 10 && ps.exp[pa()] == 10) l = 0;
          else if (u > 6 && side_is(ps.top[1], my()) &&
                   (ps.exp[me()] == ps.exp[pa()] || ps.top[0].likely != ps.top[1].likely))
            l /= 2;
        }
      } else {
        // Length pays off slowly, so its value is halved when a single trick is still needed.
        l = (G(p.no_opp ? 46 : 47) * ps.delta[1] + 7) / (p.needed == 1 ? 28 : 14);
      }
      if (ps.lead == pa()) l -= ps.d / 3;
      const int v = WT(l, 0, 13);
      if (v > 0) add_to_suit(s, v, "shall long");
    }
  }
  // "prefer long"
  if (p.draw && !p.ignore) return;
  // no_opp selects between neighbouring parameters: 48 or 49 for the declaring side, 50 or 51 for
  // the defenders, the lower one when it is set.
  const int param = cur_play.declares ? 49 - p.no_opp : 50 + (1 - p.no_opp);
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i) || suit_of(i) == T) continue;
    const plausi_suit& ps = p.suit[suit_of(i)];
    int o = ps.delta[1];
    if (ps.lead == pa()) o -= (ps.d + 2) / 4;
    if (ps.delta[1] > 0 && cur_play.declares && ps.lead == me()) o += (ps.d + 1) / 2;
    // Unlike the bonus above, this may be negative, so a suit where we are shorter loses value.
    const int v = WT(o * G(param) / 10, 0, 13) / 5;
    if (v != 0) add_sum_mod(i, v, "prefer long");
  }
}

// Only for notrump: takes value from suits in which we are shorter than the opponents.
void avoid_short_rule() {
  if (!notrump()) return;
  plausi& p = get_plausi();
  int c = 0;
  for (int s = 0; s < 4; ++s)
    if (p.suit[s].delta[1] >= 0 && p.suit[s].lead == me()) c = std::max(c, std::min(p.suit[s].d, 100));
  for (int s = 0; s < 4; ++s) {
    const plausi_suit& ps = p.suit[s];
    if (ps.delta[1] >= 0) continue;
    int x = -ps.delta[1];
    if (cur_play.declares) {
      if (side_is(ps.top[0], my())) {
        int g = 0;
        // If the lead does not favour my hand, 10 is added and g stays 0. A delta of -10 with c =
        // 40 gives 20, then (40 + 3) / 4 = 10 more, so x is 30.
        if (ps.lead != me() || ps.d == 0) x = -ps.delta[1] + 10;
        else g = ps.d;
        if (g < c) x += (c + 3 - g) / 4;
      }
    } else if (likely_is(ps.top[0], me())) {
      x = -ps.delta[1] + 10;
    }
    add_to_suit(s, -WT((x * G(cur_play.declares ? 52 : 53) + 10) / 20, 0, 9), "avoid short");
  }
}

// Sorts each suit by who holds its highest cards and applies one case to it. The cases are tried
// from the top card down and end with continue, so each later one relies on the earlier ones
// having failed.
void establish_rules() {
  plausi& p = get_plausi();
  const int T = trump_suit();
  const bool decl = cur_play.declares != 0;
  const int declarer = cur_play.declarer & 3;
  for (int s = 0; s < 4; ++s) {
    const plausi_suit& ps = p.suit[s];
    if (ps.exp[me()] <= 0 || !has_top(ps.top[3]) || ps.side_long[other()] <= 0 || ps.iso) continue;
    if (sure_mine(ps.top[0]) && sure_mine(ps.top[1])) continue;
    const int d2 = ps.delta[1];
    // Bd eases a penalty for suits in which we are longer: 100 without surplus, 80 at 4, 55 at 9
    // and 50 above.
    const int Bd = d2 <= 0 ? 100 : d2 > 9 ? 50 : 100 - 5 * d2;
    const int sho = ps.side_high_one[other()];
    if (sure_is(ps.top[0], me())) {
      if (sho < 11) continue;
      if (decl && ps.exp[me()] == 10) continue;
      if (!decl && (ps.high_one[declarer] < 11 || (s == T && ps.exp[pa()] == 0))) continue;
      // Partner is short and nearly sure to ruff, so playing the suit becomes a gain instead of a
      // loss.
      if (s != T && ps.exp[pa()] <= 14 && stat_ruff_share(pa()) > 99) {
        add_to_suit(s, GT(decl ? 68 : 69), "pa may ruff");
        continue;
      }
      if (p.cash) continue;
      if (decl) {
        const int Bd2 = Bd + (ps.lead == pa() && stat_tops(pa(), 1) > 99 ? ps.d : 0);
        add_to_suit(s, -(GT(70) * Bd2 + 50) / 100, "1. only");
        continue;
      }
      // An opponent with a bare second or third top card, or just those two, must play it under
      // mine; the lead then costs nothing.
      bool blocked = false;
      for (int o : {lho(), rho()}) {
        if ((sure_is(ps.top[1], o) || sure_is(ps.top[2], o)) && ps.high_one[o] <= 10) blocked = true;
        if (sure_is(ps.top[1], o) && sure_is(ps.top[2], o) && ps.high_one[o] < 21) blocked = true;
      }
      if (blocked) continue;
      if (s != T) {
        // One opponent has at most one card and the other no top. The deduction is dropped unless
        // that other opponent may still have trumps.
        if (ps.high_one[rho()] <= 10 && stat_tops(lho(), 1) == 0) {
          if (T == 4 || p.suit[T].exp[lho()] <= 0) continue;
        } else if (ps.high_one[lho()] <= 10 && stat_tops(rho(), 1) == 0 && (T == 4 || p.suit[T].exp[rho()] <= 0)) {
          continue;
        }
      }
      // The second top card hurts most on the right, half as much on the left, and helps with
      // partner. Chances of 60, 20 and 20 give 5.
      const int x = (P(rho(), s, ps.top[1]) + P(lho(), s, ps.top[1]) / 2 - P(pa(), s, ps.top[1]) + 5) / 10;
      add_to_suit(s, -W(x + G(71)), "1. only");
      continue;
    }
    if (sure_is(ps.top[0], pa())) continue;
    // For defenders with the top card unplaced. Every path in here ends the case, so the later
    // tests of an unknown top concern the declaring side only.
    if (!is_seat(ps.top[0].sure) && !decl) {
      if (sho < 11 || ps.high_one[declarer] < 11) continue;
      if (!sure_is(ps.top[1], me())) continue;
      if (ps.exp[pa()] <= 5 && stat_ruff_share(pa()) > 99) continue;
      if (sure_mine(ps.top[2])) continue;
      const int p3 = P(pa(), s, ps.top[2]);
      // Partner's help in the first and third top card eases the penalty; without any chance for
      // the third, half the fourth counts. At off = 100 half the parameter is left, and from 180
      // on nothing is taken.
      int off = P(pa(), s, ps.top[0]) + (p3 ? p3 : P(pa(), s, ps.top[3]) / 2);
      if (opponent_test_80(ps, s)) off += 50;
      if (off < 180) add_to_suit(s, -WT(G(73) * (200 - off) / 200, 0, 13), "2. only 1/3?");
      continue;
    }
    if (s == T && p.opp_highest) continue;
    if (sure_mine(ps.top[1]) && sure_mine(ps.top[2])) {
      // Driving out the top card pays if we also hold the fourth, are longer, or the opponents
      // have about two cards at most.
      if (sure_mine(ps.top[3]) || d2 > 0 || ps.side_high_half[other()] <= 20)
        add_to_suit(s, GT(decl ? (p.no_opp || p.ignore ? 74 : 75) : 76), "establish 2.");
      continue;
    }
    // The opponent's top card is nearly bare and will soon have to fall, which makes our second
    // card good.
    if (sure_opp(ps.top[0]) && sure_mine(ps.top[1]) && ps.high_half[ps.top[0].sure] <= 12) {
      add_to_suit(s, WT(1, 0, 9), "highest must");
      continue;
    }
    if (sure_is(ps.top[1], me()) &&
        (!is_seat(ps.top[0].sure) || (sure_opp(ps.top[0]) && ps.exp[ps.top[0].sure] > 12))) {
      if (sho < 11 || (decl && ps.exp[me()] == 10) || opponent_test_80(ps, s)) continue;
      if (decl) {
        add_to_suit(s, -GT(77), "2. only");
      } else {
        int y = 0;
        for (int k : {0, 2})
          y += P(rho(), s, ps.top[k]) + P(lho(), s, ps.top[k]) / 2 - P(pa(), s, ps.top[k]);
        // The parameter is taken tenfold so that the chances can add fractions of it: y = 80 adds
        // 20, worth two points after the division.
        add_to_suit(s, -(WT(y / 4 + 10 * G(T == 4 ? 78 : 79), 0, 13) + 5) / 10, "2. only");
      }
      continue;
    }
    if (sure_is(ps.top[1], pa())) {
      if (sho < 11 || opponent_test_80(ps, s)) continue;
      // Only the chance that the top card sits behind partner, on the right, counts here.
      if (!decl) add_to_suit(s, -WT(P(rho(), s, ps.top[0]) * G(81) / 100, 0, 9), "pa 2. only");
      continue;
    }
    if (!sure_mine(ps.top[0]) && !sure_mine(ps.top[1]) && decl && sure_mine(ps.top[2]) && sure_mine(ps.top[3])) {
      if (sure_mine(ps.top[4])) {
        add_to_suit(s, GT(p.ignore ? 82 : 83), "establish 3.");
      } else if (ps.side_high_half[other()] >= 30 && ps.side_low_half[other()] >= 10) {
        const int g = GT(84) * Bd;
        // Below 50 the rounding would give 0, so nothing is recorded.
        if (g >= 50) add_to_suit(s, -(g + 50) / 100, "avoid 3.-4. only");
      }
    }
  }
}

// ---- the lead rules of each side ---------------------------------------------------

void declarer_lead_rules() {
  plausi& p = get_plausi();
  if (!notrump() && p.draw && !p.opp_highest) trump_rules(p);
  if (!notrump() && (p.avoid || p.no_opp)) no_opp_trump_rule(p);
  suit_length_rules();
  avoid_short_rule();
  avoid_tt_rule(p);
  establish_rules();
}

// Unlike the declaring side, the defenders get no trump-drawing or tt rules, but rules about the
// seats on either side, partner's suit and the setting trick.
void defender_lead_rules() {
  plausi& p = get_plausi();
  suit_length_rules();
  avoid_short_rule();
  establish_rules();
  rho_rules(p);
  strength_delta_rule(p);
  try_low_rule(p);
  suit_of_partner_rule(p);
  play_trump_rule(p);
  cash_setting_rule(p);
  avoid_underlead_rule(p);
}

// ---- the last tricks and safe lines ---------------------------------------------

constexpr int LAST_TRICK_SAMPLES = 24;

void last_trick_rules() {
  const plausi& p = get_plausi();
  int pos = 0;
  for (int s = 0; s < 4; ++s) pos += is_card(cur_play.current.card[s]);
  // pos counts the cards already on the table. The declaring side gets no help from these rules
  // when leading before the sixth trick.
  if (cur_play.declares && pos == 0 && cur_play.trick < 5) return;
  int hi = 0, lo = 0;
  bool first = true;
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i)) continue;
    const line_result& r = cand_table.c[i].result;
    if (first || r.sum[my()] > hi) hi = r.sum[my()];
    if (first || r.sum[other()] < lo) lo = r.sum[other()];
    first = false;
  }
  if (first) return;
  // An average between 80 and 120 means about one more trick, for us in our best line or for the
  // opponents in the line that gives them least.
  const bool own = hi > 80 && hi < 120, opp = lo > 80 && lo < 120;
  if (!own && !opp) return;
  const int T = trump_suit();
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i) || suit_of(i) == T) continue;
    const int dm = share(i, me()), dp = share(i, pa());
    // A share that changes nothing records nothing.
    // The two terms are written for 24 samples, where the scaling of the
    // rule weights is plain multiplication; scaled like every other rule's
    // they keep their worth per deal however few samples there are (the
    // score divides each term by the samples again).
    const int own_value = own ? W((dp + 4 * dm) / 2 * G(cur_play.declares ? 85 : 86) / 10) / LAST_TRICK_SAMPLES : 0;
    if (own_value) add_sum_mod(i, own_value, "last own");
    if (opp) {
      // The part of the trick we do not win is charged. The declaring side pays most when one of
      // its hands is short: a share of 30 left to the opponents at f = -10 costs 30 times the
      // parameter.
      int f = -3;
      if (cur_play.declares) {
        const int sh = p.suit[suit_of(i)].side_short[my()];
        f = sh > 29 ? -2 : sh >= 20 ? -6 : -10;
      }
      const int value = W(G(cur_play.declares ? 87 : 88) * (100 - dm - dp) * f / 10) / LAST_TRICK_SAMPLES;
      if (value) add_sum_mod(i, value, "last opp");
    }
  }
}

// Late in the play, takes value from lines whose results vary more than the steadiest line that
// still reaches the goal.
void low_variation_rule() {
  if (!cur_play.declares) return;
  const plausi& p = get_plausi();
  if (cur_play.trick < (notrump() ? 5 : 6)) return;
  int vmin = -1, c = 0;
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i)) continue;
    const int v = cand_table.c[i].deviation[0];
    // Only lines averaging the needed tricks with a deviation below 300 can be the reference.
    // Without one vmin stays -1 and nobody is penalised.
    if (avg(i) < p.needed * 100 || v >= 300) continue;
    if (vmin < 0 || v < vmin) {
      vmin = v;
      c = share(i, me()) + share(i, pa());
    }
  }
  if (vmin < 0) return;
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i)) continue;
    const int v = cand_table.c[i].deviation[0];
    if (v <= vmin) continue;
    const int X = 100 + std::max(0, share(i, me()) + share(i, pa()) - c);
    // A deviation 50 above the reference costs just the parameter before scaling when X is 100; a
    // larger share than the reference's raises X. The product is formed in 64 bits so that it
    // cannot overflow before the division.
    add_sum_mod(i, static_cast<int>(-(static_cast<int64_t>(W(v - vmin)) * G(89) * X) / 5000), "high vari");
  }
}
