// The statistics dialog's rows, order, blocks and deletions.
#include "dialogs/statistics_logic.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <ctime>

#include "core/language.h"
#include "lessons/lesson_model.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_walk.h"
#include "platform/platform.h"

namespace {

// Turns the step table's entries into list rows, a sort order and summary counts, and clears
// results on request. An entry names a step and a result group from 1 to 3, and the group selects
// index group - 1 in the step's scores, statuses and values. Counting starts from the group-1
// entries and reads the later groups from the step itself. choose_statistics_section comes before
// block_days and block_section, which take their reference record and section from its result.
// Sorting reorders the shared table in place, so the order of the chosen sections follows the last
// sort.
constexpr int PROZ_25 = 67;

// The owner is cast only after its kind is checked. A null step, or one owned by something other
// than a section, gives null, and callers have to allow for that.
const lesson_node* section_of(const lesson_step* s) {
  return s && s->owner_kind == IK_SECTION ? static_cast<const lesson_node*>(s->owner) : nullptr;
}

void clear_step_results(lesson_step* s) {
  s->visit_state = 0;
  for (int g = 0; g < PROGRESS_HISTORY; ++g) s->scores[g] = s->statuses[g] = 0, s->values[g] = 0;
}

uint32_t group_time(const step_entry& e) {
  // A group outside the history range falls back to index 0, so the arrays are not read out of
  // bounds.
  const int g = e.group >= 1 && e.group <= PROGRESS_HISTORY ? e.group - 1 : 0;
  return e.step->values[g];
}

// The key is compared as text, so the step number is padded: ".02" sorts before ".10", while a
// plain ".2" would sort after it.
std::string section_key(const step_entry& e) {
  char path[SECTION_PATH_LEVELS * 8 + 1];
  format_section_number(section_of(e.step), true, path, sizeof path);
  char number[16];
  std::snprintf(number, sizeof number, ".%02d", e.step->number);
  return std::string(path) + number;
}

int three_way(long long a, long long b) { return a < b ? -1 : a > b ? 1 : 0; }

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
int64_t days_from_civil(int64_t y, int m, int d) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day falls at the year's end.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down: year -1
  // gives era -1.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. For 1970-01-01 the counted year is 1969: era 4, year 369,
  // day 306, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

// A score of 0 does not raise the divisor of the average, and a status of 0 does not raise that of
// the percentage.
void add_group(result_counts& c, int score, int status) {
  c.score_sum += score;
  if (score > 0) ++c.scores;
  if (status == STEP_STATUS_SOLVED) ++c.solved;
  if (status != 0) ++c.statuses;
}

// Only group-1 entries are passed on, because AccumulateResults visits the step's later groups
// itself. Without the test a step with three groups would be counted three times.
template <class Pick>
result_sets accumulate_entries(Pick pick) {
  result_sets sets;
  int count = 0;
  const step_entry* e = get_step_table(&count);
  for (int i = 0; i < count; ++i)
    if (e[i].group == 1 && pick(e[i])) AccumulateResults(e[i].step, sets);
  return sets;
}

}  // namespace

// ---- rows ------------------------------------------------------------------------

std::string statistics_score_text(int score) {
  char text[16];
  if (score >= 100) std::snprintf(text, sizeof text, "%d", score);
  else if (score == 0) std::snprintf(text, sizeof text, "   .. ");
  else std::snprintf(text, sizeof text, "  %02d", score);
  return text;
}

const char* statistics_status_mark(int status) {
  switch (status) {
    case 0: return "..";
    case 1: return " -";
    case 2: return "x";
    case STEP_STATUS_SOLVED: return "+";
    default: return "?";
  }
}

std::string section_text(const lesson_node* section) {
  char path[SECTION_PATH_LEVELS * 8 + 1];
  format_section_number(section, false, path, sizeof path);
  return path;
}

