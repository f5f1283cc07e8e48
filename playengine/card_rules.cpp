// Card-choice rules of the plausibility evaluation: once the suit is
// settled they choose the card within it (the follow selection mode, the
// second-, third- and fourth-hand rules, the defenders' deceptive cards,
// not throwing away a high card, and the card rules of every position).
#include <algorithm>

#include "core/cards.h"
#include "core/types.h"
#include "knowledge/card_meanings.h"
#include "playengine/engine.h"
#include "playengine/rule_terms.h"

using namespace rule_terms;

namespace {

int led_suit() { return cur_play.lead_suit & 3; }

plausi_suit& suit_rec(int suit) { return get_plausi().suit[suit & 3]; }

// Candidates whose win share for me is at least min (or, with below, under it).
int count_shares(int suit, int min, bool below) {
  // Calling this twice with the same min, once with below, splits the suit's live cards without
  // overlap: shares of 95, 90 and 40 against 90 give two winning cards and one losing card.
  int n = 0;
  for (int i = 0; i < MAX_CANDIDATES; ++i)
    if (live(i) && suit_of(i) == suit && ((share(i, me()) >= min) != below)) ++n;
  return n;
}

// Whether the seat can ruff the suit later: the opponents' trumps are shorter,
// or its partner's trumps are at least as many and the seat's reach the
// opponents' longest optimistic holding.
bool can_ruff_later(int seat) {
  // This needs a trump contract, because suit_rec masks its argument to 0..3 and would hand back
  // an ordinary suit's record otherwise. duck_makes_sense tests notrump() before calling.
  const plausi_suit& t = suit_rec(trump_suit());
  const int mate = partner_of(seat);
  return t.side_high_one[other()] < t.exp[seat] ||
         (t.exp[mate] >= t.exp[seat] && t.exp[seat] >= t.side_high_half[other()]);
}

// ---- second hand ---------------------------------------------------------

// "chance-1-2-1" and "chance-1-2-2": the declaring side at the first trick
// plays an intermediate card second hand when the honours lie with partner.
// True when the rule found its card (the other second-hand rules then stay).
bool chance_rules(const plausi_suit& ps, int L) {
  // Tricks count from zero, so this limits the rule to the opening trick.
  if (!declares() || cur_play.trick != 0) return false;
  const plausi_top* t = ps.top;
  const int lead = cur_play.lead_rank;
  if (!likely_ours(t[1])) return false;
  const bool placed = likely_is(t[0], pa()) || (likely_is(t[1], pa()) && likely_is(t[0], me())) ||
                      (lead <= 8 && (likely_is(t[2], pa()) || (likely_is(t[1], pa()) && likely_is(t[2], me()))));
  // Lengths are in tenths of a card, so partner needs more than one card and the two hands
  // together more than four.
  if (!placed || ps.exp[pa()] <= 10 || ps.exp[me()] + ps.exp[pa()] <= 40) return false;
  int o = NO_TOP, o2 = NO_TOP;
  // The fourth top card is worth playing when neither neighbour in rank order is ours. The last
  // clause withdraws it when partner has h6 with more than two cards, unless the lead was rank 8.
  if (likely_is(t[3], me()) && !likely_ours(t[2]) && !likely_ours(t[4]) &&
      !(P(pa(), L, ps.h6) > 0 && ps.exp[pa()] > 20 && lead != 8)) {
    o = t[3].rank;
    // Against a low lead the cheaper h6 becomes the main choice, and the fourth top card drops to
    // the smaller second weight.
    if (P(me(), L, ps.h6) >= 50 && lead <= 7) {
      o = ps.h6;
      o2 = t[3].rank;
    }
  } else if (likely_is(t[4], me()) && !ours(t[3]) &&
             !(ps.h6 != NO_TOP && side_holds_prob(me(), L, ps.h6) >= 50)) {
    // When this test fails, o stays NO_TOP although the branch was entered, and the function
    // reports false so that the remaining second-hand rules still run.
    if (P(pa(), L, ps.h7) < 50 || ps.exp[pa()] <= 20 || lead == 7) {
      o = t[4].rank;
      if (P(me(), L, ps.h7) >= 50 && lead <= 6) {
        o = ps.h7;
        o2 = t[4].rank;
      }
    }
  }
  if (o == NO_TOP) return false;
  // The result depends on a rank having been chosen, not on a candidate matching it: a rank
  // without a candidate gets no weight, but the caller still stops here.
  const int i = candidate_of(L, o);
  if (i >= 0) add_sum_mod(i, W(20) * G(98) / 10, "chance-1-2-1");
  if (o2 != NO_TOP) {
    const int k = candidate_of(L, o2);
    if (k >= 0) add_sum_mod(k, W(10) * G(99) / 10, "chance-1-2-2");
  }
  return true;
}

// "play queen sec": the doubleton queen (the third top card) goes up second
// hand at the first trick when the honours above it lie with the opponents.
void queen_sec_rule(const plausi_suit& ps, int L) {
  if (!declares() || cur_play.trick != 0 || cur_play.lead_rank > 9) return;
  const plausi_top* t = ps.top;
  if (likely_ours(t[0]) || likely_ours(t[1])) return;
  // The length must be exactly two cards (20), and the fourth top card must not be ours.
  if (!likely_is(t[2], me()) || ps.exp[me()] != 20 || ours(t[3])) return;
  if (likely_is(t[4], pa()) && ps.exp[pa()] > 20) return;
  int first = -1, second = -1;
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i) || suit_of(i) != L) continue;
    if (first < 0) first = i;
    else if (second < 0) second = i;
  }
  if (first < 0 || second < 0) return;
  // The low card cancels the rule once its local score is 10 or more ahead: with 40 for the queen,
  // 49 for the low card still fires and 50 does not.
  if (loc_of(second, my()) < loc_of(first, my()) + 10) add_sum_mod(first, W(50), "play queen sec");
}

