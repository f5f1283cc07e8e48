// The explanation window's texts, geometry and button rules.
#include "shell/remark_rules.h"

#include <cstring>

// Holds the decisions behind the explanation window as plain functions: which text counts, how
// pending pieces are joined, where the window goes and which buttons show. They work on values and
// buffers handed in by the caller and make no window calls. The layout test tells whether a new
// geometry is due, and the button plan changes the caller's button state and returns what has to
// follow from it.
bool remark_text_present(const char* text) {
  return text && text[0] != '\0' && std::strcmp(text, " ") != 0 && std::strcmp(text, "  ") != 0;
}

bool append_expl_piece(char* buffer, int* length, const char* piece) {
  const size_t n = std::strlen(piece);
  const size_t have = static_cast<size_t>(*length);
  // A piece goes in whole or not at all; on false, buffer and length are unchanged.
  if (have + n + 1 > static_cast<size_t>(EXPL_PENDING_SIZE - 1)) return false;
  std::memcpy(buffer + have, piece, n);
  *length = static_cast<int>(have + n);
  buffer[*length] = '\0';
  return true;
}

const char* combine_remark_text(char* combined, const char* pending, int pending_length, const char* text) {
  const char* shown = text ? text : "";
  const size_t n = std::strlen(shown);
  const size_t p = static_cast<size_t>(pending_length);
  // When both do not fit, the pending text is left out and the caller's own pointer comes back, so
  // the result is not always the combined buffer.
  if (p + n + 20 > static_cast<size_t>(EXPL_COMBINED_SIZE - 1)) return shown;
  std::memcpy(combined, pending, p);
  std::memcpy(combined + p, "\n\n\n\n", 4);
  std::memcpy(combined + p + 4, shown, n + 1);
  return combined;
}

bool remark_layout_changes(const remark_layout_env& env, bool initial, bool force, int position,
                           int laid_out_position, bool small, bool has_text) {
  if (initial || force) return true;
  if (env.expl_position != 1) return false;
  // At the table, a small window that gets text must grow and a full one that loses it must
  // shrink.
  return position != laid_out_position || (small && has_text) || (!small && !has_text);
}

remark_geometry remark_geometry_for(const remark_layout_env& env, int position, bool large, bool has_text) {
  const int s = env.screen_mode, lh = env.char_height, c = env.control_line_height;
  const int pl = env.play_rect[0], pt = env.play_rect[1], pr = env.play_rect[2], pb = env.play_rect[3];
  const int tl = env.table_rect[0], tt = env.table_rect[1], tr = env.table_rect[2], tb = env.table_rect[3];
  remark_geometry g{};
  if (env.expl_position != 1) {
    g.w = env.column_width;
    g.y = env.cy_caption + env.cy_menu + env.cx_frame + 2;
    // The height is worked back from a fixed bottom edge, pb + c - 2, whatever the top comes to.
    g.h = pb + c - 2 - g.y;
    g.x = env.expl_position == 2 ? 1 : pr + env.cx_frame;
    return g;
  }
  g.x = pl + tr + env.cx_frame + 11 * s - 10 - (s == 0 ? 10 : 0);
  // The width is taken from the right-hand place before any move west, so both sides get the same
  // width.
  g.w = pr + 6 - 10 * s + (s == 0 ? 6 : 0) - g.x;
  if (large) {
    g.y = pt + env.cy_frame + lh + 4;
    g.h = tb + 2;
  } else if (has_text) {
    g.y = pt + tt + env.cy_frame + lh - 2;
    g.h = tb - tt + 10;
  } else {
    g.h = lh + c + 2 * env.cy_frame + (env.family == 5 ? lh / 2 : 0);
    g.y = pt + (tt + tb) / 2 - g.h / 2;
  }
  // West: the play window's left edge is taken off here, as the table's
  // left edge is a client coordinate.
  if (position == 3) g.x = tl - pl - g.w;
  // Only moves the window, leaving its size: an x of -31 becomes 10.
  if (g.x <= 9) g.x = 10;
  if (g.y <= 4) g.y = 5;
  return g;
}

bool remark_buttons_stay(int move_index, int gstat, int trick_nr, int trick_pos) {
  // Trick 2, position 3 makes 11 cards, so the buttons stay for a move index of 11 or more.
  return move_index >= 0 && gstat > 4 && trick_nr * 4 + trick_pos <= move_index;
}

remark_control_effect plan_control_remark(remark_buttons* b, int id, bool show, bool stop) {
  remark_control_effect e;
  auto set_shown = [&](int which, bool on) {
    if (which == 0 || which == CM_REMARK_CONTINUE) b->continue_shown = on;
    if (which == 0 || which == CM_REMARK_REPEAT) b->repeat_shown = on;
    if (which == 0 || which == CM_REMARK_BACK) b->back_shown = on;
    if (which == 0 || which == CM_REMARK_HELP) b->help_shown = on;
  };
  if (show) {
    if (id == CM_REMARK_REPEAT) {
      b->repeat_label = REPEAT_LABEL_REPEAT;
      b->open_target = false;
    }
    set_shown(id, true);
    e.changed = e.relayout = true;
    if (id == CM_REMARK_CONTINUE) e.play_line = -1;
    return e;
  }
  // Hiding with id 0 does not hide everything: Repeat stays as the Stop button and Help keeps its
  // state.
  if (id == 0) {
    // Stop mode while a sound plays.
    b->continue_shown = stop;
    b->back_shown = false;
    b->repeat_shown = true;
    b->repeat_label = REPEAT_LABEL_STOP;
    b->open_target = false;
    e.changed = e.relayout = true;
    e.play_line = -1;
    return e;
  }
  if (id == CM_REMARK_REPEAT && b->open_target) return e;  // the Open button stays
  set_shown(id, false);
  e.changed = true;
  if (id == CM_REMARK_CONTINUE) e.play_line = 1;
  return e;
}
