// The exact end-play search: with few tricks left every distinct card of
// every seat is played out, each seat taking the line best for its side.
// A completed trick hands over to calc_scen_tricks for the next one, which
// comes back here while the alpha hands are filled.
#include <algorithm>

#include "core/auction.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "playengine/engine.h"

namespace {

// Plays out the remaining tricks by recursion over the four hands kept here. do_init_alpha must
// fill them first. alpha_trick opens the entry of table for the tricks left, and alpha_choice
// tries each candidate of one seat and calls itself for the next. After the fourth card
// calc_scen_tricks counts the rest with one trick fewer, and the tallies come back up, each seat
// keeping the best for its side. Cards are marked used on the way down and freed on the way back.
alpha_hands hands{};
// One trick in progress. The cards are stored by seat, not by order of play, so the led card is
// card[leader].
struct trick_entry {
  trick_tally line;  // the line's tally before this trick
  uint16_t leader, winner;
  uint16_t card[4];
};
// Indexed by the tricks left, so a trick searched deeper down has its own entry and does not
// disturb those above it.
trick_entry table[ALPHA_MAX + 1];
// Changed only through set_alpha_hands_filled; do_init_alpha leaves it as it is.
bool filled = false;

// Card b beats card a (is_card_higher with the trump given).
inline bool higher(int a, int b, int trump) {
  // Card a is the one winning so far. A card of another suit beats it only as a trump.
  return card_suit(a) == card_suit(b) ? card_rank(b) >= card_rank(a) : card_suit(b) == trump;
}

}  // namespace

const alpha_hands& get_alpha_hands() { return hands; }
bool alpha_hands_filled() { return filled; }
void set_alpha_hands_filled(bool on) { filled = on; }

void do_init_alpha(int cards) {
  hands = alpha_hands{};
  hands.count = std::clamp(cards, 0, ALPHA_MAX);
  int used[4] = {};
  for (int suit = SPADES; suit >= CLUBS; --suit) {
    if (psuit_stack_depth(suit) == 0) continue;
    const suit_position& p = get_suit_position(peek_psuit(suit));
    int half = p.n / 2;
    for (int seat = 0; seat < 4; ++seat) {
      // Starts anew for each suit and seat. -1 can never equal o + 1, so the first card has no
      // equivalent.
      int previous_order = -1;  // the order of the seat's card just appended
      // Runs from the highest order down, which is from the lowest card up.
      for (int o = std::min<int>(p.n, 13) - 1; o >= 0; --o) {
        if (p.owner_by_order[o] != seat) continue;
        if (used[seat] >= ALPHA_MAX) break;
        alpha_entry& e = hands.entry[seat][used[seat]];
        e.card = static_cast<uint16_t>(make_card(p.rank_by_order[o], suit));
        // Adjacent to the seat's next lower card: no other seat's card between.
        e.equivalent = previous_order == o + 1 ? hands.entry[seat][used[seat] - 1].card : NO_CARD;
        e.used = 0;
        // With 5 cards in the suit half is 2, so orders 2 to 4 are low and 0 and 1 are not.
        e.low = o >= half ? 1 : 0;
        previous_order = o;
        ++used[seat];
      }
    }
  }
  for (int seat = 0; seat < 4; ++seat)
    for (int k = used[seat]; k < ALPHA_MAX; ++k) hands.entry[seat][k] = {NO_CARD, NO_CARD, 1, 0};
  if (trace_on.gener[6]) {
    monitor_print(CH_PLAY_GENER, "%s- do_init_alpha %d\n", trace_indent(), hands.count);
    for (int seat = 0; seat < 4; ++seat) {
      monitor_print(CH_PLAY_GENER, "%s%c: ", trace_indent(), seat_letter_en(seat));
      for (int k = 0; k < used[seat]; ++k) {
        const alpha_entry& e = hands.entry[seat][k];
        monitor_print(CH_PLAY_GENER, " %d %s ", e.used, card_text(e.card));
        monitor_print(CH_PLAY_GENER, "e %s ", is_card(e.equivalent) ? card_text(e.equivalent) : "--");
      }
      monitor_print(CH_PLAY_GENER, "\n");
    }
  }
}