// "hand2_cards2-low": from two cards with a nine or ten second hand, the
// lower card when the search finds it better locally. True when it fired.
bool two_cards_low_rule(const plausi_suit& ps, int L) {
  // A sum of 130 is thirteen cards, so no card of the suit has been accounted for as gone.
  if (!declares() || ps.sum != 130 || cur_play.lead_rank > 6) return false;
  if (ps.my_high < 7 || ps.my_high > 9 || ps.exp[me()] != 20 || ps.exp[pa()] < 30 || ps.exp[pa()] > 40) return false;
  int first = -1, second = -1;
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i) || suit_of(i) != L) continue;
    if (first < 0) first = i;
    else if (second < 0) second = i;
  }
  if (first < 0 || second < 0) return false;
  const int l1 = loc_of(first, my()), l2 = loc_of(second, my());
  if (l2 <= l1) return false;
  // The weight grows with the local advantage: scores of 30 and 42 give W(12). Candidates of a
  // suit run from high to low, which makes the second one the lower card.
  add_sum_mod(second, W(l2 - l1), "hand2_cards2-low");
  return true;
}

// Rewards losing cards when a winner could be held back. It needs at least one card with a share
// of 90 or more, one below that, and the approval of duck_makes_sense, which takes the number of
// winners.
void duck2_rule(const plausi& p, const plausi_suit& ps, int L) {
  const int winning = count_shares(L, 90, false), losing = count_shares(L, 90, true);
  if (winning == 0 || losing == 0 || !duck_makes_sense(winning) || !has_top(ps.top[3])) return;
  const int e = ps.top[3].rank;
  int weight = G(100);
  if (!declares()) {
    // A defender's weight depends on partner's strength, added up over the four highest top cards;
    // a missing top card adds nothing.
    int pp = 0;
    for (int k = 0; k < 4; ++k) pp += has_top(ps.top[k]) ? P(pa(), L, ps.top[k].rank) : 0;
    weight = G(pp > 40 ? 101 : 102);
  }
  // The three halvings stack with integer division, so a weight of 100 that meets all of them goes
  // to 50, 25 and then 12.
  if (p.want >= p.open * 100) weight /= 2;
  if (ps.exp[pa()] <= 5 && !notrump()) weight /= 2;
  if (L == trump_suit() && sure_is(ps.top[0], me()) && ps.exp[me()] == 20) weight /= 2;
  const int v = WT(weight, 0, 26);
  const int lowest = lowest_of(L);
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i) || suit_of(i) != L || share(i, me()) > 9) continue;
    // Cards as high as the fourth top card get no credit for ducking, since giving one up costs a
    // trick-taking card. The lowest card is exempt because nothing cheaper can be played.
    if (rank_of(i) >= e && i != lowest) continue;
    add_sum_mod(i, v, "duck2");
  }
}

// ---- third hand ------------------------------------------------------------

void not_overtake_rule(const plausi_suit& ps, int L) {
  // Applies during the first two tricks and with three or more cards, when holding the high card
  // back leaves me something else to play.
  if (ps.exp[me()] < 30 || cur_play.trick > 1) return;
  const int pc = played_rank(pa(), L);
  if (pc < 0) return;
  int f = NO_TOP;
  // Partner's card must be exactly one top place below my highest: with the second top card played
  // by partner, my top card is the one marked down.
  if (has_top(ps.top[1]) && pc == ps.top[1].rank && ps.my_high == ps.top[0].rank) f = ps.top[0].rank;
  else if (has_top(ps.top[2]) && pc == ps.top[2].rank && ps.my_high == ps.top[1].rank) f = ps.top[1].rank;
  if (f == NO_TOP) return;
  const int i = candidate_of(L, f);
  if (i >= 0) add_sum_mod(i, -W(G(97)), "not overtake");
}

