// Small helpers to lay out known deals and play cards in tests.
#pragma once

#include <string>

// "sA", "h9", "cT": suit letter (c d h s) and rank letter (2-9 T J Q K A).
int card_of(const std::string& text);

// Gives the four hands of a deal in the form "N:AKQ.JT9.876.5432 ..."
// (seats from the first letter on, clockwise; suits spades, hearts,
// diamonds, clubs) and checks each hand.
void give_deal(const std::string& deal);

// The play of one notrump by North under way, East on lead, with the
// four suits striped across the hands: North AKQJ.T98.765.432, East
// T98.765.432.AKQJ, South 765.432.AKQJ.T98, West 432.AKQJ.T98.765.
void start_striped_play();

// The auction reset and the calls ("1C P 1H P P P") made in turn from the
// dealer as plain calls: nothing else of the deal flow runs. False at the
// first call not taken.
bool make_calls(int dealer, const char* calls);

// Sets the kinds of North, East, South and West (changed by the user, 'I').
void set_seat_kinds(int north, int east, int south, int west);

// Plays one card for the seat on turn and moves the play on, as the deal
// flow does: opens the first trick when none is open, settles a completed
// trick. Returns what play_card returned.
bool play(const std::string& card);

// A search run's suit positions: the suit-position table set up (with the
// fixed pool it needs) and one position of each suit on its level stack,
// as the deal analysis holds them; and their removal, as it ends.
void push_search_positions();
void pop_search_positions();
