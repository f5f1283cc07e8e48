// Step identifiers and section numbers as the progress file, the traces and
// the contents show them, and the per-section statistics counters.
#pragma once

#include <cstddef>
#include <string>

#include "lessons/lesson_model.h"

// Numbering of the top section level: 0 the number, 1 the number minus
// one, 2 a letter ('A' for 1), 3 the section's one-letter key or the
// number, 4 the key letter of section 1, else the letter before ('A' for 2).
inline constexpr int SECTION_STYLE_NUMBER = 0, SECTION_STYLE_ZERO = 1, SECTION_STYLE_ALPHA = 2,
                     SECTION_STYLE_KEY = 3, SECTION_STYLE_ALPHA_KEY1 = 4;
void set_section_number_style(int style);
int get_section_number_style();

inline constexpr int SECTION_PATH_LEVELS = 12;
inline constexpr size_t STEP_ID_MAX = 100;  // room for any step identifier

// The section's number path, each level followed by '.' ("3.4."; with
// two_digit "03.04."); returns the number of levels written.
int format_section_number(const lesson_node* node, bool two_digit, char* out, size_t size);
// "C." with the owning section's path, then "S.%d" and ".%d" for a
// sub-step ("C.3.4.S.5.1"); "S." for no step.
const char* format_step_id(const lesson_step* step, char* out, size_t size);

// The counters of the step's section and its ancestors: c7 (with count)
// and c9 for a main step, c0-c5 and c2 from the step's progress.
void add_step_statistics(lesson_step* step, bool count);
// Clears c0-c5 of every node of the tree in use; with all c7 and c9 too.
void reset_step_progress(bool all);
// Over the sub-steps of a main step: total, seen, quiz steps and solved quiz
// steps.
void count_section_steps(const lesson_step* main, int* total, int* seen, int* quizzes, int* solved);

// Whether the step counts as solved by solved_mode, and the node's count of
// solved steps.
bool is_step_solved(const lesson_step* step);
int get_solved_count(const lesson_node* node);

// Step-kind filters of kinds 0-3 (kinds above 3 are never on); the count is
// the number of steps of the kind that the progress file had.
int get_step_kind_filter(int kind, bool* on);
void set_step_kind_filter(int kind, bool on);
bool is_step_kind_enabled(int kind);

void set_statistics_dirty();
bool is_user_data_dirty();
void set_user_data_dirty(bool dirty);

// Records the current step's visit: its quiz part, or with play_result the
// result of its play. Then the progress file is written.
void count_step_visit(bool play_result);
// A bid or choice quiz that ends the step's quiz part counts when it is
// answered, not when it opens: defer_quiz_count(true) keeps the outermost
// step's count for its answer, (false) forgets it. count_answered_quiz
// records it once the answer is accepted; count_unanswered_quiz, when the
// step is left (or the program ends) first, records it as a wrong answer.
void defer_quiz_count(bool on);
void count_answered_quiz();
void count_unanswered_quiz();
// Writes the progress file; final at the end of the program run.
void save_user_data(bool final);
// True when the last save that tried to write failed, with the file and the
// reason; false after a save that wrote or had nothing to write.
bool last_user_data_save_failed(std::string* path, std::string* reason);
// Reads the progress file at login and makes the resume step current; the
// number of visited steps read. A damaged file is set aside (<name>.BAD)
// and its readable lines are written back at the next save.
int load_user_data();
// The progress file of the user: DATA\<name>.USR in the user folder, the
// name made safe for a file name.
bool get_user_data_path(char* path);

// The consecutive quiz parts recorded with full marks.
int get_consecutive_successes();
void clear_consecutive_successes();

void reset_lesson_progress_for_test();