trick_tally alpha_trick(int leader, int k, trick_tally line, void* node) {
  k = std::clamp(k, 1, ALPHA_MAX);
  // The work charged doubles with each trick left: 1, 2, 4, 8 for k from 1 to 4.
  add_search_work(1u << (k - 1));
  trick_entry& t = table[k];
  t.line = line;
  t.leader = static_cast<uint16_t>(leader & 3);
  t.winner = t.leader;
  if (k > 1) return alpha_choice(k, 0, node);
  int win_card = NO_CARD;
  const int trump = get_contract_strain();
  // In the last trick nobody has a choice, so the first unused card of each seat is played without
  // recursion or marking.
  for (int i = 0; i < 4; ++i) {
    int seat = (t.leader + i) & 3;
    int card = NO_CARD;
    for (const alpha_entry& e : hands.entry[seat])
      if (!e.used && is_card(e.card)) {
        card = e.card;
        break;
      }
    t.card[seat] = static_cast<uint16_t>(card);
    if (i == 0) win_card = card;
    else if (is_card(card) && is_card(win_card) && higher(win_card, card, trump)) {
      win_card = card;
      t.winner = static_cast<uint16_t>(seat);
    }
  }
  return make_tally(side_of(t.winner) == 0, side_of(t.winner) == 1);
}

trick_tally alpha_choice(int n, int position, void* node) {
  n = std::clamp(n, 1, ALPHA_MAX);
  trick_entry& t = table[n];
  const int seat = (t.leader + position) & 3;
  const int side = side_of(seat);
  if (position == 0) ++trace_depth;
  // The cards the seat may play, one of each run of equivalent cards: those
  // of the led suit when it holds any, else all. One pass gathers both.
  const int led = position > 0 ? card_suit(t.card[t.leader]) : -1;
  int any[ALPHA_MAX], any_count = 0, suited[ALPHA_MAX], suited_count = 0;
  int last_any = NO_CARD, last_suited = NO_CARD;
  for (int k = 0; k < ALPHA_MAX; ++k) {
    const alpha_entry& e = hands.entry[seat][k];
    if (e.used || !is_card(e.card)) continue;
    const bool run = is_card(e.equivalent);
    // Of touching cards 5, 6 and 7 only the 5 is tried. Once the 6 has been played, the 7 points
    // to a card that was not seen just before, and it is tried as well.
    if (!(run && e.equivalent == last_any)) any[any_count++] = k;
    // Set for skipped cards too, so that a run of three or more is recognised link by link.
    last_any = e.card;
    if (card_suit(e.card) == led) {
      if (!(run && e.equivalent == last_suited)) suited[suited_count++] = k;
      last_suited = e.card;
    }
  }
  const bool follows = suited_count > 0;
  const int* candidates = follows ? suited : any;
  const int count = follows ? suited_count : any_count;
  const int trump = get_contract_strain();
  if (count == 0) {
    monitor_print(CH_SYSERR, "alpha choice inconsistency %c, fatal\n", seat_letter_en(seat));
    if (position == 0) --trace_depth;
    fatal_exit(18);
    return 0;
  }
  trick_tally best = 0;
  bool pushed = false;
  for (int j = 0; j < count; ++j) {
    alpha_entry& e = hands.entry[seat][candidates[j]];
    // A later seat may overwrite the winner, so it is kept for the next candidate.
    const uint16_t winner_before = t.winner;
    t.card[seat] = e.card;
    e.used = 1;
    if (position > 0 && higher(t.card[t.winner], e.card, trump)) t.winner = static_cast<uint16_t>(seat);
    trick_tally value;
    if (position < 3) {
      value = alpha_choice(n, position + 1, nullptr);
    } else {
      if (trace_on.gener[6] && is_monitor_on(CH_PLAY_GENER)) {
        monitor_print(CH_PLAY_GENER, "%salpha: %c:", trace_indent(), seat_letter_en(t.leader));
        for (int i = 0; i < 4; ++i) {
          int s = (t.leader + i) & 3;
          monitor_print(CH_PLAY_GENER, " %s%s", card_text(t.card[s]), s == t.winner ? "*" : "");
        }
        monitor_print(CH_PLAY_GENER, "\n");
      }
      value = 0;
      // The winner leads the next trick. After the last one value stays 0 and just this trick is
      // counted.
      if (n > 1) calc_scen_tricks(t.winner, n - 1, t.line, &value, nullptr);
      value = add_tallies(value, make_tally(side_of(t.winner) == 0, side_of(t.winner) == 1, tally_marks(value)));
    }
    // The first candidate is taken even with no tricks; after that a tie keeps the earlier card.
    bool better = j == 0 || tally_tricks(value, side) > tally_tricks(best, side);
    if (better) best = value;
    // Winner and card are put back before the early exit below, so the hands are unchanged however
    // the loop ends.
    t.winner = winner_before;
    e.used = 0;
    if (better && j + 1 < count) {
      if (tally_tricks(best, side) >= n) break;  // every trick: nothing better
      if (tally_tricks(best, side) > 0) {
        // Pushed at most once per call and popped once after the loop; later improvements only
        // renew the minimum.
        if (!pushed) push_tm_select(side);
        pushed = true;
        set_tm_min(t.line, best);
      }
    }
  }
  (void)node;
  if (pushed) pop_tm_select();
  if (position == 0) --trace_depth;
  return best;
}
