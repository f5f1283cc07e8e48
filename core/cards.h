// Card status: where each of the 52 cards is, and playing a card under the
// rules of bridge.
#pragma once

#include <cstdint>

struct card_status {
  char state;        // 'D' not dealt, 'H' in a hand, 'P' current trick, 'T' completed trick
  int16_t owner;     // seat; 255 none or unknown
  int16_t trick;     // trick number 0-12; -1 not played
  uint8_t may_hold[4];
};

struct card_status_table {
  card_status cards[52];
  uint8_t void_marks[4][4];  // by seat, then suit
};

void init_card_status();
void clear_card_states();
void reset_card_records(bool keep_owner, int seat);
bool give_card(int seat, int card, bool check);
void mark_card_possible(int seat, int card);
bool check_seat_hand(int seat, bool check);
bool all_hands_complete();
bool play_card(int card, bool show);
bool holds_lead_suit(int seat, int* suit);
bool undo_trick();
void mark_all_cards_taken();
void mark_card_taken(int card);  // a card of the completed trick: state 'T'
bool get_forced_card(int seat, int* card);
int count_suit_cards(int seat, int suit, bool possible);
char get_card_status(int card);
int suit_card_states(int trick, int seat, int suit, int** row);
int suit_card_states_shown(int trick, int seat, int suit, int** row);
int dealt_suit_length(int seat, int suit);
int card_owner(int card);
int played_suit_cards(int seat, int suit);
int longest_suit(int seat);
int lowest_card_choice(int seat);
int count_aces(int seat);
int count_suit_honours(int seat, int suit);

// Read access for the modules that reason about cards.
const card_status* get_card_record(int card);
bool may_hold_card(int seat, int card);
bool has_void_mark(int seat, int suit);

void reset_cards_for_test();
