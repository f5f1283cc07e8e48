// Geometry of the marked-up text windows and their choice buttons, computed
// from the screen metrics alone: line pitch, text heights in tenths of a
// line, window sizes and places, panel margins, scroll ranges, and the
// reading of a choice code's mode and label.
#pragma once

#include <string>

#include "shell/screen_metrics.h"

// The uses of a text window.
enum text_window_kind {
  TW_HELP = 0,
  TW_DIALOG_HELP = 1,
  TW_RECORD = 2,
  TW_MONITOR = 6,
  TW_PANEL = 7,
};

inline constexpr int MAX_CHOICE_BUTTONS = 12;
inline constexpr int MAX_PARKED_BUTTONS = 120;
inline constexpr int CHOICE_LABEL_MAX = 127;  // characters of a choice label
inline constexpr int FIRST_CHOICE_ID = 1201;
inline constexpr int PRINT_BUTTON_ID = 1200;
// The space the renderer leaves for a choice code that has no button.
inline constexpr int MISSING_BUTTON_WIDTH = 40;

// A text height of 7 pixels or less becomes 13, a character width of 5 or
// less becomes 9; the text windows store the correction back.
void correct_text_metrics(screen_metrics* sm);

// Pixels of one text line of a text window.
int text_line_pitch(const screen_metrics& sm);

// The height of a marked-up text in tenths of a line: 10 for no text, 10 more
// a line feed, and a line's "\v" code makes that line its number of tenths
// (63 when no number can be read), all read as the renderer reads them.
int measure_text_height(const char* text);

struct text_window_size {
  int tenths;  // height in tenths of a line
  int width, height;
};
// The size that a text window of the kind takes for the text.
text_window_size text_window_size_for(const screen_metrics& sm, int kind, const char* text);

struct window_place {
  int x, y;
};
// Beside the main window: its right edge less 2 less the width, its top
// plus 12; never at 3 or less.
window_place text_window_place(const screen_metrics& sm, int width);

// Whole lines of margin above the text of a window with the client height.
int text_top_margin(int kind, bool centred, int text_tenths, int client_height, int line_pitch);

// The vertical scroll range after a new text (the earlier range is kept when
// the text fits: answers -1 then) and after a resize.
int scroll_range_after_text(int text_tenths, int client_height, int line_pitch);
int scroll_range_after_size(int text_tenths, int client_height, int line_pitch);

// Print button: 10 character widths by the text height + screen class + 3.
struct button_size {
  int width, height;
};
button_size print_button_size(const screen_metrics& sm);

// A choice code read from its 'q': the mode (0 plain, 1 marked wrong, 2
// marked right) and the label, at most 127 characters, "Button???" when
// none is found.
struct choice_code {
  int mode;
  std::string label;
};
choice_code read_choice_code(const char* from_q);

// The width in characters of a choice label of the length, and the button's
// size in pixels.
int choice_width_chars(int label_length);
button_size choice_button_size(const screen_metrics& sm, int label_length);

// The number of choice codes a text's buttons are made for (at most 12).
int count_choice_codes(const char* text);
