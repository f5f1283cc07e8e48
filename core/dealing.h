// Dealing: the cards that a lesson or a prepared deal fixes, random cards
// for every hand that holds none, the card notation of the deal lines of
// lesson files, and starting and showing a new deal.
#pragma once

#include <cstdint>

// One entry of the table of a random deal.
struct deal_card_entry {
  int16_t card;
  int16_t taken;
};

// Receives each card read from a deal line: the mark 0-3 (suit lines) or
// the seat (hand lines), and the card code; a letter that is no rank comes
// as the suit's code plus 4 x 15 (rank 15), for the receiver to refuse.
using deal_card_report = void (*)(int mark_or_seat, int card);

// Gives every card that has an owner back to it and checks the hands; in
// the Tournament form the unknown cards follow at once.
void place_known_cards();
// Deals 13 random cards to each seat that holds none (Tournament form: marks
// the undealt cards as possibly held by each Extern seat).
void deal_unknown_cards();

// The rest of the current line of the tokenizer as a suit line: form 0-3
// words of mark 0, 4-7 one string of marks 3 and 1, 8 and above words of
// mark 2; the suit is the form mod 4 in the order spades, hearts, diamonds,
// clubs.
void scan_suit_cards(int form, deal_card_report report);
// The rest of the current line of the tokenizer as a hand line of seat
// letters, "suit:" marks and rank letters. Without the continue flag the
// line starts with no seat and no suit.
void scan_hand_cards(bool continue_line, deal_card_report report);

// A deal reset that keeps the owners of the cards, then the known cards.
void start_new_deal();
// The hands of the new deal shown, game state 2, the deal logged.
void show_new_deal();

void reset_dealing_for_test();
