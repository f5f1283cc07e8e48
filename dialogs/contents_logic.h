// The contents dialog's logic, free of windows: the heights, order, texts
// and column places of the chapter and step list rows, the set-up states of
// the dialog's controls and what its Ok and Cancel write. The window classes
// only draw and move these in and out of their controls.
#pragma once

#include <string>
#include <vector>

#include "dialogs/dialog_logic.h"

struct lesson_node;
struct lesson_step;

inline constexpr int CONTENTS_DIALOG_ID = 85;
inline constexpr int CHAPTER_LIST_ID = 150, STEP_LIST_ID = 151, CHAPTER_LABEL_ID = 152;
inline constexpr int IDX_IN_ORDER = 153, IDX_FIRST_DIVISION = 154, IDX_SECOND_DIVISION = 155,
                     IDX_RANDOM = 156, IDX_RANDOM_CHECK = 157;
inline constexpr int IDX_NEW_DEALS = 158, IDX_NOT_SOLVED = 159, IDX_ALL_DEALS = 160;
inline constexpr int IDX_FIRST_KIND_BOX = 161, IDX_LAST_KIND_BOX = 164;
inline constexpr int STEP_KINDS = 4;

// ---- the list rows -----------------------------------------------------------

// The section's level counted from 0 for the top level.
int section_level(const lesson_node* node);
// The base height of a row from the screen's default font and screen mode.
int list_base_height(int char_height, int char_width, int screen_mode);
// A section row is one higher at level 1 and two at level 0.
int section_row_height(const lesson_node* node, int base);

// The list orders: negative when a comes first. Sections by their
// zero-filled number paths (equal paths give 1), steps by number and then
// sub-number; a missing step comes first.
int compare_sections(const lesson_node* a, const lesson_node* b);
int compare_steps(const lesson_step* a, const lesson_step* b);

// "%d" of n led by two blanks for each digit it lacks to three (two blanks
// take the room of one digit in the proportional font).
std::string FormatCountRight(int n);

// What a row draws; x places count from the row's left edge, y offsets
// from its top.
struct section_row {
  std::string title;   // number path, blanks, caption
  int font_kind;
  int y;
  bool has_counts;
  std::string counts;  // total, seen, solved
  int counts_x;
};
section_row make_section_row(const lesson_node* node, int width, int char_width);

inline constexpr int STEP_ROW_Y = 2, ROW_TEXT_X = 4;
struct step_row {
  std::string title;
  std::string seen, solved;  // the two columns
  int seen_x, solved_x;
};
step_row make_step_row(const lesson_step* step, int width, int solved_mode);

// The heading of the step list: text 279, a blank and the section's path.
std::string chapter_label_text(const lesson_node* section);

// The lesson's sections in pre-order, and the one of the current step (the
// deepest that holds it), or null.
std::vector<lesson_node*> contents_sections();
lesson_node* current_contents_section(const std::vector<lesson_node*>& sections);
// The main steps of a section in their chain, and the one that is current.
std::vector<lesson_step*> contents_steps(const lesson_node* section);

// ---- the dialog ------------------------------------------------------------

// The settings as the dialog found them.
struct index_opening {
  int order = 0;
  int repeat = 0;
  bool no_random = false;
  int division = 0;
  bool has_second = false;
  char suffix_letter = 'Z';
  int language = 0;
  int kind_count[STEP_KINDS] = {};
  bool kind_shown[STEP_KINDS] = {};
  lesson_step* current_step = nullptr;
};
index_opening read_index_opening();

// The controls' texts (id 0 the caption), the hidden controls, the marks
// and the disabled boxes after set-up.
struct index_view {
  std::vector<std::pair<int, std::string>> texts;
  std::vector<int> hidden;
  control_states states;
  int random_control = 0;  // 0 with no random deal

  const std::string* text(int id) const;
  bool visible(int id) const;
};
index_view index_setup(const index_opening& o);

// What Ok writes; -1 leaves a value unchanged.
struct index_writes {
  int order = -1;
  int repeat = -1;
  std::vector<std::pair<int, bool>> filters;  // kind, shown
};
index_writes index_ok(const index_opening& o, const control_states& marks);
void apply_index_writes(const index_writes& w);
// The run marks the statistics for saving when Ok changed the order or the
// repeat mode.
bool index_changes_statistics(const index_opening& o);

// Cancel: the division as it was and, after Ok wrote and the position was
// refused, the order, repeat mode, filters and current step too.
void index_restore(const index_opening& o, bool position_refused);
