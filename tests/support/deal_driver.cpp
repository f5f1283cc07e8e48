/*
 * Plays whole bridge deals against the engine without windows, with the engine's game state
 * carrying the flow from one call to the next. Dealing leaves the state at GS_BIDDING, driver_bid
 * closes the auction, and cards are accepted only in GS_OPENING_LEAD or GS_PLAY. Scripted and
 * computer-chosen cards both end in follow_card, which tells the seats, runs the hook and then
 * settles the trick or moves the turn on. The hook pointer is the one variable kept here, and it
 * stays set across deals until it is replaced.
 */
#include "tests/support/deal_driver.h"

#include <sstream>

#include "core/auction.h"
#include "core/cards.h"
#include "core/dealflow.h"
#include "core/dealing.h"
#include "core/dealrecord.h"
#include "core/gamestate.h"
#include "core/tricks.h"
#include "core/types.h"
#include "platform/platform.h"
#include "tests/support/deal_helpers.h"

namespace {

// The shown deal: the hands laid out and the bidding begun.
void show_and_open_auction() {
  show_new_deal();
  set_gstat(GS_BIDDING);
}

// A trick is due to be opened: none yet, or the last one is complete.
bool trick_due() { return get_trick_nr() < 0 || (get_trick_pos() == 3 && is_trick_complete()); }

// The seat may play the card now: it holds it, and follows suit when it can.
bool may_play(int seat, int card) {
  const card_status* rec = get_card_record(card);
  if (rec->state != 'H' || rec->owner != seat) return false;
  int lead_suit = 0;
  return !holds_lead_suit(seat, &lead_suit) || card_suit(card) == lead_suit;
}

}  // namespace

void driver_deal(int64_t seconds) {
  reset_deal(true, false, true);
  // The clock is set before the deal starts, since its seconds seed the cards; set any later, the
  // deal would not depend on the argument.
  plat_fake_set_time(seconds);
  start_new_deal();
  deal_unknown_cards();
  show_and_open_auction();
}

void driver_deal_hands(const std::string& hands) {
  reset_deal(true, false, true);
  give_deal(hands);
  start_new_deal();
  show_and_open_auction();
}

bool driver_bid(const std::string& calls) {
  enter_calls_text(calls.c_str());
  if (!is_auction_over()) return false;
  // The end of the bidding as the windows see it: the auction goes to the
  // game log before the play begins.
  set_gstat(GS_AUCTION_OVER);
  log_auction();
  // A passed-out auction has no declarer seat, so it is closed with 'N' and no trick is opened.
  const bool contract = is_seat(get_declarer());
  end_bidding(contract ? 'Y' : 'N');
  if (contract) advance_play(true);
  return true;
}

namespace {
void (*g_card_hook)() = nullptr;
}

void driver_set_card_hook(void (*hook)()) { g_card_hook = hook; }

namespace {

// What follows a card once it lies on the table.
void follow_card(bool opening_lead) {
  if (opening_lead) expose_dummy();
  const int dummy = get_dummy();
  for (int seat = 0; seat < 4; ++seat)
    if (seat != dummy) send_player_msg(seat, PM_CARD_PLAYED, "");
  if (g_card_hook) g_card_hook();
  if (!is_trick_complete()) {
    advance_play(true);
    return;
  }
  // Settling comes first so that the last trick is counted before finish_play scores the deal.
  // Tricks count from 0, so number 12 is the thirteenth.
  settle_trick();
  if (get_trick_nr() == 12) finish_play();
  else advance_play(true);
}

bool in_play() { return get_gstat() == GS_OPENING_LEAD || get_gstat() == GS_PLAY; }

int cards_on_table() {
  int n = 0;
  for (int c = 0; c < 52; ++c) n += get_card_status(c) != 'H';
  return n;
}

}  // namespace

bool driver_play(int card) {
  if (!in_play()) return false;
  if (trick_due()) advance_play(true);
  // Read only after a due trick has been opened: before that the trick number is still below 0 and
  // the first card would not count as the lead.
  const bool opening_lead = get_trick_nr() == 0 && get_trick_pos() == 0;
  if (!play_card(card, true)) return false;
  follow_card(opening_lead);
  return true;
}

bool driver_computer_turn() {
  if (!in_play()) return false;
  if (trick_due()) advance_play(true);
  const bool opening_lead = get_trick_nr() == 0 && get_trick_pos() == 0;
  const int before = cards_on_table();
  send_player_msg(get_current_player(), PM_CHOOSE_CARD, "");
  // The message gives no answer that is used here, so a changed count of cards no longer in state
  // 'H' is the sign that the seat played.
  if (cards_on_table() == before) return false;
  follow_card(opening_lead);
  return true;
}

int driver_computer_play_out(int limit) {
  int played = 0;
  while (in_play() && played < limit && driver_computer_turn()) ++played;
  return played;
}

corpus_deal driver_corpus(int k) {
  static const char* const auctions[] = {
      "1N P 3N P P P", "1S P 2S P P P", "1H P 4H P P P", "P 1D P 3D P P P", "1C P 1S P 2N P P P",
      "2C P 2D P 2S P 4S P P P", "1D 1H P 2H P P P", "1N P 2C P 2H P P P", "P P 1S X 4S P P P",
      "2C P 2D P 6S P P P",
  };
  constexpr int n = sizeof auctions / sizeof auctions[0];
  // The second modulo brings negative entries into range: k = -1 becomes 999, which gives 7941081
  // seconds and auction 9, the last of the ten.
  k = ((k % 1000) + 1000) % 1000;
  return {30000 + 7919 * static_cast<int64_t>(k), auctions[k % n]};
}

int driver_play_cards(const std::string& cards) {
  std::istringstream in(cards);
  std::string text;
  int played = 0;
  while (in >> text) {
    if (!driver_play(card_of(text))) break;
    ++played;
  }
  return played;
}

int driver_play_out(int limit) {
  int played = 0;
  while ((get_gstat() == GS_OPENING_LEAD || get_gstat() == GS_PLAY) && played < limit) {
    if (trick_due()) advance_play(true);
    const int seat = get_current_player();
    int card = NO_CARD;
    for (int c = 0; c < 52 && card == NO_CARD; ++c)
      if (may_play(seat, c)) card = c;
    if (card == NO_CARD || !driver_play(card)) break;
    ++played;
  }
  return played;
}

void driver_claim(int tricks) {
  claim_remaining_tricks(tricks);
  end_play_by_claim(true);
}
