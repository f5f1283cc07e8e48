// The program hints' file and the choice of the hint to show: the first
// hint whose number is above the stored one, else the first of the file.
// Hint files come with the installation but are plain text anyone may edit:
// read as outside input.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

inline constexpr int PROG_HINT_TEXT_SIZE = 2048;  // a hint's text stays below this
inline constexpr int PROG_HINT_PATH_SIZE = 160;
inline constexpr const char* PROG_HINT_NO_TEXTS = "No Texts?";

struct prog_hint {
  bool any_header = false;  // the file has a numbered header
  int number = -1;          // the hint's number; -1 without any header
  std::string text;         // its lines, each with its line feed
};

// The number of a header line (after its '.'): the first run of digits, at
// most 30 read, saturating at 2,147,483,647; false when the line has none.
bool prog_hint_header_number(std::string_view line, int* number);

// Takes a hint file's lines one at a time (whole lines, without their line
// ends) and keeps the hint to show after the stored number.
class prog_hint_chooser {
 public:
  explicit prog_hint_chooser(int stored) : stored_(stored) {}
  // False once the hint is complete: the rest of the file is not needed.
  bool add_line(std::string_view line);
  prog_hint result() const;

 private:
  int stored_;
  bool collecting_ = false, found_ = false, first_seen_ = false, in_first_ = false;
  int chosen_ = 0;
  std::string text_;
};

// Reads the open file line by line (a carriage return before a line feed
// is dropped) and chooses.
prog_hint choose_prog_hint(FILE* file, int stored);

// The check box 892 ticked saves the current number and switches the hints
// off (-1); cleared, it brings the saved number back (0 when that is -1).
// The new stored number.
int prog_hints_after_check(bool ticked, int current, int* saved);

// The hint window's places from the character width cw and height lh, the
// screen mode, the box indent m and line unit g, the button height and the
// system's sizing frame.
struct prog_hint_metrics {
  int cw = 0, lh = 0, screen_mode = 0;
  int indent = 0, line_unit = 0, button_height = 0;
  int cx_frame = 0, cy_frame = 0;
};
struct hint_rect {
  int x, y, w, h;
};
// The window's size at creation and the check box's first place.
hint_rect prog_hint_window_size(const prog_hint_metrics& m);
hint_rect prog_hint_initial_check_box(const prog_hint_metrics& m);
// After a resize to cx x cy with a control line ch high: the text area and
// the check box.
hint_rect prog_hint_text_place(const prog_hint_metrics& m, int cx, int cy, int ch);
hint_rect prog_hint_check_box_place(const prog_hint_metrics& m, int cx, int cy, int ch);
// Where the hint's frame, w x h, opens in the main client, client_w x
// client_h: centred on the table centre (table, in the client's
// coordinates), the one place of the card table that no hand, name box or
// information box takes, and kept inside the client.
hint_rect prog_hint_frame_place(const int table[4], int w, int h, int client_w, int client_h);
