// Moving through the lesson: the next eligible step in reading order or at
// random, the list of the steps that come next, and the commands that
// restart a step, go on, go back to the previous deal's step or jump to a
// section.
#pragma once

#include <cstdint>

#include "core/commands.h"
#include "lessons/lesson_model.h"

inline constexpr int NEXT_STEPS_MAX = 21;
inline constexpr int STEP_SEARCH_LIMIT = 9999;

bool advance_to_next_step(bool no_reset);
// Rebuilds the list; with keep_position (the sound cache asks) it is sized
// by the cache setting and the runner's position is restored afterwards.
// True when a step lies ahead.
bool fill_next_lesson_steps(bool keep_position);
// The list and its position "now".
lesson_step* const* get_next_steps(int* count);
int get_next_steps_now();
void clear_next_steps();

bool set_next_lesson_step();
bool restart_current_step(bool keep_counted);
bool go_to_previous_deal_step(bool test);
bool set_current_section(lesson_node* section, int step_number);
int next_step_kind();
void update_lesson_menu();
bool is_current_step_node(const lesson_step* step);
bool is_current_section(const lesson_node* section);

// The step of the previous deal (the runner keeps it).
lesson_step* get_previous_deal_step();
void set_previous_deal_step(lesson_step* step);

// The runner's step reset (the counted flag and the quiz state until the
// runner lands).
void t_reset_step(int mode);

void reset_lesson_navigation_for_test();
