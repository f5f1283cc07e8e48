// The statistics dialog's step table and options: one entry per recorded
// result group of a Play or Guided Play step, refilled whenever the lesson
// engine re-counts its steps, and the sort letter and number of days that
// the progress file keeps on its "S" line.
#pragma once

#include <cstddef>
#include <cstdint>

struct lesson_step;

struct step_entry {
  lesson_step* step;  // into the lesson arena; owns nothing
  int16_t group;      // result group 1, 2 or 3
};

// Room grows by this many entries, and never shrinks.
inline constexpr int STEP_TABLE_GROWTH = 300;

// Empties the table; its storage stays.
void clear_step_table();
// Appends the step's result groups: group 1, then 2 and 3 where their times
// are set. Nothing for a null step, a step without a group-1 time or a
// step of a kind above Guided Play.
void add_step_entry(lesson_step* step);
// The entries in use, in order; the statistics dialog sorts them in place.
step_entry* get_step_table(int* count);
int get_step_table_capacity();

inline constexpr char STATISTICS_SORT_DATE = 'D', STATISTICS_SORT_SECTION = 'S';
inline constexpr int STATISTICS_DAYS_DEFAULT = 7;
char get_statistics_sort();
void set_statistics_sort(char letter);
int get_statistics_days();
void set_statistics_days(int days);

// "O:%c D:%d" of the sort letter and the number of days, cut to the buffer.
void write_statistics_options(char* out, size_t size);
// Reads that form: a text that matches up to the letter sets the letter
// (any character), one that matches up to the number sets the days. What
// does not match, and a number outside the int range, keeps its value.
void read_statistics_options(const char* text);

void reset_step_table_for_test();
