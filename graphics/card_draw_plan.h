// What a drawn card looks like before any device context is touched: the
// colours of its face and frame by placement, mark and display preferences,
// the width of its visible part, and the places of the style 'C' index.
#pragma once

#include <cstdint>

// card_kind: where a card is drawn.
inline constexpr int CARD_KIND_SINGLE = 0;    // shown whole, as on the table
inline constexpr int CARD_KIND_NS_HAND = 1;   // a row of a North or South hand
inline constexpr int CARD_KIND_EW_HAND = 2;   // a row of an East or West hand

// The marks in the high half of a shown card; any other draws as plain.
inline constexpr int CARD_MARK_WINNING = 1;
inline constexpr int CARD_MARK_SELECTED = 2;

// The colour-table entries of the cards, each black-suit entry followed by
// its red-suit twin.
inline constexpr int CARD_WIN_BLACK = 28, FRAME_WIN_BLACK = 30, CARD_TABLE_BLACK = 32, FRAME_TABLE_BLACK = 34,
                     CARD_SEL_BLACK = 36, FRAME_SEL_BLACK = 38, CARD_NORM_BLACK = 40, CARD_NORM2_BLACK = 42;

// Colour references as the drawing takes them: palette-relative for the
// table's entries, plain for the default frames.
inline constexpr uint32_t PLAIN_BLACK = 0x000000, PLAIN_RED = 0x0000FF, PLAIN_WHITE = 0xFFFFFF;

// A shown card: the card code in the low half (signed), the mark above.
inline int shown_card_code(uint32_t shown) { return static_cast<int16_t>(shown & 0xFFFF); }
inline int shown_card_mark(uint32_t shown) { return static_cast<int>(shown >> 16); }
inline uint32_t make_shown_card(int card, int mark) {
  return (static_cast<uint32_t>(mark) << 16) | (static_cast<uint32_t>(card) & 0xFFFF);
}

struct card_colors {
  uint32_t face, frame;
};
// The face and frame colours of card code 0-51 for a kind and mark under the
// preference flags.
card_colors choose_card_colors(int card, int mark, int kind, uint32_t preference_flags);

// The width of the visible part: a strip 3 pixels wider than the row's card
// step for hand kinds without the whole-card flag, else the full width.
int card_draw_width(int kind, bool whole, int card_width, int ns_card_step, int ew_card_step);

// The style 'C' index: the x of the rank text on a whole or North-South card
// (kind 0 or 1), and the x of the suit symbol below a rank text W wide in a
// font whose "Q" is Q wide, never left of 1.
int index_rank_x(int kind, int rank_height);
int index_suit_x(int rank_x, int rank_width, int q_width);
