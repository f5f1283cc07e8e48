// The printed deal page laid out as draw items in logical units: the header,
// the four hands (card pictures or text), the auction with the contract and
// the record of the tricks with the result. A thin device side draws the
// items; text is in a fixed-pitch font, measured by the measurer.
#pragma once

#include <string>
#include <vector>

#include "dialogs/print_state.h"

inline constexpr int PRINT_PICTURES = 0, PRINT_TEXT_SYMBOLS = 1, PRINT_PLAIN_TEXT = 2;  // hand forms
inline constexpr int PRINT_AUCTION = 1, PRINT_TRICKS = 2, PRINT_EXPLANATIONS = 4;       // options

inline constexpr int PI_TEXT = 0, PI_SYMBOL = 1, PI_HAND = 2;

struct print_item {
  int kind;
  int x;
  int y;
  std::string text;  // PI_TEXT
  int value;         // PI_SYMBOL the suit, PI_HAND the seat whose window paints its suits here
};

// The device's measures of the printing font.
class print_measurer {
 public:
  virtual ~print_measurer() = default;
  virtual int text_width(const char* text) = 0;
  virtual int symbol_width(int suit) = 0;
};

// The card metrics and what the hand windows report of the printed hands:
// the row width of North and South (four suits in a row) and the widest suit
// of East and West (one suit a row).
struct print_hand_extents {
  int card_w;
  int card_h;
  int row_width[4];
  int widest_suit[4];
};

// Lays out the page from the current deal and step into items; fills
// print_layout (its next_y is where the explanations start). hand_count is
// the number of hands the step laid out.
void lay_out_print_page(int form, int options, int hand_count, const print_hand_extents& extents,
                        print_measurer& measurer, std::vector<print_item>* items);
