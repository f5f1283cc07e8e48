// Geometry of the text windows and their choice buttons.
#include "shell/text_layout.h"

#include <algorithm>
#include <cstring>

#include "shell/markup.h"

// Turns screen metrics and marked-up text into pixel sizes, margins and scroll ranges for the text
// windows. Heights travel as tenths of a line and become pixels only when multiplied by the line
// pitch and divided by 10. The metrics must be corrected before a pitch or a size is taken from
// them, which the two size functions that need it do on a copy of their own. Nothing here keeps
// state between calls.
void correct_text_metrics(screen_metrics* sm) {
  if (sm->char_height <= 7) sm->char_height = 13;
  if (sm->char_width <= 5) sm->char_width = 9;
}

int text_line_pitch(const screen_metrics& sm) {
  const int h = sm.char_height;
  if (sm.screen_mode == 0) return h - 1;
  if (sm.screen_mode == 1) return h;
  if (sm.char_width > 9) return h + 1;
  const int extra = 3 + sm.width_class;
  return h + (sm.screen_cy < 700 ? extra - 1 : extra);
}

int measure_text_height(const char* text) { return markup_text_tenths(text); }

// Two spare lines are added and the sum is held to 4 to 24 lines: a text of 10 tenths gives 30,
// raised to 40, which at a pitch of 16 is 64 pixels.
text_window_size text_window_size_for(const screen_metrics& metrics, int kind, const char* text) {
  screen_metrics sm = metrics;
  correct_text_metrics(&sm);
  const int pitch = text_line_pitch(sm);
  int chars = 57;
  int tenths = std::clamp(measure_text_height(text) + 20, 40, 240);
  if (kind == TW_RECORD) chars = 31, tenths = 140;
  if (kind == TW_MONITOR) tenths = 120;
  int width = chars * sm.char_width;
  if (sm.width_class == 1) width = width * 21 / 20;
  if (sm.width_class == 2) width = width * 22 / 20;
  int height = tenths * pitch / 10;
  if (kind == TW_HELP || kind == TW_DIALOG_HELP) height += pitch / 2;
  return {tenths, width, height};
}

window_place text_window_place(const screen_metrics& sm, int width) {
  int x = sm.main_rect[2] - 2 - width;
  int y = sm.main_rect[1] + 12;
  if (x <= 3) x = 4;
  if (y <= 3) y = 4;
  return {x, y};
}

// Fewer than three spare lines, or exactly three, leave no margin. A centred text gets half the
// spare room in whole lines: 200 tenths visible and 100 of text give 5.
int text_top_margin(int kind, bool centred, int text_tenths, int client_height, int line_pitch) {
  if (kind != TW_PANEL) return 1;
  const int visible = line_pitch > 0 ? client_height * 10 / line_pitch : 0;
  if (visible - 30 <= text_tenths) return 0;
  if (visible < 180) return 1;
  if (centred) return (visible - text_tenths) / 20;
  if (text_tenths < 81) return 4;
  if (text_tenths <= 100) return 3;
  if (text_tenths <= 120) return 2;
  return 1;
}

// The overflow is rounded to whole lines, so 4 tenths too many give 0 and 5 give 1.
int scroll_range_after_text(int text_tenths, int client_height, int line_pitch) {
  const int visible = line_pitch > 0 ? client_height * 10 / line_pitch : 0;
  if (text_tenths <= visible) return -1;
  return (text_tenths - visible + 5) / 10;
}

int scroll_range_after_size(int text_tenths, int client_height, int line_pitch) {
  const int visible = line_pitch > 0 ? client_height * 10 / line_pitch : 0;
  return std::max(0, (text_tenths + 5 - visible) / 10);
}

button_size print_button_size(const screen_metrics& metrics) {
  screen_metrics sm = metrics;
  correct_text_metrics(&sm);
  return {10 * sm.char_width, sm.char_height + sm.screen_mode + 3};
}

choice_code read_choice_code(const char* q) {
  choice_code code{0, {}};
  const char* p = (q && *q == 'q') ? q + 1 : q;
  if (!p) return {0, "Button???"};
  // A line feed ends the search for a label, so a brace on a later line is not taken.
  while (*p && *p != '{' && *p != '\n') {
    if (*p == ':') {
      if (p[1] == 'c' && p[2] == 'o') code.mode = 2;
      if (p[1] == 'c' && p[2] == 'f') code.mode = 1;
      // ':' and the two characters after it are one unit, up to the end.
      for (int i = 0; i < 3 && *p; ++i) ++p;
      continue;
    }
    ++p;
  }
  if (*p == '{') {
    ++p;
    while (*p && *p != '}' && *p != '\n' &&
           code.label.size() < static_cast<size_t>(CHOICE_LABEL_MAX))
      code.label += *p++;
  }
  if (code.label.empty()) code.label = "Button???";
  return code;
}

// Long labels are narrowed twice: 30 characters lose 20/4 = 5, and the remaining 25 lose 10/4 = 2,
// giving 23.
int choice_width_chars(int n) {
  if (n <= 6) return 7;
  if (n <= 10) return n;
  int w = n - (n - 10) / 4;
  if (w >= 16) w -= (w - 15) / 4;
  return w;
}

button_size choice_button_size(const screen_metrics& sm, int label_length) {
  static constexpr int PER_CHAR[3] = {8, 10, 12}, HEIGHT[3] = {18, 22, 26};
  // The clamp keeps the index inside both three-entry tables.
  const int wc = std::clamp(static_cast<int>(sm.width_class), 0, 2);
  return {choice_width_chars(label_length) * PER_CHAR[wc], sm.screen_mode + 3 + HEIGHT[wc]};
}

int count_choice_codes(const char* text) {
  return static_cast<int>(find_choice_codes(text, MAX_CHOICE_BUTTONS).size());
}
