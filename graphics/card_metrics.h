// The card sizes of the loaded card sets: one record per set, filled when
// the card sets are loaded and read by the play layout, the fonts of card
// style 'C' and the card drawing; and the sizes of a printed page. Where
// another part of the window side knows a field by another name, the
// comment gives it.
#pragma once

#include <cstdint>

struct card_metrics {
  int32_t max_width, max_height;  // the nominal card size for the screen mode (card_width, card_height)
  int32_t width, height;          // the size of the drawn card (picture_width, picture_height)
  int32_t rise;                   // about three tenths of the card height: the depth of an arc of cards (arc_rise)
  int32_t role_icon_height;
  // The index of card style 'C': rank text and suit symbol heights on strip
  // cards and on whole cards, and the top of the rank text.
  int32_t strip_rank_height = 0, strip_suit_height = 0, rank_height = 0, suit_height = 0, rank_top = 0;
};

extern card_metrics hand_card_metrics;
extern card_metrics small_card_metrics;
extern card_metrics fixed_card_metrics;

// The logical page of a print job and the steps of the printed hands, from
// the fixed card set.
struct print_page_metrics {
  int32_t page_width, page_height;  // 530 by 750
  int32_t third_width;              // a third of the fixed card width (print_ns_step)
  int32_t sixth_width;
  int32_t half_width;               // (print_ew_step)
  int32_t half_height;
};

extern print_page_metrics print_metrics;
