// Reading a played card in the light of the lead and signal agreements: the
// live cards of a suit as one viewer sees them, the change of one card's
// probability with its counterpart in the other unseen hand, the readings
// of honour leads, low leads, suit-preference, count and attitude cards, and
// the chance of a run of equal cards.
#pragma once

#include <cstdint>

inline constexpr int NO_ROW = 12, NO_POSSIBLE_ROW = 15;

// The live cards of one suit (in a hand or in the current trick), highest
// first, with each seat's chance of holding them.
struct live_card_table {
  int rows;
  int prob[13][4];  // per row and seat, per cent
  char flag[13];    // 'T' played to the current trick, 'H' still in a hand
  int rank[13];
  int row_of[13];   // per rank; NO_ROW for a card with no row
  int exp[4];       // expected length in tenths, the current trick's card included
  int first_row[4]; // the first row a seat may hold (2 per cent or more)
  int side_max[2], side_max_seat[2];  // North-South, East-West
  int side_min[2], side_min_seat[2];
  int larger_side;
  int lohi;
};

// What one reading knows of the card and its situation.
struct reading_context {
  int viewer;        // the declarer for dummy
  int signaller, partner, dummy;
  int position;      // of the card in the trick
  int strain;
  int side;          // the signaller's
  bool declaring;    // the signaller's side declares
  int suit, rank, trick;
  int lead_card, winning_card;
  int code;          // the meaning of the card as a signal
  int high_suit, low_suit;  // the named suits of a suit-preference card, 255 none
  int low_limit;     // the lowest rank read as a signal
  live_card_table table;
};

void normalise(int viewer, int suit, live_card_table& table, int trick);
// The card's chance for the player is multiplied by weight / 100 (above 100
// its chance of not holding is divided instead), kept within 1 to 99; the
// other unseen hand takes the difference. Gives the new value, -1 when
// nothing changed.
int adjust_card_prob(bool high, int viewer, int player, int suit, int rank, int weight, const char* reason);

void read_honour_lead(const reading_context& c);
void read_low_lead(const reading_context& c);
void read_suit_preference(const reading_context& c);
void read_count_even(const reading_context& c);
void read_count_odd(const reading_context& c);
void read_encourage(const reading_context& c);
void read_discourage(const reading_context& c);

// The chance, in per cent, that the seat's side holds a run of run_length
// equal cards through the row.
int chance_of_run(const live_card_table& table, int seat, int row, int run_length, int* span, int* first_row,
                  int* last_row);

// Whether the seat may still hold the card of the row (2 per cent or more).
bool may_hold_row(const live_card_table& table, int seat, int row);
bool may_hold_rank(const live_card_table& table, int seat, int rank);
