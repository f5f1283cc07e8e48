// The bidding-table window's geometry and its list's rows.
#include "shell/bidtab_plan.h"

#include <algorithm>
#include <cstring>

#include "lessons/lesson_model.h"
#include "shell/general_quiz_plan.h"

// Computes the window's rectangle and row sizes from screen measures and the overview's texts,
// without touching any window. Line counts give heights and half-character widths give columns;
// the layout first takes the space beside the table, then widens for the heading and shrinks to
// its rows.
int text_line_count(const char* text) {
  return 1 + static_cast<int>(std::count(text, text + std::strlen(text), '\n'));
}

const char* bidtab_left_text(const void* row) {
  const auto* e = static_cast<const overview_elem*>(row);
  return e && e->label ? e->label : "";
}

const char* bidtab_right_text(const void* row) {
  const auto* e = static_cast<const overview_elem*>(row);
  return e && e->text && e->text->text ? e->text->text : "";
}

int bidtab_row_height(const char* right_text, int line_height) {
  // The 4 extra pixels must match those added per row in bidtab_window_layout: two lines of 16
  // give 36.
  return text_line_count(right_text) * line_height + 4;
}

bidtab_layout bidtab_window_layout(const bidtab_layout_input& in, const overview_item& item) {
  bidtab_layout g = {};
  // A missing or empty heading counts as none and leaves its height 0.
  const char* heading = item.heading && item.heading->text && *item.heading->text ? item.heading->text : nullptr;
  if (heading) {
    g.heading_height = text_line_count(heading) * in.line_height + 1;
    g.heading_units = question_half_width(heading);
  }
  g.rows_height = 6;
  int left_units = 0;
  bool rows = false;
  for (const overview_elem* e = item.first; e; e = e->next) {
    rows = true;
    g.rows_height += 4 + text_line_count(bidtab_right_text(e)) * in.line_height;
    left_units = std::max(left_units, question_half_width(bidtab_left_text(e)));
  }
  // Half widths are rounded up to whole columns: 7 units give 4.
  g.left_columns = rows ? (left_units + 1) / 2 : 0;

  g.x = in.play_left + in.frame_x;
  g.y = in.play_top + in.frame_y + in.char_height - 2;
  g.width = in.play_left + in.table_left + 6 - 2 * in.frame_x - 10 * in.screen_mode + (in.screen_mode == 0 ? 6 : 0);
  g.height = (in.play_top + in.table_bottom + in.frame_y + in.char_height + 8) - g.y;
  const int need = (g.heading_units + 3) * in.char_width / 2;
  if (need > g.width) {
    // Growth goes to the left, keeping the right edge until x reaches 0.
    g.x = std::max(0, g.x - (need - g.width));
    g.width = need;
  }
  const int wanted = g.rows_height + g.heading_height + in.button_height + 5 * in.frame_y + 2 * in.char_height;
  if (g.height > wanted) {
    // The bottom edge stays: with height 400 and 300 wanted, y moves down by 100.
    g.y += g.height - wanted;
    g.height = wanted;
  }
  return g;
}

int bidtab_left_columns(int columns, int screen_mode, int char_width) {
  int k = std::max(5, columns);
  // Ten columns become 8, seven become 6.
  if (k >= 7 && (screen_mode < 2 || char_width > 9)) k -= (k - 4) / 3;
  return k;
}

int bidtab_font_kind(int screen_width, int screen_mode, int char_width) {
  return screen_width <= 1299 && !(screen_mode >= 2 && char_width < 10) ? 8 : 9;
}