// The declaring side third hand: whether to finesse rather than play high.
void declarer_third_hand(const plausi& p, const plausi_suit& ps, int L) {
  // With few cards left on either side there is nothing to finesse: rho needs more than 1.2 cards
  // expected and lho more than 0.3.
  if (ps.sum <= 40 || ps.exp[rho()] <= 12 || ps.exp[lho()] <= 3) return;
  const int rc = played_rank(rho(), L), pc = played_rank(pa(), L);
  if (rc < 0) return;
  const plausi_top* t = ps.top;
  const int t1 = t[1].rank, t2 = t[2].rank, t3 = t[3].rank, t4 = t[4].rank;
  const bool pa_last = ps.exp[pa()] == 10;
  auto gap = [&](int x, int y) { return gap_free_for_declarer(L, x, y); };
  // e is the penalty for my highest card and d the one for my second highest, le and ld being
  // their labels. Penalising the high cards is what makes the finessing card win the comparison,
  // so zero means playing high is not discouraged.
  int e = 0, d = 0;
  const char* le = nullptr;
  const char* ld = nullptr;
  bool last_tests = false;
  if (likely_is(t[0], me()) && !ours(t[1])) {
    // The missing second top card has already appeared, or a single trick is enough in a side
    // suit, so there is no reason to hold the top card back.
    if (rc == t1 || (L != trump_suit() && p.needed == 1)) {
      // no weights
    } else if (likely_is(t[2], me())) {
      // An unbroken link between the finessing card and partner's card gives the full 15. A gap,
      // or partner being down to one card and unable to repeat the finesse, cuts it to 6.
      if (gap(t2, pc) && !pa_last) e = 15, le = "finesse+";
      else e = 6, le = "finesse";
      // A deeper finesse is considered only while the fourth top card is also missing and has not
      // just been played by rho.
      if (!(has_top(t[3]) && rc == t3) && !ours(t[3])) {
        if (likely_is(t[4], me())) {
          if (gap(t4, pc)) d = 8, ld = "finesse2+";
          else d = 4, ld = "finesse2";
        }
        if (has_top(t[4]) && pc == t4) {
          if (ps.h6 != NO_TOP && gap(pc, ps.h6)) d = 8, ld = "finesse2+";
          else d = 4, ld = "finesse2";
        }
        // The deeper finesse needs another lead from partner, so d is dropped if this was the last
        // card and doubled with three or more (8 becomes 16).
        if (d > 0 && pa_last) d = 0;
        if (d > 0 && ps.exp[pa()] > 29) d *= 2;
      }
      // With five cards between the opponents and enough support for the fifth top card, both
      // penalties are cleared and the top card may be played at once.
      if (ps.exp[lho()] + ps.exp[rho()] == 50) {
        const bool h6_sure = ps.h6 != NO_TOP && side_holds_prob(me(), L, ps.h6) == 100;
        if ((ps.exp[pa()] >= 20 && (likely_is(t[4], me()) || (likely_is(t[4], pa()) && h6_sure))) ||
            (likely_is(t[4], pa()) && ps.exp[pa()] >= 30 && !(has_top(t[4]) && pc == t4 && !h6_sure)))
          e = d = 0;
      }
    } else if (likely_is(t[2], pa())) {
      if (gap(t2, pc) && !pa_last) e = 15, le = "finesse+";
      else if (gap(t2, ps.my_second)) e = 6, le = "finesse";
    } else if (has_top(t[3]) && rc < t3 && ours(t[3]) && ours(t[4])) {
      e = 12, le = "finesse";
    } else {
      last_tests = true;
    }
  } else if (ours(t[0]) && ours(t[1]) && t[0].likely != t[1].likely && !ours(t[2])) {
    // The two highest cards are split between our hands and the third is missing. Outside trumps a
    // finesse is considered only when at least three tricks are still needed, and partner must
    // have played below the second top card.
    if (ps.exp[rho()] >= 20 && rc < t2 && (p.needed >= 3 || L == trump_suit()) && pc >= 0 && pc < t1) {
      if ((has_top(t[3]) && pc == t3) || (likely_is(t[3], me()) && !likely_is(t[4], pa()))) e = 6, le = "finesse";
      // Runs after the previous test and overrides its 6 with 12 when both cards below the missing
      // one are ours and partner has just led one of them.
      if (ours(t[3]) && ours(t[4]) && (pc == t3 || pc == t4)) e = 12, le = "finesse+";
    }
  } else if (has_top(t[1]) && !ours(t[0]) && ours(t[1]) && !ours(t[2])) {
    // The top card is lost anyway here, so the finesse is against the third top card and is
    // pointless once rho has played that high.
    if (rc >= t2) {
      // no weights
    } else if (likely_is(t[3], me())) {
      if (gap(t3, pc) && !pa_last) e = 15, le = "finesse+";
      else e = 6, le = "finesse";
    } else if (likely_is(t[3], pa())) {
      if (gap(t3, pc) && !pa_last) e = 15, le = "finesse+";
      else if (gap(t3, ps.my_second)) e = 6, le = "finesse";
    } else {
      last_tests = true;
    }
  } else {
    last_tests = true;
  }
  if (last_tests) {
    bool decided = false;
    if (likely_is(t[0], me())) {
      // With my sequence longer than two no penalty is applied at all, not even one from the local
      // comparison below.
      if (ps.seq > 2) return;
      if (!p.cash && is_nt_seven_cards(L)) {
        // Set before the length test, so a seven-card notrump suit never reaches the local
        // comparison even when it earns no penalty.
        decided = true;
        // My length in hundredths must exceed the tricks wanted by one whole card: five cards give
        // 500, which covers a want of up to 400.
        if (ps.exp[me()] * 10 >= p.want + 100) {
          e = 12, le = "nt 7-cards";
          if (likely_is(t[1], me())) d = 12, ld = "nt 7-cards";
        }
      }
    }
    if (!decided && ps.seq == 1) {
      int best = -1;
      for (int i = 0; i < MAX_CANDIDATES; ++i)
        if (live(i) && suit_of(i) == L && (best < 0 || loc_of(i, my()) > loc_of(best, my()))) best = i;
      const int high = candidate_of(L, ps.my_high);
      if (best >= 0 && high >= 0) {
        // g1 is what the locally best card gains over my highest and g2 the win share it gives up.
        // Both must be positive and are capped at 50, so gains of 30 and 40 make e 12 and the
        // maximum is 25.
        const int g1 = loc_of(best, my()) - loc_of(high, my());
        const int g2 = share(high, me()) - share(best, me());
        if (g1 > 0 && g2 > 0) e = std::min(50, g1) * std::min(50, g2) / 100, le = "loc better";
      }
    }
  }
  // Partner is playing the last card of a side suit and still has trumps, so a later round can be
  // ruffed and the finesse matters less: 15 becomes 7.
  if (e > 0 && likely_is(t[0], me()) && L != trump_suit() && pa_last && trump_suit() < 4 &&
      suit_rec(trump_suit()).exp[pa()] > 0)
    e /= 2;
  auto penalise = [&](int rank, int w, int g, const char* label) {
    if (w <= 0 || rank == NO_TOP) return;
    const int i = candidate_of(L, rank);
    if (i < 0) return;
    // The penalty is scaled by what the other side still takes after this card: e = 15 with 60 for
    // the opponents becomes 9, and with nothing for them it vanishes.
    const int tricks = std::min(sum_of(i, other()), 100);
    add_sum_mod(i, -(WT(w * tricks / 100, 0, 26) * G(g) / 10), label);
  };
  penalise(ps.my_high, e, 95, le ? le : "?third_hand_dcl");
  penalise(ps.my_second, d, 96, ld ? ld : "?third_hand_dcl");
}

// ---- fourth hand -------------------------------------------------------------

void win_low_rule(const plausi_suit& ps, int L) {
  if (cur_play.trick > 2 || ps.exp[me()] < 30 || card_suit(cur_play.win_card) != L) return;
  int w = -1;
  // Walks up from the lowest candidate to the cheapest card below the ace that keeps the trick on
  // our side for certain.
  for (int i = MAX_CANDIDATES - 1; i >= 0; --i)
    if (live(i) && suit_of(i) == L && rank_of(i) < RANK_ACE && share(i, me()) + share(i, pa()) > 99) {
      w = i;
      break;
    }
  if (w < 0) return;
  int rb = NO_TOP;
  // Finds the lowest rank above that winner which lho may still hold. Cards above it are worth
  // saving, whereas those between the two cost nothing extra: with a winner of rank 8 and lho's
  // card at 10, ranks 11 and 12 are penalised.
  for (int r = rank_of(w) + 1; r <= RANK_ACE; ++r)
    if (side_holds_prob(lho(), L, r) > 9) {
      rb = r;
      break;
    }
  if (rb == NO_TOP) return;
  const int v = -WT(G(declares() ? 90 : 91), 0, 13);
  for (int i = 0; i < MAX_CANDIDATES; ++i)
    if (live(i) && suit_of(i) == L && rank_of(i) > rb) add_sum_mod(i, v, "win low");
}

