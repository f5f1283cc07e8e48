// The step table of the statistics dialog, filled from the lesson's steps.
#pragma once

// Empties the table; its storage stays.
void clear_step_table();
#include <cstddef>

struct lesson_step;
// Adds a step with a recorded visit of kind Play or Guided Play.
void add_step_entry(const lesson_step* step);
// The statistics dialog's options "O:%c D:%d" in the progress file.
void write_statistics_options(char* out, size_t size);
void read_statistics_options(const char* text);
