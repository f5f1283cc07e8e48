// The markup language of the program's texts and its layout pass: one line
// of marked-up text read into runs, suit symbols, boxes, the information
// icon and choice-button places, handed to a painter that draws and
// measures them. Portable: the window side's painter draws with GDI, the
// tests record. Lesson and help texts are outside input: every look-ahead
// stops at the line's end.
#pragma once

#include <string>
#include <vector>

inline constexpr int MARKUP_RUN_MAX = 255;    // characters drawn by one call
inline constexpr int MARKUP_FIELD_MAX = 30;   // characters of a box field read
inline constexpr int MARKUP_BUFFER_SIZE = 260;
inline constexpr int MARKUP_NO_KIND = 255;    // no font kind or colour selected

// What the drawing reads of the screen: the average character width u (below
// 1 counts as 1), the font size class 0-2 (the column unit is u + class), the
// text line height L, and whether a print job runs.
struct markup_metrics {
  int u = 8;
  int size_class = 0;
  int line_height = 19;
  bool printing = false;
};

// Draws what the layout pass finds. Widths come back in the device's units.
class markup_painter {
 public:
  virtual ~markup_painter() = default;
  // The characters at (x, y) in the current font and colour; their width.
  virtual int draw_run(int x, int y, const char* chars, int length) = 0;
  virtual void select_font(int kind, int current_kind) = 0;
  virtual void set_colour(int code, int current_code) = 0;
  // A suit symbol (0-3; other strain values as the symbol drawing has them)
  // with its own font and colour; its width.
  virtual int draw_symbol(int value, int x, int y, int current_kind, int current_code) = 0;
  // A box from (left, top); outlined when outline is not 0; the fill by its
  // selector character ('h', '1', '2', 'b', any other white).
  virtual void draw_box(int left, int top, int width, int height, int outline, char fill) = 0;
  // The information icon at (x, y).
  virtual void draw_icon(int x, int y) = 0;
  // Moves choice button `index` to (x, y); its width.
  virtual int place_choice(int index, int x, int y) = 0;
};

// The renderer's state, kept across the lines of one drawing.
struct markup_state {
  int default_font = MARKUP_NO_KIND;
  int current_font = MARKUP_NO_KIND;
  int current_colour = MARKUP_NO_KIND;
  bool choice_window = false;  // whether "\q" places buttons
  int choice_counter = 0;
};

// Lays out and draws the line at `text` from (x, y); answers the characters
// it took, its terminator included when that is a line feed or carriage
// return (0 exactly at the end of the text), and the line's height in
// tenths of a line. With a row length from markup_row it draws only the
// row's characters and answers that length.
int markup_line(markup_painter& painter, markup_state& state, const markup_metrics& m, int x, int y,
                const char* text, bool markup, int* line_tenths, int row_length = -1);

// The characters of the first row of the line at `text` in a column that
// ends at `right`: the whole line with its terminator (as markup_line takes
// it) when it fits; else the row ends after the last blank before the
// right edge, and the blanks after it go with it. A first word wider than
// the column is cut and the row ends at the blank after it; a line with no
// such blank is not wrapped. The measurer measures and draws nothing; the
// state is the drawing's and stays as it is.
int markup_row(markup_painter& measurer, markup_state state, const markup_metrics& m, int x, const char* text,
               bool markup, int right);

// A box field read: W x 1000 + H, the offset in tenths of a line, the
// outline flag and the fill selector (0 when none).
struct markup_box {
  int size = 0;
  int offset = 0;
  int outline = 0;
  char fill = 0;
};
markup_box read_box_field(const char* field, int length);

// The height of a text in tenths of a line as the renderer draws it: 10 for
// no text, 10 more a line feed, and the "\v" codes of each line.
int markup_text_tenths(const char* text);

// Where the choice codes of a text are (the offsets of their 'q'), read as
// the renderer reads them with a choice window set; at most `max`.
std::vector<int> find_choice_codes(const char* text, int max);

// The copy of the program's path that the renderer keeps (at most 259
// characters).
void set_rich_text_buffer(const char* text);
const char* get_rich_text_buffer();

// Colour-table entries of the box fills.
inline constexpr int COLOR_TAB_HEADING = 59, COLOR_TAB_ELEM_1 = 60, COLOR_TAB_ELEM_2 = 61;
// The information icon: role icon 12.
inline constexpr int ROLE_ICON_INFO = 12;