void duck4_rule(const plausi& p, const plausi_suit& ps, int L) {
  const int winning = count_shares(L, 100, false), other_cards = count_shares(L, 100, true);
  if (winning == 0 || other_cards == 0) return;
  if (!notrump() && p.loc >= 200) return;
  if (!duck_makes_sense(winning)) return;
  int c = G(94);
  if (me() == cur_play.declarer) c = G(93);
  else if (declares()) c = G(92);
  else if (L == trump_suit() && sure_is(ps.top[0], me()) && ps.exp[me()] == 20) c /= 2;
  // Places count from zero, so my highest is the second top card while the other side has the
  // first, third and fourth. Taking the trick would then spend my one guard, and the ducking
  // weight is doubled.
  const bool tops_declarers = !declares() && ps.my_high_place == 1 && has_top(ps.top[0]) &&
                              ps.top[0].side == other() && has_top(ps.top[2]) && ps.top[2].side == other() &&
                              has_top(ps.top[3]) && ps.top[3].side == other();
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i) || suit_of(i) != L || share(i, me()) != 0) continue;
    // Each 5 points that the card trails the best local score takes one off: from c = 20, a card
    // at 60 against 100 keeps 12. Results of zero or less add nothing.
    int f = loc_of(i, my()) < p.loc ? c - (p.loc - loc_of(i, my())) / 5 : c;
    if (tops_declarers) f *= 2;
    if (f > 0) add_sum_mod(i, WT(f, 0, 13), "duck4");
  }
}

// ---- deceptive cards -------------------------------------------------------------

bool t9x_situation(int L) {
  // The pattern is tested from both sides of the table: as fourth hand after lho's low lead, or as
  // second hand after rho leads the king or ace.
  const int lead = cur_play.lead_rank, leader = cur_play.current.leader;
  const int pc = played_rank(pa(), L), rc = played_rank(rho(), L);
  const int pos = position();
  const bool first =
      ((pos == 3 && leader == lho() && lead <= 6 && pc >= 0 && pc <= 6 && rc >= RANK_KING) ||
       (pos == 1 && leader == rho() && lead >= RANK_KING)) &&
      suit_rec(L).exp[pa()] <= 30 && P(lho(), L, 9) >= 80 && P(rho(), L, 11) >= 66 && P(rho(), L, 12) >= 66 &&
      P(pa(), L, 10) >= 18;
  if (first) return true;
  // The other pattern has rho playing the jack or queen (ranks 9 and 10), with a slightly shorter
  // partner who may have the king.
  return pos == 3 && leader == lho() && lead <= 6 && (rc == 9 || rc == 10) && pc >= 0 && pc <= 6 &&
         suit_rec(L).exp[pa()] <= 25 && P(pa(), L, 11) >= 18 && P(lho(), L, 9) + P(lho(), L, 10) >= 100;
}

bool j9xx_situation(const plausi_suit& ps, int L) {
  const int lead = cur_play.lead_rank, leader = cur_play.current.leader;
  const int pos = position();
  const int lc = played_rank(lho(), L), pc = played_rank(pa(), L), rc = played_rank(rho(), L);
  bool ok = false;
  // The fourth-hand case wants an honour from lho and low cards from the other two; the
  // second-hand case wants a low lead from rho.
  if (pos == 3 && leader == lho() && lc >= 10) ok = pc >= 0 && pc <= 6 && rc >= 0 && rc <= 6;
  else ok = pos == 1 && leader == rho() && lead <= 6;
  return ok && ps.exp[pa()] <= 20 && P(lho(), L, 8) >= 80 && ps.seat_tops[lho()] == 3 && ps.seat_tops[rho()] == 1;
}

// ---- throwing a high card --------------------------------------------------------

// The base weight of an honour played alone or as one of a pair, in an
// untouched suit.
int throw_base(int rank, bool pair) {
  // The caller multiplies this by the rank, so the product rises as the honour gets lower: king
  // 44, queen 50, jack 63, ten 72 when alone. Being one of a pair does not change king or ace.
  if (rank >= RANK_KING) return 4;
  if (rank == 10) return pair ? 3 : 5;
  if (rank == 9) return pair ? 4 : 7;
  return pair ? 5 : 9;
}

// A seat still to play after me holds the suit's top card bare (or with the
// second top card as a doubleton).
bool bare_top_behind(const plausi_suit& ps) {
  // Starts with the seat after me and stops at the fourth hand, so the last player gets false.
  // Equal low_one and high_one mean the seat's length is settled.
  for (int k = position() + 1, s = next_seat(me()); k < 4; ++k, s = next_seat(s)) {
    if (ps.low_one[s] != ps.high_one[s] || !sure_is(ps.top[0], s)) continue;
    if (ps.exp[s] == 10 || (ps.exp[s] == 20 && sure_is(ps.top[1], s))) return true;
  }
  return false;
}

}  // namespace

// ---- shared tests ---------------------------------------------------------------

bool duck_makes_sense(int a) {
  // Shared by the second- and fourth-hand ducking rules; a is the number of my cards that count as
  // winners there.
  const plausi& p = get_plausi();
  if (p.cash) return false;
  const int L = led_suit();
  const plausi_suit& ps = p.suit[L];
  const bool trump_led = L == trump_suit();
  const int pos = position();
  // With winners enough to last as long as the opponents' shorter hand, there is nobody left to
  // cut off by ducking: two winners against 20 end here, against 30 they go on. Second hand on a
  // trump lead and a single winner at notrump are excepted.
  if (10 * a >= ps.side_short[other()] && !(trump_led && pos == 1) && !(a == 1 && notrump())) return false;
  const int shh = ps.side_high_half[other()], ml = ps.side_long[my()];
  // Our longer hand outlasts the opponents', so the declaring side takes its tricks. Defenders
  // stop here as well, except second hand or with one winner and equal lengths.
  if (ml >= shh && (declares() || (pos != 1 && (a != 1 || shh < ml)))) return false;
  if (stat_ruff_share(pa()) > 50 && ps.exp[pa()] <= 10 && !trump_led) return false;
  if (declares() && !notrump()) {
    // A short hand that can ruff the later rounds gains nothing by losing this one.
    if (ps.exp[me()] <= 20 && can_ruff_later(me())) return false;
    if (ps.exp[pa()] <= 20 && can_ruff_later(pa())) return false;
    return true;
  }
  if (declares()) return true;
  if (!notrump() && !trump_led) return true;
  // What remains is a defender at notrump or on a trump lead, who needs either more than one card
  // in the opponents' shorter hand or a partner who may beat the current winner.
  if (ps.side_low_half[other()] > 10) return true;
  if (!is_card(cur_play.win_card) || card_suit(cur_play.win_card) != L) return false;
  const int wr = card_rank(cur_play.win_card);
  if (wr == RANK_ACE) return false;
  for (int r = wr + 1; r <= RANK_ACE; ++r)
    if (holds_prob(pa(), L, r) > 0) return true;
  return false;
}

