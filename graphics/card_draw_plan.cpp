// The colour choice, visible width and index places of a drawn card.
#include "graphics/card_draw_plan.h"

#include <algorithm>

#include "core/config.h"
#include "core/types.h"
#include "graphics/color_table.h"

// Turns a card, its mark, its kind and the display flags into what the drawing needs: colour
// references, a visible width and index offsets. Nothing is kept between calls. For the index,
// index_rank_x comes first, because index_suit_x builds on its result.
card_colors choose_card_colors(int card, int mark, int kind, uint32_t preference_flags) {
  const bool red = card_suit(card) == DIAMONDS || card_suit(card) == HEARTS;
  const int twin = red ? 1 : 0;
  int face = 0, frame = -1;  // -1: the default frame
  // Winning is tested first, so it outranks the table colours, which in turn outrank a selected
  // mark.
  if (mark == CARD_MARK_WINNING) {
    face = CARD_WIN_BLACK, frame = FRAME_WIN_BLACK;
  } else if (kind == CARD_KIND_SINGLE) {
    face = CARD_TABLE_BLACK, frame = FRAME_TABLE_BLACK;
  } else if (mark == CARD_MARK_SELECTED) {
    face = CARD_SEL_BLACK, frame = FRAME_SEL_BLACK;
  } else {
    face = (preference_flags & PREF_ENHANCE_CONTRAST) ? CARD_NORM2_BLACK : CARD_NORM_BLACK;
  }
  card_colors c;
  // A winning heart takes face 28 + 1 and, with the frame preference on, frame 30 + 1; otherwise
  // its frame is plain red.
  c.face = color_ref(face + twin);
  c.frame = (frame >= 0 && (preference_flags & PREF_ENHANCE_FRAME)) ? color_ref(frame + twin)
                                                                   : (red ? PLAIN_RED : PLAIN_BLACK);
  return c;
}

int card_draw_width(int kind, bool whole, int card_width, int ns_card_step, int ew_card_step) {
  if (whole) return card_width;
  if (kind == CARD_KIND_NS_HAND) return ns_card_step + 3;
  if (kind == CARD_KIND_EW_HAND) return ew_card_step + 3;
  return card_width;
}

int index_rank_x(int kind, int rank_height) { return kind == CARD_KIND_SINGLE ? rank_height / 2 : rank_height / 3; }

// With rank_x 5 and widths 20 and 14 the symbol starts at 5 + (20 - 4 - 14) / 2 = 6.
int index_suit_x(int rank_x, int rank_width, int q_width) {
  return std::max(1, rank_x + (rank_width - 4 - q_width) / 2);
}