std::string statistics_row(const step_entry& e, int solved_mode) {
  const int g = e.group >= 1 && e.group <= PROGRESS_HISTORY ? e.group - 1 : 0;
  const lesson_step* s = e.step;
  const plat_local_time t = plat_local_time_of(static_cast<int64_t>(s->values[g]));
  std::tm parts{};
  // std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
  parts.tm_year = t.year - 1900, parts.tm_mon = t.month - 1, parts.tm_mday = t.day;
  parts.tm_hour = t.hour, parts.tm_min = t.minute, parts.tm_sec = t.second, parts.tm_wday = t.weekday;
  const std::string date = date_text(&parts, 'E');
  char text[256];
  int n = std::snprintf(text, sizeof text, "%s #%02d", section_text(section_of(s)).c_str(), s->number);
  // snprintf returns the length it wanted, not what it wrote. An n past the buffer would make the
  // remaining size wrap around, so such a row starts again at 0 and loses its section part.
  if (n < 0 || n >= static_cast<int>(sizeof text)) n = 0;
  if (solved_mode == 1)
    std::snprintf(text + n, sizeof text - n, " \t %s       %s", statistics_status_mark(s->statuses[g]), date.c_str());
  else
    std::snprintf(text + n, sizeof text - n, " \t%s  &  %s     %s", statistics_score_text(s->scores[g]).c_str(),
                  statistics_status_mark(s->statuses[g]), date.c_str());
  return text;
}

// ---- order ----------------------------------------------------------------------

int compare_statistics_entries(const step_entry& a, const step_entry& b, char sort) {
  if (&a == &b) return 0;
  int c = 0;
  if (sort == STATISTICS_SORT_DATE)
    c = three_way(group_time(b), group_time(a));  // later first
  else if (sort == STATISTICS_SORT_SECTION)
    c = section_key(a).compare(section_key(b));
  else
    return 0;
  // string::compare may return any magnitude, so the result is reduced to -1 or 1. On a tie the
  // groups decide, which keeps one step's groups in the order 1, 2, 3 under the section sort.
  if (c) return c < 0 ? -1 : 1;
  return three_way(a.group, b.group);
}

void sort_statistics_entries(char sort) {
  int count = 0;
  step_entry* e = get_step_table(&count);
  if (count < 2) return;
  std::stable_sort(e, e + count, [sort](const step_entry& a, const step_entry& b) {
    return compare_statistics_entries(a, b, sort) < 0;
  });
}

// ---- blocks -----------------------------------------------------------------------

void AccumulateResults(const lesson_step* s, result_sets& sets) {
  if (!s) return;
  int last = 0;
  add_group(sets.all, s->scores[0], s->statuses[0]);
  add_group(sets.first, s->scores[0], s->statuses[0]);
  // The groups are nested: group 3 counts only when group 2 has a time. With times in groups 1 and
  // 2, the all set gains two results, the first set takes group 1 and the last set group 2.
  if (s->values[1] != 0) {
    last = 1;
    add_group(sets.all, s->scores[1], s->statuses[1]);
    if (s->values[2] != 0) {
      last = 2;
      add_group(sets.all, s->scores[2], s->statuses[2]);
    }
  }
  add_group(sets.last, s->scores[last], s->statuses[last]);
}

// Values up to 49 share one entry and 100 or more has its own; between them each ten has one. So
// 49 gives 67, 50 gives 68, 99 gives 72 and 100 gives 73.
int gauge_colour(int value) {
  if (value <= 49) return PROZ_25;
  if (value >= 100) return PROZ_25 + 6;
  return PROZ_25 + 1 + (value - 50) / 10;
}

block_row make_block_row(const result_counts& c, int language) {
  block_row r{};
  const int n = c.scores, a = c.statuses;
  // Adding half the divisor rounds to the nearest whole number: a sum of 200 over 3 scores gives
  // 201 / 3 = 67. With no scores the average is 0, which avoids a division by zero.
  r.average = n ? (c.score_sum + n / 2) / n : 0;
  r.percent = a ? (c.solved * 100 + a / 2) / a : 0;
  const char score_letter = language == LANG_FRENCH ? 'E' : language == LANG_GERMAN ? 'R' : 'B';
  const char solved_letter = language == LANG_FRENCH ? 'J' : language == LANG_GERMAN ? 'S' : 'P';
  char text[32];
  std::snprintf(text, sizeof text, "%3d %c", n, score_letter);
  r.first_label = text;
  std::snprintf(text, sizeof text, "%3d %c", a, solved_letter);
  r.second_label = text;
  r.average_colour = gauge_colour(r.average);
  r.percent_colour = gauge_colour(r.percent);
  return r;
}