bool is_nt_seven_cards(int suit) {
  if (!notrump() || suit < 0 || suit > 3) return false;
  const plausi_suit& ps = suit_rec(suit);
  if (ps.sum != 130) return false;
  const int m = ps.exp[me()], q = ps.exp[pa()];
  // The longer holding must be mine: 5-2 or 4-3 seen from my seat, with no opponent expected to
  // have more than four.
  return ((m == 50 && q == 20) || (m == 40 && q == 30)) && ps.side_high_half[other()] <= 40;
}

void set_follow_mode() {
  if (cur_play.cheating || !follows()) return;
  plausi& p = get_plausi();
  const int L = led_suit();
  const plausi_suit& ps = p.suit[L];
  if (ps.my_high == NO_TOP) return;
  // One live candidate with a win share above 5, in whatever suit, leaves the selection mode as it
  // was.
  for (int i = 0; i < MAX_CANDIDATES; ++i)
    if (live(i) && share(i, me()) > 5) return;
  const int pos = position();
  // Mode 3 applies to fourth hand, to defenders in third hand whose best card is below the jack,
  // and to defenders in second hand on a trump lead; the other followers get 2.
  const bool three = pos == 3 || (!declares() && ((pos == 2 && ps.my_high < 9) || (pos == 1 && L == trump_suit())));
  p.sel_mode = three ? 3 : 2;
}

void second_hand_rules() {
  if (!follows() || position() != 1) return;
  const plausi& p = get_plausi();
  const int L = led_suit();
  const plausi_suit& ps = p.suit[L];
  // The order is a priority: the chance and two-card rules end the list when they fire, while
  // queen_sec_rule lets the ducking rule add its weight too.
  if (chance_rules(ps, L)) return;
  queen_sec_rule(ps, L);
  if (two_cards_low_rule(ps, L)) return;
  duck2_rule(p, ps, L);
}

void third_hand_rules() {
  if (!follows() || position() != 2) return;
  const plausi& p = get_plausi();
  const int L = led_suit();
  const plausi_suit& ps = p.suit[L];
  if (declares()) declarer_third_hand(p, ps, L);
  else not_overtake_rule(ps, L);
}

void fourth_hand_rules() {
  if (!follows() || position() != 3) return;
  const plausi& p = get_plausi();
  const int L = led_suit();
  const plausi_suit& ps = p.suit[L];
  win_low_rule(ps, L);
  duck4_rule(p, ps, L);
}

void false_card_rules() {
  if (cur_play.cheating || declares() || !follows()) return;
  const int L = led_suit();
  plausi_suit& ps = suit_rec(L);
  // The deception depends on nobody having seen the suit yet, so it needs all thirteen cards.
  if (ps.sum != 130) return;
  int first = -1, second = -1;
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i) || suit_of(i) != L) continue;
    if (first < 0) first = i;
    else if (second < 0) second = i;
  }
  // Both patterns play the nine (rank 7) from directly under a higher card, so the second
  // candidate has to be that nine.
  if (first < 0 || second < 0 || rank_of(second) != 7) return;
  const int n = count_of(L);
  const char* label = nullptr;
  int weight = 0;
  if (n == 3 && rank_of(first) == 8 && t9x_situation(L)) {
    label = "fc: T-9-x";
    weight = W(G(103));
  } else if (n == 4 && rank_of(first) == 9 && j9xx_situation(ps, L)) {
    label = "fc: J-9-x-x";
    weight = W(G(104));
  }
  if (!label) return;
  // The same weight goes to the sum and the local score so that the nine gains in both measures.
  add_sum_mod(second, weight, label);
  add_loc_mod(second, weight, label);
  // Without this flag avoid_throw_rule could penalise the very card just promoted.
  ps.false_card = 1;
}

void avoid_throw_rule() {
  if (position() == 0) return;
  const plausi& p = get_plausi();
  const int L = led_suit(), pos = position();
  const int wr = is_card(cur_play.win_card) ? card_rank(cur_play.win_card) : -1;
  const int ws = is_card(cur_play.win_card) ? card_suit(cur_play.win_card) : -1;
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i)) continue;
    const int next = next_live(i);
    const int s = suit_of(i), d = rank_of(i);
    // The last live candidate of a suit is never penalised: a throw is a waste only if the same
    // suit offers something lower.
    if (next < 0 || suit_of(next) != s) continue;
    const plausi_suit& ps = p.suit[s];
    // A sequence at least as long as the opponents' holding can spare a card: seq 3 covers a
    // high_one of 30.
    if (ps.false_card || ps.seq * 10 >= ps.side_high_one[other()] || !has_top(ps.top[3])) continue;
    const int rb = ps.top[3].rank;
    const int floor_rank = ps.sum >= 120 ? 7 : 6;
    // Below the fourth top card only the upper middle cards count. The floor is the nine while
    // twelve or more cards are out and the eight later, and a card exactly on it is let off in
    // third hand or when it may be a signal.
    if (d < rb) {
      if (d < floor_rank) continue;
      if (d == floor_rank && (pos == 2 || ps.signal_possible)) continue;
    }
    const bool beats = beats_winner(cand_table.c[i].card);
    bool is_throw = !beats;
    if (beats && s == L) {
      if (pos == 1 || pos == 2) {
        bool weak = false;
        if (pos == 1) {
          int pa_tops = 0, me_tops = 0;
          for (const plausi_top& t : ps.top) {
            pa_tops += likely_is(t, pa());
            me_tops += likely_is(t, me());
          }
          // A card that beats the table is still wasted if my share is at most 29 and ours
          // together at most 65, unless partner has two top cards and an extra card of length, or
          // the declaring side has two top cards here.
          weak = share(i, me()) <= 29 && share(i, me()) + share(i, pa()) <= 65 &&
                 !(pa_tops >= 2 && ps.exp[pa()] >= ps.exp[me()] + 10) && !(declares() && me_tops >= 2);
        }
        is_throw = bare_top_behind(ps) || weak;
      }
    } else if (beats) {
      // Winning outside the led suit is a ruff. It counts as a throw if no card of that suit is
      // winning yet and either nobody follows me or lho's low_one is at least 10.
      is_throw = ws != s && (pos == 3 || ps.low_one[lho()] >= 10);
    }
    if (!is_throw) continue;
    // The equivalence group: the candidate, the run before it linked by
    // marks, and the marked run after it.
    int h = 1;
    // A nonzero mark ties a candidate to the one before it, so the walk goes up while marks last
    // and then down from the start.
    for (int k = i; k > 0 && mark_of(k) != 0; --k) {
      if (!live(k - 1) || suit_of(k - 1) != s) break;
      ++h;
    }
    for (int k = i + 1; k < MAX_CANDIDATES && live(k) && suit_of(k) == s && mark_of(k) != 0; ++k) ++h;
    // Winning with one of three equal cards loses nothing, and neither does a pair that brings the
    // last trick needed with the next top cards behind it.
    if (beats && h >= 3) continue;
    if (beats && h == 2 && p.needed == 1 && likely_is(ps.top[1], me()) && likely_is(ps.top[2], me())) continue;
    const bool pair = h == 2;
    int o = 2;
    if (!declares() && pos == 1 && s == L) {
      if (d <= wr) {
        o = ps.exp[pa()] < ps.exp[me()] + 10 ? 4 : 2;
      } else {
        const int v = wr - 1 >= 0 ? holds_prob(me(), s, wr - 1) : 0;
        const int w = wr - 2 >= 0 ? holds_prob(me(), s, wr - 2) : 0;
        // The winning card fills the gap between my card and those just below it, so they join the
        // group: rank 10 over a winning 9, with 8 and 7 surely held, makes three and is let off.
        if (d == wr + 1) {
          if (v == 100 && w == 100) h += 2;
          else if (v == 100) h += 1;
          if (h > 2) continue;
          o = h == 2 ? 1 : 2;
        } else {
          int u = 4;
          if (ps.sum == 130 && (d == ps.my_high || (d == ps.my_second && pair))) u = throw_base(d, pair);
          o = h > 1 ? 2 : u;
          if (d == wr + 2 && v == 100 && (pair || w == 100)) o = 1;
        }
      }
    }
    // The card is above the winner in the same suit but is hardly ever good locally, so it is
    // probably lost and counts double.
    if (s == ws && d > wr && loc_of(i, my()) < 6) o *= 2;
    // In an untouched led suit the limit passed to WT is 13 + 13 = 26; in another suit it is 6 +
    // 13 = 19.
    const int ln = s == L ? ps.sum / 10 : 6;
    const int u = WT(d * o, 0, ln + 13) * G(declares() ? 105 : 106);
    // The weight is in tenths; anything under 10 would divide down to zero, so no empty entry is
    // made.
    if (u >= 10) add_sum_mod(i, -(u / 10), "avoid throw");
  }
}

