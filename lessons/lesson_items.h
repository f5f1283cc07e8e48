// Records of the lesson engine that the deal model reads.
#pragma once

#include <cstdint>

// An item of the list of conditional card exchanges ("cards condit").
struct cond_card_exchange {
  uint8_t card1, seat1, card2, seat2;
  int kind;               // 1 a play_cond, 2 a card_pattern list
  const void* condition;  // the play_cond or card_pattern
  cond_card_exchange* next;
};

const cond_card_exchange* get_cond_card_exchanges();

// The number of hands that the current step's cards item lays out (0 none,
// 1 a single hand).
int get_cards_item_hand_count();

// True while the current step shows only the trump suit (set command
// DISPLAY-TRUMP-ONLY): result sentences then leave the contract out.
bool is_display_trump_only();

// An entry of a step's hand definitions (DEF): what the computer seats are
// told about a hand. The values are the kind's (suit or strain first, then
// one or three numbers), read as signed 16-bit numbers.
struct def_entry {
  uint16_t kind;
  uint16_t seat;
  uint16_t* values;
  def_entry* next;
};

// The first hand definition of the current step, or none.
const def_entry* get_step_def();
