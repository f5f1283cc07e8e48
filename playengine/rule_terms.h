// The terms the card-choice, ruff, discard and signal rules share: the
// weights, the seats around the seat to move, the suit records' top cards
// and the candidates' figures. Internal to the rule modules.
#pragma once

#include "core/types.h"
#include "playengine/engine.h"

namespace rule_terms {

inline int G(int index) { return get_play_param(index); }
inline int W(int x) { return scale_weight(x); }
inline int WT(int x, int first, int last) { return scale_weight_by_trick(x, first, last); }

inline int me() { return cur_play.seat; }
inline int pa() { return cur_play.partner; }
inline int my() { return cur_play.side & 1; }
inline int other() { return 1 - my(); }
inline int lho() { return next_seat(cur_play.seat); }
inline int rho() { return prev_seat(cur_play.seat); }
inline int trump_suit() { return cur_play.strain >= 0 && cur_play.strain < 4 ? cur_play.strain : 4; }
inline bool notrump() { return trump_suit() == 4; }
inline bool declares() { return cur_play.declares != 0; }

// The seat's place in the trick: 0 leading, 1 second hand, 2 third, 3 fourth.
inline int position() {
  int n = 0;
  for (int s = 0; s < 4; ++s) n += is_card(cur_play.current.card[s]);
  return n;
}
inline bool follows() { return position() > 0 && cur_play.must_follow; }
inline bool cannot_follow() { return position() > 0 && !cur_play.must_follow; }

// The rank of the card a seat played to the current trick in the suit; -1
// when it played none of that suit.
inline int played_rank(int seat, int suit) {
  const int c = is_seat(seat) ? cur_play.current.card[seat] : NO_CARD;
  return is_card(c) && card_suit(c) == suit ? card_rank(c) : -1;
}

inline bool has_top(const plausi_top& t) { return t.rank != NO_TOP; }
inline bool likely_is(const plausi_top& t, int seat) { return has_top(t) && t.likely == seat; }
inline bool sure_is(const plausi_top& t, int seat) { return has_top(t) && t.sure == seat; }
inline bool ours(const plausi_top& t) { return has_top(t) && t.side == my(); }
inline bool likely_ours(const plausi_top& t) { return likely_is(t, me()) || likely_is(t, pa()); }
inline int P(int seat, int suit, int rank) { return rank == NO_TOP ? 0 : holds_prob(seat, suit, rank); }

inline bool live(int i) { return i >= 0 && i < cand_table.count && i < MAX_CANDIDATES && is_card(cand_table.c[i].card); }
inline int suit_of(int i) { return card_suit(cand_table.c[i].card); }
inline int rank_of(int i) { return card_rank(cand_table.c[i].card); }
inline int share(int i, int seat) { return cand_table.c[i].percent[seat & 3]; }
inline int loc_of(int i, int side) { return cand_table.c[i].result.loc[side & 1]; }
inline int sum_of(int i, int side) { return cand_table.c[i].result.sum[side & 1]; }
inline int mark_of(int i) { return cand_table.c[i].equivalence; }

// The next present candidate after i; -1 none.
inline int next_live(int i) {
  for (int k = i + 1; k < MAX_CANDIDATES; ++k)
    if (live(k)) return k;
  return -1;
}
// The present candidate of the suit with the rank; -1 none.
inline int candidate_of(int suit, int rank) {
  for (int i = 0; i < MAX_CANDIDATES; ++i)
    if (live(i) && suit_of(i) == suit && rank_of(i) == rank) return i;
  return -1;
}
// The lowest present candidate of the suit (the last in candidate order).
inline int lowest_of(int suit) {
  int low = -1;
  for (int i = 0; i < MAX_CANDIDATES; ++i)
    if (live(i) && suit_of(i) == suit) low = i;
  return low;
}
inline int count_of(int suit) {
  int n = 0;
  for (int i = 0; i < MAX_CANDIDATES; ++i) n += live(i) && suit_of(i) == suit;
  return n;
}

// Whether the card would win against the card winning the trick so far.
inline bool beats_winner(int card) {
  if (!is_card(cur_play.win_card)) return true;
  const int ws = card_suit(cur_play.win_card), s = card_suit(card);
  if (s == ws) return card_rank(card) > card_rank(cur_play.win_card);
  return s == trump_suit();
}

}  // namespace rule_terms