// ---- the card rules of every position ----------------------------------------------

namespace {

void win_cheap_or_third_high(const plausi& p, int n) {
  if (position() != 2 || !follows()) return;
  const int L = led_suit();
  const plausi_suit& ps = p.suit[L];
  const int wr = cur_play.win_rank;
  const bool win_in_L = is_card(cur_play.win_card) && card_suit(cur_play.win_card) == L;
  const int T = trump_suit();
  // Lho is out of the suit but has trumps, so a high card may simply be ruffed and the cheapest
  // card that beats rho is preferred.
  if (T < 4 && L != T && win_in_L && cur_play.current.winner == rho() && ps.high_one[lho()] == 0 &&
      p.suit[T].exp[lho()] > 0 && wr < ps.my_high) {
    // Going up from the lowest winning card, the bonus falls from 20n through 16n, 12n and 8n to
    // 4n and then stops. The return keeps the opposite bonus for high cards away.
    int k = 10;
    for (int i = MAX_CANDIDATES - 1; i >= 0 && k > 0; --i) {
      if (!live(i) || suit_of(i) != L || rank_of(i) <= wr) continue;
      add_loc_mod(i, 2 * n * k, "win cheap");
      k -= 2;
    }
    return;
  }
  // Same length test as in declarer_third_hand, which penalises the high cards in this case; a
  // bonus here would work against it.
  if (declares() && is_nt_seven_cards(L) && likely_is(ps.top[0], me()) && ps.exp[me()] * 10 >= p.want + 100) return;
  const bool not_partners = cur_play.current.winner != pa();
  const bool signal_case = !declares() && ps.signal_possible && ps.no_correct_signal &&
                           (likely_is(ps.top[0], me()) || likely_is(ps.top[1], me()));
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i) || suit_of(i) != L || !beats_winner(cand_table.c[i].card)) continue;
    bool high = not_partners || signal_case;
    if (!high && win_in_L) {
      // Over partner's winning card, going higher helps only against the ranks between that lho
      // may have: values of 30 and 30 pass the limit of 50, and adjacent ranks add up to nothing.
      int between = 0;
      for (int r = wr + 1; r < rank_of(i); ++r) between += P(lho(), L, r);
      high = between > 50;
    }
    if (high) add_loc_mod(i, 2 * rank_of(i) * n, "third high");
  }
}

// Whether the seat can finesse against the third top card: it holds three
// cards or more and its right-hand opponent the third top card.
bool can_finesse(const plausi_suit& ps, int suit, int seat) {
  // Reads the third top card without a check, so the caller must have tested that it exists.
  return ps.exp[seat] >= 30 && P(prev_seat(seat), suit, ps.top[2].rank) >= 20;
}