// The reference points into the given sets, so they must outlive its use. Any row other than 0 and
// 1 gives the first set.
const result_counts& block_row_counts(const result_sets& s, int row) {
  return row == 0 ? s.last : row == 1 ? s.all : s.first;
}

int64_t result_day(uint32_t time) {
  const plat_local_time t = plat_local_time_of(static_cast<int64_t>(time));
  return days_from_civil(t.year, t.month, t.day);
}

bool in_day_window(uint32_t time, uint32_t reference, int days) {
  // The reference day counts as one of the days. With 7 days and reference day 100, day 94 is
  // inside (101 > 100) and day 93 is outside.
  return result_day(time) + days > result_day(reference);
}

section_choice choose_statistics_section() {
  section_choice c;
  uint32_t latest = 0;
  int count = 0;
  const step_entry* e = get_step_table(&count);
  for (int i = 0; i < count; ++i) {
    if (e[i].group != 1) continue;
    // Result times are unsigned, as the progress file keeps them.
    if (e[i].step->values[0] > latest) {
      latest = e[i].step->values[0];
      c.record = e[i].step;
    }
    const lesson_node* s = section_of(e[i].step);
    // At the limit no more sections are listed, but the loop goes on because a later entry may
    // still hold the latest result. The chosen section can therefore be missing from the list.
    if (s && c.sections.size() < STATISTICS_SECTIONS_MAX &&
        std::find(c.sections.begin(), c.sections.end(), s) == c.sections.end())
      c.sections.push_back(s);
  }
  c.section = section_of(c.record);
  return c;
}

result_sets block_all() {
  return accumulate_entries([](const step_entry&) { return true; });
}

result_sets block_days(const section_choice& c, int days) {
  if (!c.record) return {};
  const uint32_t reference = c.record->values[0];
  // Only the group-1 time is tested against the window; a step that passes brings its later groups
  // along.
  return accumulate_entries(
      [&](const step_entry& e) { return in_day_window(e.step->values[0], reference, days); });
}

result_sets block_section(const section_choice& c) {
  // Without this return a null section would match every step that has no section owner.
  if (!c.section) return {};
  return accumulate_entries([&](const step_entry& e) { return section_of(e.step) == c.section; });
}

int parse_statistics_days(const char* text) {
  if (!text) return 0;
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  long long value = 0;
  // Digits stop adding once the value exceeds INT_MAX, so a long run cannot overflow:
  // "99999999999" stops at 9999999999 and is clamped to INT_MAX.
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
    if (value <= INT_MAX) value = value * 10 + (*text - '0');
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

void DeleteStatistics(const lesson_node* section) {
  // A deletion acts at once: the progress is marked now, so a Cancel after
  // it cannot bring the results back at the next save.
  set_user_data_dirty(true);
  reset_step_progress(false);
  // The step table holds only the steps with a time: the counters are
  // rebuilt from every step of the division in use, as the save rebuilds
  // them, or the sections' steps without a time would drop out.
  clear_step_table();
  for (lesson_node* n = get_first_section(false); n; n = next_lesson_node(n))
    for (lesson_step* s = n->first_step; s; s = s->next) {
      // Steps outside any section are cleared only when the section is null.
      if (!section || section_of(s) == section) {
        clear_step_results(s);
        // The file is written from the first division.
        if (s->base) clear_step_results(s->base);
      }
      // Every step is counted again, cleared or not, because the table was emptied. Counting
      // follows the clearing so that it sees the zeroed results.
      add_step_statistics(s, false);
    }
}
