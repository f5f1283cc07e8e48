// The bidding-table window of a lesson's overview: its place over the left
// part of the play window, the list's row heights and the width of its left
// column. Pure computations; the window builds on them.
#pragma once

#include <cstdint>

struct overview_item;

struct bidtab_layout_input {
  int screen_mode;
  int char_width, char_height;
  int button_height;
  int32_t play_left, play_top;       // the play window on the screen
  int32_t table_left, table_bottom;  // in its client area
  int frame_x, frame_y;              // SM_CXFRAME, SM_CYFRAME
  int line_height;                   // of the text windows
};

struct bidtab_layout {
  int x, y, width, height;
  int heading_height;  // 0 without a heading
  int heading_units;
  int rows_height;
  int left_columns;  // before the list's own adjustment
};

// Lines of a text: 1 and one per line feed.
int text_line_count(const char* text);
// A row's left and right texts (never null).
const char* bidtab_left_text(const void* row);
const char* bidtab_right_text(const void* row);
bidtab_layout bidtab_window_layout(const bidtab_layout_input& in, const overview_item& item);
// The list's left column in average character widths: at least 5, narrower
// on small screens or with wide characters.
int bidtab_left_columns(int columns, int screen_mode, int char_width);
int bidtab_row_height(const char* right_text, int line_height);
// Font kind 9, or 8 on screens up to 1,299 pixels wide unless the screen
// mode is 2 or more with characters narrower than 10.
int bidtab_font_kind(int screen_width, int screen_mode, int char_width);