// "prep fin" and "to pa for fin"; marks the suits left out of the lead rules.
void prepare_finesse_rules(const plausi& p, bool left_out[4]) {
  if (!declares() || position() != 0) return;
  for (int s = 3; s >= 0; --s) {
    const plausi_suit& ps = p.suit[s];
    const plausi_top* t = ps.top;
    if (!ours(t[0]) || !ours(t[1]) || t[0].likely == t[1].likely) continue;
    // The suit must be one where only the third top card is missing among the highest four, with
    // two or more cards in both hands.
    if (ps.exp[me()] < 20 || ps.exp[pa()] < 20 || !has_top(t[2]) || ours(t[2]) || !ours(t[3])) continue;
    const int x = t[3].likely;
    bool i_can = false, pa_can = false;
    // The holder of the fourth top card can finesse directly. The opposite hand qualifies as well
    // when the fifth top card is ours.
    if (is_seat(x) && can_finesse(ps, s, x)) (x == me() ? i_can : pa_can) = true;
    if (ours(t[4]) && is_seat(x) && can_finesse(ps, s, partner_of(x))) (partner_of(x) == me() ? i_can : pa_can) = true;
    if (!i_can && !pa_can) continue;
    bool toward = i_can;
    bool likelier = false;
    if (i_can && pa_can) {
      const int pl = P(lho(), s, t[2].rank), pr = P(rho(), s, t[2].rank);
      const int el = ps.exp[lho()], er = ps.exp[rho()];
      likelier = true;
      // With a finesse possible both ways, the hand that probably has the missing card and is at
      // least 0.8 cards longer decides, then a value above 54 alone. Otherwise the longer of our
      // hands finesses and likelier goes back to false.
      if (pl >= 50 && el >= er + 8) toward = false;
      else if (pr >= 50 && er >= el + 8) toward = true;
      else if (pl > 54) toward = false;
      else if (pr > 54) toward = true;
      else {
        likelier = false;
        toward = ps.exp[me()] > ps.exp[pa()];
      }
    }
    const int v = WT(-15, 0, 13);
    for (int i = 0; i < MAX_CANDIDATES; ++i) {
      if (!live(i) || suit_of(i) != s) continue;
      if (toward && has_top(t[4]) && rank_of(i) >= t[4].rank) add_sum_mod(i, v, "to pa for fin");
      if (!toward && rank_of(i) < t[1].rank) add_sum_mod(i, v, "prep fin");
    }
    // lead_high_rules skips this suit, so that it does not reward high leads that would spoil the
    // finesse.
    if ((i_can && !pa_can) || likelier) left_out[s] = true;
  }
}

void lead_high_rules(const plausi& p, const bool left_out[4], int n) {
  if (position() != 0) return;
  for (int i = 0; i < MAX_CANDIDATES; ++i) {
    if (!live(i) || left_out[suit_of(i)]) continue;
    const int s = suit_of(i), r = rank_of(i);
    const plausi_suit& ps = p.suit[s];
    const plausi_top* t = ps.top;
    const int mine_tops = ps.side_tops[my()], theirs = ps.side_tops[other()];
    const bool qualifies = (ps.delta[1] > 0 && mine_tops >= theirs) || (ps.delta[1] == 0 && mine_tops > theirs) ||
                           (declares() && mine_tops > theirs && ps.delta[0] >= 0);
    bool lead_high = false, mark_f = false;
    if (qualifies) {
      const int pa_tops = ps.seat_tops[pa()], me_tops = ps.seat_tops[me()];
      if (pa_tops == 0) {
        lead_high = (likely_is(t[0], me()) && likely_is(t[1], me())) || loc_of(i, other()) < 10;
      } else if (me_tops > 0) {
        // A doubleton honour opposite a long suit would block it, so it is encouraged early; the
        // local score receives half the weight.
        if (!declares() && r == ps.my_high && ps.exp[me()] == 20 && ps.exp[pa()] >= 30 &&
            ps.exp[pa()] >= ps.side_high_half[other()] + 10) {
          const int v = WT(10, 0, 13);
          add_sum_mod(i, v, "unblock l");
          add_loc_mod(i, v / 2, "unblock l");
        }
        if (share(i, me()) >= 95) {
          // Sure winners are cashed from the shorter hand first, which keeps entries to the long
          // one. At equal length the hand with more top cards goes first.
          lead_high = ps.exp[me()] < ps.exp[pa()] || (ps.exp[me()] == ps.exp[pa()] && me_tops > pa_tops);
        } else if (sure_is(t[0], pa()) && ps.exp[pa()] >= 20 && !likely_ours(t[1]) && !sure_is(t[1], rho())) {
          if (likely_ours(t[2]) && likely_ours(t[3]) && likely_ours(t[4])) lead_high = mark_f = true;
          else if (likely_is(t[2], me()) && likely_is(t[3], me()) && ps.exp[pa()] > ps.exp[me()] &&
                   ps.side_long[other()] < 26)
            lead_high = mark_f = true;
        }
      }
    }
    if (lead_high) {
      add_loc_mod(i, 2 * r * n, "lead high");
      if (!mark_f) add_sum_mod(i, WT(r, 0, 13), "lead high");
      else if (has_top(t[4]) && r >= t[4].rank) add_sum_mod(i, WT(15, 0, 13), "lead f high");
      continue;
    }
    if (declares() || r != ps.my_high) continue;
    const int hp = ps.my_high_place, sp = ps.my_second_place;
    // My honour is unsupported when my next top card is at least two places lower, such as second
    // and fourth top (places 1 and 3). Leading it from three or more cards is discouraged.
    if (hp < 1 || hp > 3 || ps.exp[me()] < 30 || sp < hp + 2) continue;
    if (sp == hp + 2) {
      // With a single card missing in between, its holder must be known and expected to have at
      // least 1.1 cards for the penalty to stand.
      const plausi_top& between = t[hp + 1];
      if (!is_seat(between.likely) || ps.exp[between.likely] < 11) continue;
    }
    add_sum_mod(i, -WT(25, 0, 13), "avoid unsupported");
  }
}

bool opponents_card(const plausi_top& t) { return has_top(t) && !likely_ours(t); }

void deep_finesse_rules(const plausi& p) {
  if (!declares() || position() != 0) return;
  for (int s = 0; s < 4; ++s) {
    const plausi_suit& ps = p.suit[s];
    const plausi_top* t = ps.top;
    if (ps.my_high == NO_TOP) continue;
    const bool lhs = ps.exp[lho()] > 0;
    // "deep fin"
    const bool low_top = (has_top(t[3]) && ps.my_high == t[3].rank) || (has_top(t[4]) && ps.my_high == t[4].rank) ||
                         (ps.h6 != NO_TOP && ps.my_high == ps.h6);
    const bool h6_ours = ps.h6 != NO_TOP && (P(me(), s, ps.h6) >= 50 || P(pa(), s, ps.h6) >= 50);
    // Partner must have a top card over a missing one that is not certain to be with rho, behind
    // whom the finesse would fail.
    const bool placed = (likely_is(t[0], pa()) && opponents_card(t[1]) && !sure_is(t[1], rho()) &&
                         ((likely_is(t[2], pa()) && opponents_card(t[3]) && !sure_is(t[3], rho())) ||
                          (opponents_card(t[2]) && !sure_is(t[2], rho()) && likely_ours(t[3])))) ||
                        (opponents_card(t[0]) && likely_is(t[1], pa()) && opponents_card(t[2]) &&
                         !sure_is(t[2], rho()) && likely_ours(t[3]));
    if (low_top && ps.exp[pa()] >= 40 && ps.exp[me()] >= 20 && lhs && ps.exp[lho()] + ps.exp[rho()] > 20 && h6_ours &&
        likely_ours(t[4]) && placed) {
      const int i = candidate_of(s, ps.my_high);
      if (i >= 0) add_sum_mod(i, WT(25, 0, 13), "deep fin");
    }
    // "cash #1 opp #3"
    if (has_top(t[0]) && ps.exp[me()] >= 20 && ps.exp[pa()] >= 30 && (ps.exp[me()] <= 39 || ps.exp[pa()] > 30) &&
        lhs && ps.exp[rho()] > 0 && ps.exp[lho()] + ps.exp[rho()] > 30 && likely_is(t[2], pa()) &&
        opponents_card(t[1]) && opponents_card(t[3])) {
      // The top card may be in partner's hand; candidate_of then finds nothing and no weight is
      // added.
      const int i = candidate_of(s, t[0].rank);
      if (i >= 0) add_sum_mod(i, WT(15, 0, 13), "cash #1 opp #3");
    }
  }
}

