// Endings of up to five cards per hand with every card known, solved by a
// plain minimax memoised at trick boundaries; it shares no engine code.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "core/types.h"

namespace ending {

struct deal {
  int hand[4][5];  // card codes, NO_CARD for a played card
  int n;           // cards per hand
};

inline int side_best(deal& d, int leader, int strain, std::unordered_map<uint64_t, int>& memo);

// Tricks of the leader's side from a trick with `count` cards played.
inline int play(deal& d, int leader, int strain, int count, const int cards[4], std::unordered_map<uint64_t, int>& memo) {
  if (count == 4) {
    int win = leader;
    for (int k = 1; k < 4; ++k) {
      int s = (leader + k) & 3, c = cards[s], w = cards[win];
      bool trumps = card_suit(c) == strain && card_suit(w) != strain;
      if (trumps || (card_suit(c) == card_suit(w) && card_rank(c) > card_rank(w))) win = s;
    }
    int rest = side_best(d, win, strain, memo);
    int left = 0;
    for (int k = 0; k < d.n; ++k) left += d.hand[0][k] != NO_CARD;
    int won_by_winner = 1 + rest;
    return side_of(win) == side_of(leader) ? won_by_winner : left + 1 - won_by_winner;
  }
  int seat = (leader + count) & 3;
  int led = count ? card_suit(cards[leader]) : -1;
  bool follows = false;
  for (int k = 0; k < d.n; ++k)
    follows = follows || (d.hand[seat][k] != NO_CARD && card_suit(d.hand[seat][k]) == led);
  bool maximise = side_of(seat) == side_of(leader);
  int most = count > 0;  // the tricks left, this one included: nothing beats all or none
  for (int k = 0; k < d.n; ++k) most += d.hand[leader][k] != NO_CARD;
  int best = maximise ? -1 : 99;
  for (int k = 0; k < d.n; ++k) {
    int c = d.hand[seat][k];
    if (c == NO_CARD || (follows && card_suit(c) != led)) continue;
    int next[4] = {cards[0], cards[1], cards[2], cards[3]};
    next[seat] = c;
    d.hand[seat][k] = NO_CARD;
    int v = play(d, leader, strain, count + 1, next, memo);
    d.hand[seat][k] = c;
    best = maximise ? std::max(best, v) : std::min(best, v);
    if (best == (maximise ? most : 0)) break;
  }
  return best;
}

inline int side_best(deal& d, int leader, int strain, std::unordered_map<uint64_t, int>& memo) {
  uint64_t key = static_cast<uint64_t>(leader) << 52;
  bool any = false;
  for (int s = 0; s < 4; ++s)
    for (int k = 0; k < d.n; ++k)
      if (d.hand[s][k] != NO_CARD) {
        key |= uint64_t{1} << d.hand[s][k];
        any = true;
      }
  if (!any) return 0;
  auto found = memo.find(key);
  if (found != memo.end()) return found->second;
  int cards[4] = {NO_CARD, NO_CARD, NO_CARD, NO_CARD};
  int v = play(d, leader, strain, 0, cards, memo);
  memo[key] = v;
  return v;
}

}  // namespace ending
