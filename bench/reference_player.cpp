/*
 * Picks a card by sampling: it splits the cards into those the viewer knows and those hidden,
 * deals the hidden ones out anew for each sample, and adds up the solver's score for each playable
 * card. Suits and ranks are converted on the way into the solver and back again on the way out.
 * Every solved layout scores the same set of playable cards, so comparing the sums gives the same
 * choice as comparing means.
 */
#include "bench/reference_player.h"

#include <dds/dll.h>

#include "bench/bench_helpers.h"
#include "core/types.h"

namespace {

// The solver counts suits from spades down: clubs 0 becomes 3, spades 3 becomes 0, and notrump is
// 4.
int dds_suit(int suit) { return suit == NOTRUMP ? 4 : 3 - suit; }
int our_suit(int dds) { return 3 - dds; }

}  // namespace

int reference_card(const int owner[52], const std::vector<int>& play, int on_turn, int declarer, int strain,
                   int samples, std::mt19937& rng) {
  const int dummy = partner_of(declarer);
  const int viewer = on_turn == dummy ? declarer : on_turn;
  bool gone[52] = {};
  for (int card : play) gone[card] = true;
  bool seen[4] = {};
  seen[viewer] = true;
  if (!play.empty()) seen[dummy] = true;
  // What the cards shown tell: each hand's count, and the suits a hand did
  // not follow.
  int need[4] = {};
  // One bit per suit for each seat, set when the seat played another suit than the one led.
  unsigned voids[4] = {};
  std::vector<int> unseen;
  for (int card = 0; card < 52; ++card)
    if (!gone[card] && !seen[owner[card]]) {
      unseen.push_back(card);
      ++need[owner[card]];
    }
  for (size_t i = 0; i < play.size(); ++i) {
    // The index rounded down to a multiple of four is the trick's lead: for i = 6 it is play[4].
    const int lead = play[i - i % 4];
    if (card_suit(play[i]) != card_suit(lead)) voids[owner[play[i]]] |= 1u << card_suit(lead);
  }
  const size_t in_trick = play.size() % 4;
  // Between tricks no card is on the table, so the seat on turn is the leader.
  const int leader = in_trick ? owner[play[play.size() - in_trick]] : on_turn;

  int total[52] = {};
  int solved = 0;
  for (int n = 0; n < samples; ++n) {
    int layout[52];
    for (int card = 0; card < 52; ++card) layout[card] = owner[card];
    if (!sample_layout(unseen, need, voids, rng, layout)) break;
    ::deal dl{};
    dl.trump = dds_suit(strain);
    dl.first = leader;
    // Ranks here start at 0 for the deuce and the solver's at 2, so the deuce sets bit 2 and the
    // ace bit 14. Cards of the unfinished trick are already gone and are passed separately below.
    for (int card = 0; card < 52; ++card)
      if (!gone[card]) dl.remainCards[layout[card]][dds_suit(card_suit(card))] |= 1u << (card_rank(card) + 2);
    for (size_t i = 0; i < in_trick; ++i) {
      const int card = play[play.size() - in_trick + i];
      dl.currentTrickSuit[i] = dds_suit(card_suit(card));
      dl.currentTrickRank[i] = card_rank(card) + 2;
    }
    futureTricks fut{};
    // Target -1 with solutions 3 asks for the score of every playable card, not just the best. A
    // layout that fails adds nothing to the totals.
    if (SolveBoard(dl, -1, 3, 1, &fut, 0) != RETURN_NO_FAULT) continue;
    ++solved;
    // Each card the solver names stands for its equals too.
    for (int k = 0; k < fut.cards; ++k) {
      const int suit = our_suit(fut.suit[k]);
      total[make_card(fut.rank[k] - 2, suit)] += fut.score[k];
      for (int rank = 2; rank <= 14; ++rank)
        if (fut.equals[k] >> rank & 1) total[make_card(rank - 2, suit)] += fut.score[k];
    }
  }
  if (solved == 0) return NO_CARD;
  // The best total among the seat's cards that may be played; on a tie the
  // lowest rank, then the lower suit.
  int lead_suit = -1;
  if (in_trick) lead_suit = card_suit(play[play.size() - in_trick]);
  bool follows = false;
  for (int card = 0; card < 52; ++card)
    if (!gone[card] && owner[card] == on_turn && card_suit(card) == lead_suit) follows = true;
  int best = NO_CARD;
  for (int card = 0; card < 52; ++card) {
    if (gone[card] || owner[card] != on_turn || (follows && card_suit(card) != lead_suit)) continue;
    if (best == NO_CARD || total[card] > total[best]) best = card;
  }
  return best;
}
