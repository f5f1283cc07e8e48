// The explanation window's rules apart from its window: what counts as a
// text, the pending explanation and the combined text, the window's
// geometry by the explanation position, when its buttons go with the play,
// and what each button request does to the buttons.
#pragma once

#include <cstddef>

inline constexpr int CM_REMARK_CONTINUE = 880, CM_REMARK_REPEAT = 881, CM_REMARK_BACK = 882,
                     CM_REMARK_HELP = 885;
inline constexpr int EXPL_PENDING_SIZE = 4000;   // bytes of the pending explanation
inline constexpr int EXPL_COMBINED_SIZE = 8000;  // bytes of a combined text
inline constexpr int REMARK_OPEN_TARGET_SIZE = 260;

// Null, empty, one blank and two blanks are no text; three blanks are.
bool remark_text_present(const char* text);

// Appends a piece to the pending explanation of *length characters (buffer
// EXPL_PENDING_SIZE bytes) when length + n + 1 <= 3,999; a piece that does
// not fit is dropped whole. True when stored.
bool append_expl_piece(char* buffer, int* length, const char* piece);

// The text to show with a pending explanation: the pending text, four line
// feeds and the text, written to `combined` (EXPL_COMBINED_SIZE bytes) when
// pending + text + 20 <= 7,999; otherwise the text alone.
const char* combine_remark_text(char* combined, const char* pending, int pending_length, const char* text);

// What the layout reads: the screen mode s, the explanation position, the
// character height lh, the control-line height c, the play window's screen
// rectangle and the table's client rectangle (left, top, right, bottom),
// the explanation column's width, the system's frame, caption and menu
// sizes and the Windows family.
struct remark_layout_env {
  int screen_mode = 0;
  int expl_position = 1;
  int char_height = 0;
  int control_line_height = 0;
  int play_rect[4] = {};
  int table_rect[4] = {};
  int column_width = 0;
  int cx_frame = 0, cy_frame = 0, cy_caption = 0, cy_menu = 0;
  int family = 5;
};

struct remark_geometry {
  int x, y, w, h;
};

// Whether the layout computes a new geometry: at creation, when forced, and
// in position mode 1 when the side or the text's presence changed.
bool remark_layout_changes(const remark_layout_env& env, bool initial, bool force, int position,
                           int laid_out_position, bool small, bool has_text);

// The window's rectangle in screen coordinates. In position mode 1 West
// (seat 3) puts it left of the table, any other seat right of it; large
// gives the tall form.
remark_geometry remark_geometry_for(const remark_layout_env& env, int position, bool large, bool has_text);

// Whether the explanation still belongs to the play on the table (its
// buttons stay).
bool remark_buttons_stay(int move_index, int gstat, int trick_nr, int trick_pos);

// The buttons' states.
enum remark_repeat_label { REPEAT_LABEL_REPEAT, REPEAT_LABEL_OPEN, REPEAT_LABEL_STOP };
struct remark_buttons {
  bool continue_shown = true;
  bool repeat_shown = false;
  bool back_shown = true;
  bool help_shown = true;
  remark_repeat_label repeat_label = REPEAT_LABEL_REPEAT;
  bool open_target = false;
};

// What a button request does beyond the buttons' states.
struct remark_control_effect {
  bool changed = false;        // anything happened
  bool relayout = false;       // the layout runs and the window is restored
  int play_line = 0;           // the play window's buttons: -1 hidden, 1 shown again, 0 as they are
};

// `control_remark` (id, show, stop) on the buttons. Turning 881 into Repeat
// or Stop also drops an offered document, so that neither opens it.
remark_control_effect plan_control_remark(remark_buttons* b, int id, bool show, bool stop);
