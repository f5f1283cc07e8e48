// What the test harness reads of the built status bar.
#pragma once

#include <string>

struct status_bar_state {
  bool built;
  int widths[3];  // characters of panes 1101, 1103, 1105
  std::string texts[3];
  int text_widths[3];   // pixels of each text in the bar's font, closing blanks left out
  int indicator_text_width;
  std::string indicator;
  bool indicator_visible;
  RECT indicator_rect;  // screen coordinates
  RECT pane_rects[3];   // panes 1101, 1103 and 1105, screen coordinates
};
status_bar_state get_status_bar_state();
