// The choice quiz of a lesson: the window form's geometry (its place beside
// or over the table, the answer buttons, the help and hint buttons) and the
// text form written into the explanation window. Pure computations; the
// window builds on them.
#pragma once

#include <cstdint>
#include <string>

struct gquiz_item;
struct gquiz_choice;

inline constexpr int GQUIZ_MAX_ANSWERS = 10;
inline constexpr size_t GQUIZ_TEXT_SIZE = 2000;  // the text form, its terminator included

// What the quiz window's geometry reads of the screen and the play layout.
struct gquiz_layout_input {
  int char_width, char_height;  // font_metrics
  int screen_mode;
  int expl_position;
  int game_state;
  int declarer;
  int32_t window_rect[4];  // the play window on the screen
  int32_t table_rect[4];   // in the play window's client area
  int frame_x, frame_y;    // SM_CXFRAME, SM_CYFRAME
  int line_height;         // of the text windows
  int button_height;
};

struct gquiz_layout {
  int position;  // 0 above, 1 right, 2 below, 3 beside the table's left
  int x, y, width, height;
  int text_height;  // 0 without a question
  int answer_count;
  bool has_hint;
  int answer_x[GQUIZ_MAX_ANSWERS], answer_y[GQUIZ_MAX_ANSWERS];
  int button_width;
  int help_x, help_y, hint_x, hint_y;
  int frame_bottom;  // of the answer area's frame, before the window width is known
};

// The question's width in half characters: 2 a character, 1 a blank, 0 a
// backslash, the line feed 2; the widest line counts.
int question_half_width(const char* text);
// Answers (cases that are no hint), at most ten, and whether a hint exists.
int count_quiz_answers(const gquiz_item& quiz, bool* has_hint);
// The k-th answer case (0-9), or null.
const gquiz_choice* quiz_answer(const gquiz_item& quiz, int k);
gquiz_layout general_quiz_layout(const gquiz_layout_input& in, const gquiz_item& quiz);

// The text form: the question (unless explain mode 1), the answers as choice
// codes (the chosen one marked right or wrong) and the chosen answer's
// explanation, at most 1,999 characters. expl_position 1 puts no line feeds
// in front.
std::string general_quiz_text(const gquiz_item& quiz, const gquiz_choice* chosen, int explain_mode,
                              int expl_position);
