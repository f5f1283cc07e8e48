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

// Draw items. PI_LINE is one line of marked-up text through the renderer
// in the font kind of value; PI_FRAME a dotted frame and PI_BOX a filled
// box of the colour code value, both from (x, y) to (x2, y2); PI_SHEET
// ends the sheet and starts the next.
inline constexpr int PI_TEXT = 0, PI_SYMBOL = 1, PI_HAND = 2, PI_LINE = 3, PI_FRAME = 4, PI_BOX = 5, PI_SHEET = 6;
inline constexpr int PRINT_TAB_HEADING = 59, PRINT_TAB_ELEM_1 = 60, PRINT_TAB_ELEM_2 = 61;  // colour codes

struct print_item {
  int kind;
  int x;
  int y;
  std::string text;  // PI_TEXT, PI_LINE
  int value;         // PI_SYMBOL the suit, PI_HAND the seat whose window paints its suits here
  int x2 = 0;
  int y2 = 0;
  // PI_LINE: the item of the row before this one when a long line wraps
  // (-1: the line's first row); the row goes on in the fonts and colour
  // that the row before left, also when the other column came between.
  int row_of = -1;
  // PI_LINE: the characters of its line after this row. Only the row is
  // drawn, but its codes read on into them as on screen (a box field whose
  // closing brace lies in a later row).
  std::string rest;
};

// The device's measures of the printing font.
class print_measurer {
 public:
  virtual ~print_measurer() = default;
  virtual int text_width(const char* text) = 0;
  virtual int symbol_width(int suit) = 0;
  // The height of one blank in the font kind.
  virtual int blank_height(int font_kind) = 0;
  // The height in tenths of a line that the renderer gives the marked-up line.
  virtual int line_tenths(const std::string& line, int font_kind) = 0;
  // The rows of a marked-up line drawn from x in the font kind, wrapped at
  // the last blank before `right` as the text windows wrap it on screen;
  // one row, the whole line, when it fits.
  virtual std::vector<std::string> line_rows(const std::string& line, int font_kind, int x, int right) = 0;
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

// One row of a wrapped line: its characters and the rest of its line.
struct print_row {
  std::string text;
  std::string rest;
};
// The rows of a marked-up line as the measurer wraps it in the column from
// x to `right`; at least the one row.
std::vector<print_row> print_line_rows(print_measurer& measurer, const std::string& line, int font_kind, int x,
                                       int right);

struct print_text_lists;
// The explanations from print_layout.next_y on, in the compact form when
// print_compact_texts is set, breaking sheets at the page end.
void lay_out_print_texts(const print_text_lists& texts, print_measurer& measurer, std::vector<print_item>* items);
