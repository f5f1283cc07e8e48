// The statistics dialog's logic, free of windows: the result list's rows
// and order, the counts of the three summary blocks with their gauge values
// and colours, the day window, the section choice and the deletion of
// results. It works on the step table (dialogs/step_table.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/step_table.h"

struct lesson_node;

inline constexpr int STATISTICS_SECTIONS_MAX = 100;

// One row of the result list: section, step number, then score, status
// and date of the entry's group.
std::string statistics_row(const step_entry& e, int solved_mode);
std::string statistics_score_text(int score);
const char* statistics_status_mark(int status);

// Three-way order of two entries under the sort letter: 'D' the group's
// time, later first, then the group; 'S' the zero-filled section and step
// key, then the group; any other letter equal. An entry against itself is
// equal.
int compare_statistics_entries(const step_entry& a, const step_entry& b, char sort);
// Sorts the step table in place; equal entries keep their order.
void sort_statistics_entries(char sort);

// Sums over result groups: the scores, the scores above 0, the statuses of
// a solved result and the statuses other than 0.
struct result_counts {
  int score_sum = 0;
  int scores = 0;
  int solved = 0;
  int statuses = 0;
};
// Over every present group, over group 1, over the last present group.
struct result_sets {
  result_counts all, first, last;
};
// A step's groups: 1, then 2 when its time is set, then 3 when group 2 is
// there and its time is set.
void AccumulateResults(const lesson_step* step, result_sets& sets);

// One block row: the two labels ("%3d %c"), the gauge values and the
// colour-table entries of the gauges.
struct block_row {
  std::string first_label, second_label;
  int average, percent;
  int average_colour, percent_colour;
};
block_row make_block_row(const result_counts& c, int language);
int gauge_colour(int value);  // PROZ_25 .. PROZ_100
// The rows top to bottom: the last set, the all set, the first set.
const result_counts& block_row_counts(const result_sets& s, int row);

// The local calendar day of a result time, counted from 1970-01-01.
int64_t result_day(uint32_t time);
// Whether a result of the time lies within the days up to the reference.
bool in_day_window(uint32_t time, uint32_t reference, int days);

// The step with the latest group-1 result (its section the chosen one) and
// the distinct sections with results, in the table's order, at most 100.
struct section_choice {
  const lesson_step* record = nullptr;
  const lesson_node* section = nullptr;
  std::vector<const lesson_node*> sections;
};
section_choice choose_statistics_section();
std::string section_text(const lesson_node* section);

// The three blocks: every result, the results within the days of the
// chosen record, the results of the chosen section.
result_sets block_all();
result_sets block_days(const section_choice& c, int days);
result_sets block_section(const section_choice& c);

// The number of days typed into the days field: blanks, a sign, digits
// (saturating at the int range); a text that is no number gives 0.
int parse_statistics_days(const char* text);

// Clears the results of the section's steps (every step's for null),
// re-counts the sections and rebuilds the table; the progress is marked
// for saving at once.
void DeleteStatistics(const lesson_node* section);
