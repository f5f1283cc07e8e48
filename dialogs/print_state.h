// What every print job shares: the logical page, the two print settings that
// outlive the print dialog, the printing flag, the printed page's layout
// record, the printable size of a device and the page-break rule.
#pragma once

inline constexpr int PRINT_PAGE_WIDTH = 530;   // logical units, mapped isotropically
inline constexpr int PRINT_PAGE_HEIGHT = 750;
inline constexpr int PRINT_LINE_HEIGHT = 19;
inline constexpr int PRINT_PAGE_END = 1020;
inline constexpr int PRINT_EARLY_PAGE_END = 1000;

// The printed deal page's places, in logical units; filled at the start of
// each deal page and kept after the job (the page break reads top_margin).
struct print_layout_record {
  int left_margin;
  int top_margin;
  int line_height;
  int hands_top;
  int middle_row_top;
  int south_top;
  int east_x;
  int text_column_1;
  int text_column_2;
  int text_row_2;
  int text_row_3;
  int block_top;
  int second_column_x;
  int next_y;
};
extern print_layout_record print_layout;

extern bool print_early_page_end;  // check box 110: the page ends at 1000
extern bool print_compact_texts;   // check box 113: framed, compact explanations

bool is_printing();
bool is_print_preview();
void set_printing_flag(bool on);

// The last row that stays on the sheet.
int print_page_end();
// y runs past the page end: a new sheet begins at print_layout.top_margin.
bool print_page_is_full(int y);

struct print_size {
  int width;
  int height;
};
// The printable area of a device of horz × vert units: two thirds of it on
// every Windows but 95/98/Me (windows_class 3), then scaled by a PAGEZOOM
// percentage. A zoom that is not a positive number is ignored.
print_size printable_size_of(int horz, int vert, int windows_class, const char* zoom);

// The page's layout from the card metrics (card width and height) and the
// hand windows' printed extents (North's row width, East's widest suit).
print_layout_record compute_print_layout(int card_w, int card_h, int north_row_width, int east_widest_suit);
