// The start of the play knowledge from what the auction and the lesson
// showed: the record of what the bidding showed about every hand, the
// current step's hand definitions applied to the hidden hands, and whether
// the bidding supports a defender's lead of a suit.
#pragma once

#include "lessons/lesson_items.h"

// Kinds of hand definitions (lengths in tenths of a card, points in tenths).
enum def_kind_code {
  DEF_EXP_LENGTH = 10,  // suit, expected length
  DEF_MIN_LENGTH = 11,  // suit, minimum
  DEF_MAX_LENGTH = 12,  // suit, maximum
  DEF_LENGTH_RANGE = 13,  // suit, minimum, expected, maximum
  DEF_EXP_POINTS = 20,  // points
  DEF_POINTS_RANGE = 23,  // minimum, expected, maximum
  DEF_TOTAL_POINTS = 33,  // strain (4 notrump), low, -, high
  DEF_STOPPER = 34,     // suit, stopper code
};

// The current step's definitions for the viewer (not for dummy), then the
// close of the transfer; without definitions the close alone, twice.
void adv_fill_base(int viewer);
// The same with a given first definition.
void apply_step_defs(int viewer, const def_entry* first);
// One definition about a hidden hand; remaining_lengths per suit in tenths.
void apply_def_item(const def_entry& item, int viewer, int remaining_points, const int remaining_lengths[4]);
// What the viewer's mirror base says about every hand, with the dealt
// lengths within one card.
void fill_bidding_shown(int viewer);
// Whether the bidding supports the leader's lead of the suit; with flag set
// the cards dummy still holds count in place of what it showed.
bool is_suit_lead_supported(int suit, int flag, int leader);
