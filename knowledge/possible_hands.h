// The possible-hands table: a cache of trick-search results by position (the
// current position of each suit, the seat and the trick state), with the
// search window each result holds for and the work it cost. A fixed-size
// hash table sized by the memory model; when it is full the entries not
// found lately make room.
#pragma once

#include <cstdint>

// A result that holds for any search window.
inline constexpr int PHAND_ANY_BOUND = 255;

// Prepares the table for a search run: sized on first use and after a change
// of the memory model, emptied after print_phand_statist.
void init_phand_tab();
// Prints (PlayGener) and clears the statistics and ends the run; with reinit
// the table is prepared again at once.
void print_phand_statist(int reinit);
// 1 with the result and work of an entry stored for the current suit
// positions, the key, the bound kind and a window that contains the query's;
// else 0.
int find_phand(int key_number, int key_byte1, int key_byte2, uint32_t* result, int bound_kind,
               int window_low, int window_high, uint32_t* work);
// Stores the result for the current suit positions.
void insert_hand(int key_number, int key_byte1, int key_byte2, uint32_t result, int bound_kind,
                 int window_low, int window_high, uint32_t work);

// The hash key of a position with the current suit positions.
uint32_t phand_key(int key_number, int key_byte1, int key_byte2);

// For tests: the table's size and fill.
struct phand_state {
  bool initialised;
  int hands, key_refs;
  uint32_t filled, use_counter;
  uint32_t store, find, search, found;
};
phand_state get_phand_state();
void reset_phand_for_test();
