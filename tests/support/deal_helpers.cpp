/*
 * Turns short card, deal and call texts into engine calls, so that a test can start from a known
 * position without the whole deal flow. The helpers keep no state of their own: cards, auction,
 * contract and search positions all live in the engine and stay there until it is reset.
 */
#include "tests/support/deal_helpers.h"

#include <cstring>
#include <sstream>
#include <stdexcept>

#include "core/auction.h"
#include "core/cards.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/tricks.h"
#include "core/types.h"
#include "playengine/engine.h"

int card_of(const std::string& text) {
  static const char* suits = "cdhs";
  static const char* ranks = "23456789TJQKA";
  if (text.size() != 2) throw std::invalid_argument("card " + text);
  const char* s = std::strchr(suits, text[0]);
  // The place in each string is the code: "sA" gives suit 3 and rank 12, "c2" gives 0 and 0.
  const char* r = std::strchr(ranks, text[1]);
  if (!s || !r) throw std::invalid_argument("card " + text);
  return make_card(static_cast<int>(r - ranks), static_cast<int>(s - suits));
}

void give_deal(const std::string& deal) {
  static const char* seats = "NESW";
  static const char* ranks = "23456789TJQKA";
  int seat = static_cast<int>(std::strchr(seats, deal.at(0)) - seats);
  std::istringstream in(deal.substr(2));
  std::string hand;
  while (in >> hand) {
    int suit = SPADES;
    for (char c : hand) {
      if (c == '.') {
        // Each dot steps down one suit from spades, so two dots in a row leave a void:
        // "AKQ..5432.T98765" has no hearts.
        --suit;
        continue;
      }
      give_card(seat, make_card(static_cast<int>(std::strchr(ranks, c) - ranks), suit), false);
    }
    seat = next_seat(seat);
  }
  for (int s = 0; s < 4; ++s) check_seat_hand(s, false);
}

bool make_calls(int dealer, const char* calls) {
  set_dealer(dealer);
  reset_auction();
  std::istringstream in(calls);
  std::string call;
  while (in >> call) {
    const int code = parse_call_text(call.c_str(), false);
    // The code carries two values, split at the low four bits: 0x13 would be passed on as 1 and 3.
    if (!make_call(code >> 4, code & 15, 0)) return false;
  }
  return true;
}

void start_striped_play() {
  give_deal("N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765");
  set_declarer(NORTH);
  set_contract_strain(NOTRUMP);
  set_contract_level(1);
  set_gstat(GS_PLAY);
  set_trick_leader(EAST);
}

bool play(const std::string& card) {
  if (get_trick_nr() < 0 || (get_trick_pos() == 3 && is_trick_complete())) advance_play(false);
  bool ok = play_card(card_of(card), false);
  if (!ok) return false;
  // A completed trick is settled but the next one is not opened until the following call of play,
  // so a test can still look at the finished trick.
  if (is_trick_complete()) settle_trick();
  else advance_play(false);
  return true;
}

void set_seat_kinds(int north, int east, int south, int west) {
  const int kinds[4] = {north, east, south, west};
  for (int seat = 0; seat < 4; ++seat) set_seat_kind(seat, kinds[seat], 'I');
}

void push_search_positions() {
  if (pool_fix2_used() == 0) alloc_pool_fix();
  init_psuit_tab();
  static const uint8_t none[14] = {};
  const uint8_t* rows[4] = {none, none, none, none};
  for (int suit = 0; suit < 4; ++suit) push_psuit(psuit_from_hands(suit, rows, nullptr, false));
}

void pop_search_positions() {
  // Empties each stack whatever its depth, so repeated pushes are undone by one call.
  for (int suit = 0; suit < 4; ++suit)
    while (psuit_stack_depth(suit) > 0) release_psuit(pop_psuit(suit));
}
