// The card sizes of the loaded card sets: one record per set, filled when
// the card sets are loaded and read by the play layout and the card drawing.
#pragma once

#include <cstdint>

struct card_metrics {
  int32_t max_width, max_height;  // the nominal card size for the screen mode
  int32_t width, height;          // the size of the drawn card
  int32_t rise;                   // three tenths of the card height: the depth of an arc of cards
  int32_t role_icon_height;
};

extern card_metrics hand_card_metrics;
extern card_metrics small_card_metrics;
extern card_metrics fixed_card_metrics;
