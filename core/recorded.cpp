#include "core/recorded.h"

#include <algorithm>
#include <cstring>

#include "core/monitor.h"

namespace {

// How far the walk through one trick of the play list got.
enum trick_walk { TRICK_NOT_BEGUN, TRICK_PARTIAL, TRICK_COMPLETE };

struct play_reader {
  const recorded_deal& deal;
  int count;           // entries that may be read, at most 52
  int opening_leader;  // declarer's left-hand opponent

  // The entry of the list, or 255 beyond the count or for a code that is no card.
  int entry(int index) const {
    if (index < 0 || index >= count) return NO_CARD;
    int card = deal.plays[index];
    return is_card(card) ? card : NO_CARD;
  }

  int card_of(int trick, int leader, int seat) const {
    int first = deal.leader_order == PLAYS_FROM_OPENING_LEADER ? opening_leader : leader;
    return entry(trick * 4 + ((seat - first) & 3));
  }

  // The cards of one trick, from the leader on, until a missing card; and
  // its winner when all four are there.
  trick_walk walk(int trick, int leader, trick_record& out) const {
    out = trick_record{{NO_CARD, NO_CARD, NO_CARD, NO_CARD}, leader, NO_SEAT, 0};
    int best = card_of(trick, leader, leader);
    if (best == NO_CARD) return TRICK_NOT_BEGUN;
    out.card[leader] = best;
    int winner = leader;
    int trump = deal.trump & 0xF;
    for (int seat = next_seat(leader); seat != leader; seat = next_seat(seat)) {
      int card = card_of(trick, leader, seat);
      if (card == NO_CARD) return TRICK_PARTIAL;
      out.card[seat] = card;
      if (is_card_higher_tr(best, card, trump)) {
        best = card;
        winner = seat;
      }
    }
    out.winner = winner;
    return TRICK_COMPLETE;
  }
};

void set_card_state(displayed_deal* shown, int seat, int card, uint16_t state) {
  if (!shown || !is_seat(seat) || !is_card(card)) return;
  for (displayed_card& entry : shown->rows[seat][card_suit(card)]) {
    if (entry.card == NO_CARD) return;
    if (entry.card == card) {
      entry.state = state;
      return;
    }
  }
}

void fill_rows(displayed_deal* shown, const hand_block& hands) {
  for (int seat = 0; seat < 4; ++seat) {
    for (int suit = 0; suit < 4; ++suit) {
      displayed_card* row = shown->rows[seat][suit];
      int n = 0;
      for (int rank = RANK_ACE; rank >= RANK_TWO; --rank)
        if (hands[seat][suit][rank])
          row[n++] = {static_cast<uint16_t>(make_card(rank, suit)), DSP_IN_HAND};
      for (int i = n; i < 13; ++i) row[i] = {NO_CARD, DSP_IN_HAND};
    }
  }
  shown->shown = trick_record{{NO_CARD, NO_CARD, NO_CARD, NO_CARD}, NO_SEAT, NO_SEAT, 0};
}

}  // namespace

int full_deal_to_dsp_deal(const recorded_deal* deal, displayed_deal* shown, int t) {
  monitor_print(CH_DEBUG, "--> full_deal_to_dsp_deal tr %d \n", t);
  hand_block hands{};
  static const recorded_deal no_deal{};
  const recorded_deal& record = deal ? *deal : no_deal;
  bool playable = deal && is_seat(record.declarer) && record.play_count > 0;
  // The list holds at most 13 tricks, whatever its count says.
  play_reader reader{record, playable ? std::min<int>(record.play_count, RECORDED_PLAYS_MAX) : 0,
                     playable ? next_seat(record.declarer) : NO_SEAT};
  std::memcpy(hands, record.holdings, sizeof hands);

  // The hands as they were before trick t.
  if (playable && t != WHOLE_PLAY && t > 0) {
    int leader = reader.opening_leader;
    for (int trick = 0; trick < t && trick < 13; ++trick) {
      trick_record cards;
      trick_walk got = reader.walk(trick, leader, cards);
      for (int seat = 0; seat < 4; ++seat)
        if (cards.card[seat] != NO_CARD)
          hands[seat][card_suit(cards.card[seat])][card_rank(cards.card[seat])] = 0;
      if (got != TRICK_COMPLETE) break;
      leader = cards.winner;
    }
  }
  if (shown) fill_rows(shown, hands);

  // The whole play: the trick shown, the winning cards, the declaring side's tricks.
  int won = 0;
  if (playable) {
    int leader = reader.opening_leader;
    for (int trick = 0; trick < 13; ++trick) {
      trick_record cards;
      trick_walk got = reader.walk(trick, leader, cards);
      if (got == TRICK_NOT_BEGUN) break;
      if (shown && trick == t) {
        // A trick cut short is shown with the cards it has and no winner.
        shown->shown = cards;
        for (int seat = 0; seat < 4; ++seat)
          set_card_state(shown, seat, cards.card[seat], DSP_ON_TABLE);
      }
      if (got != TRICK_COMPLETE) break;
      if (t == WHOLE_PLAY)
        set_card_state(shown, cards.winner, cards.card[cards.winner], DSP_WON_TRICK);
      if (side_of(cards.winner) == side_of(record.declarer)) ++won;
      leader = cards.winner;
    }
  }

  monitor_print(CH_DEBUG, "<-- full_deal_to_dsp_deal tr %d won(dcl) %d\n", t, won);
  return won;
}
