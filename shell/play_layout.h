// The play layout's derived fields: the table, the information and name
// boxes, the spacing of the hands and of the control-line buttons, computed
// from the screen metrics, the hand card set and the play window's own
// fields of the layout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/card_metrics.h"
#include "shell/screen_metrics.h"

// What the computation reads besides the records.
struct play_layout_env {
  char cards_pref;  // the card style letter
  int32_t cx_frame;  // the system's sizing-frame width
  int32_t cy_caption, cy_menu;
};

inline constexpr int PLAY_LAYOUT_TRACE_LINES = 7;
struct play_layout_trace {
  char lines[PLAY_LAYOUT_TRACE_LINES][192];
};

// Writes the derived fields of *layout (and its box_line_unit,
// name_line_step and button_width, starting from `start` each time); the
// play window's own fields (arc_hands, large_screen, name_extra_x/y,
// window_rect, client_rect) must be set before. `trace` gets the Debug
// lines when given. Pure: the same inputs always give the same layout.
void compute_play_layout_from(const screen_metrics& sm, const card_metrics& cards, const layout_start& start,
                              const play_layout_env& env, layout_metrics* layout, play_layout_trace* trace);
