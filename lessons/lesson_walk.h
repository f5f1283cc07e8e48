// Walking the lesson: the section tree in pre-order and the steps in
// reading order from the runner's position.
#pragma once

#include "lessons/lesson_model.h"

// The pre-order successor: first child, else next sibling, else the next
// sibling of the nearest ancestor that has one; null at the end.
lesson_node* next_lesson_node(const lesson_node* node);

// With keep the current step. Otherwise the next step in reading order
// becomes the runner's current step (with its section) and is returned;
// null at the end, and then the current section and step are null.
// Without a current step the walk starts at the first section, of the
// first division with first_division set.
lesson_step* next_step_in_order(bool keep, bool first_division);

// The section a walk without a current step starts from (null: the first).
void set_walk_first_section(lesson_node* section);

// Forgets the current step and the section a walk starts from.
void restart_step_walk();

// Makes the step current; with outer_only only the outermost position
// takes it. With advance the walk goes on to the next eligible step.
bool set_current_step(lesson_step* step, bool outer_only, bool advance);

void reset_lesson_walk_for_test();