void transfer_rule(const plausi& p, int n) {
  if (cur_play.trick > 5 || cannot_follow()) return;
  for (int s = 0; s < 4; ++s) {
    if (follows() && s != led_suit()) continue;
    const plausi_suit& ps = p.suit[s];
    if (ps.side_short[my()] <= 5 || ps.signal_possible) continue;
    const int em = ps.exp[me()], ep = ps.exp[pa()];
    if (ep < em || ep < ps.side_high_one[other()] + 5) continue;
    if ((ep - em) * 10 + stat_sixth(me(), s) - stat_sixth(pa(), s) <= 99) continue;
    int before = -1;
    for (int i = MAX_CANDIDATES - 1; i >= 0; --i) {
      if (!live(i) || suit_of(i) != s) continue;
      const int Y = rank_of(i);
      if (Y >= 8) break;
      // Going up from the lowest card, a low card is marked down by the rank of the next one, so
      // that the middle card goes first and does not block partner's length. Ranks 3 and 6 cost
      // the 3 a local 12n; 4 and 6 cost nothing.
      if (before >= 0) {
        const int v = rank_of(before);
        if (v < 4 || Y <= 5) {
          add_loc_mod(before, -2 * Y * n, "trans");
          add_sum_mod(before, -WT(Y, 0, 13), "trans");
        }
      }
      before = i;
    }
  }
}

bool holds_three_or_four(int seat) {
  for (int s = 0; s < 4; ++s)
    if (holds_prob(seat, s, 1) > 0 || holds_prob(seat, s, 2) > 0) return true;
  return false;
}

void equivalent_pair_rules(const plausi& p, int n) {
  int count = 0;
  for (int i = 0; i < MAX_CANDIDATES; ++i) count += live(i);
  if (count < 2) return;
  const int pos = position();
  // The reordering is for the declarer's own hand, not dummy's, and depends on a three or four
  // (ranks 1 and 2) possibly being in it.
  const bool flips = declares() && me() == cur_play.declarer && holds_three_or_four(me()) &&
                     (pos == 0 || (follows() && (pos == 1 || pos == 3)));
  int last_penalised = -1;
  for (int i = 0; i + 1 < MAX_CANDIDATES; ++i) {
    const int j = i + 1;
    if (!live(i) || !live(j) || suit_of(i) != suit_of(j) || mark_of(j) != 2) continue;
    const plausi_suit& ps = p.suit[suit_of(i)];
    if (!declares() && pos > 0) {
      const int ci = ps.codes[rank_of(i)], cj = ps.codes[rank_of(j)];
      // In a run of equals the lower card of one pair is the upper card of the next; remembering
      // its rank keeps it from being penalised twice.
      if (ci < 0 && rank_of(i) != last_penalised) {
        add_sum_mod(i, -100 * n, card_meaning_text(ci));
        add_loc_mod(i, -100 * n, card_meaning_text(ci));
      }
      if (cj < 0) {
        add_sum_mod(j, -100 * n, card_meaning_text(cj));
        add_loc_mod(j, -100 * n, card_meaning_text(cj));
        last_penalised = rank_of(j);
      }
    } else if (flips && rank_of(j) >= 7) {
      // In a run of three from the nine up, the first pair gives +n and -n and the second +2n and
      // -n, so the upper two end at +n and the lowest at -n.
      if (mark_of(i) == 2) add_loc_mod(i, 2 * n, "flip3");
      else add_loc_mod(i, n, "flip2");
      add_loc_mod(j, -n, "flip");
    }
  }
}

void dummy_equivalent_rule(const plausi& p, int n) {
  if (position() == 0) return;
  const int dummy = partner_of(cur_play.declarer & 3);
  if (rho() != dummy) return;
  const int dc = cur_play.current.card[dummy];
  if (!is_card(dc)) return;
  for (int i = 0; i + 1 < MAX_CANDIDATES; ++i) {
    const int j = i + 1;
    if (!live(i) || !live(j) || suit_of(i) != suit_of(j) || mark_of(j) == 0) continue;
    const int s = suit_of(i), ri = rank_of(i), rj = rank_of(j);
    if (card_suit(dc) != s || card_rank(dc) >= rj) continue;
    const plausi_suit& ps = p.suit[s];
    if (ri <= 7 && !(has_top(ps.top[2]) && ri >= ps.top[2].rank)) continue;
    // Neighbouring ranks have no card of dummy's between them, so they are left to the other
    // rules.
    if (ri - rj < 2) continue;
    bool all_dummy = true;
    // If dummy visibly has every rank in between, my two cards are worth the same: with the queen
    // and ten around dummy's jack, the queen is pushed down and the ten does the work.
    for (int r = rj + 1; r < ri; ++r) all_dummy = all_dummy && holds_prob(dummy, s, r) == 100;
    if (all_dummy) add_loc_mod(i, -100 * n, "dummy-eq");
  }
}

}  // namespace

void card_choice_rules() {
  const plausi& p = get_plausi();
  const int n = p.n;
  win_cheap_or_third_high(p, n);
  // Filled by prepare_finesse_rules and read by lead_high_rules, so those two calls must stay in
  // this order.
  bool left_out[4] = {};
  prepare_finesse_rules(p, left_out);
  lead_high_rules(p, left_out, n);
  deep_finesse_rules(p);
  transfer_rule(p, n);
  equivalent_pair_rules(p, n);
  dummy_equivalent_rule(p, n);
}
