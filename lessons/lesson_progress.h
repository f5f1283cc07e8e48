// Step identifiers and section numbers as the progress file, the traces and
// the contents show them, and the per-section statistics counters.
#pragma once

#include <cstddef>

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

// The statistics counters (pending until the progress file lands).
void add_step_statistics(lesson_step* step, bool count);
void reset_step_progress(bool all);

void reset_lesson_progress_for_test();
