// The step table and the statistics options.
#include "dialogs/step_table.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <vector>

#include "lessons/lesson_model.h"

namespace {

struct table_state {
  std::vector<step_entry> room;  // its size is the capacity
  int count = 0;
  char sort = STATISTICS_SORT_DATE;
  int days = STATISTICS_DAYS_DEFAULT;
};

table_state g_table;

void append(lesson_step* step, int group) {
  g_table.room[static_cast<size_t>(g_table.count++)] = step_entry{step, static_cast<int16_t>(group)};
}

bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A decimal number as the pattern's %d takes it: blanks, a sign, digits.
// False when there are no digits or the value leaves the int range.
bool read_int(const char* p, int* out) {
  while (is_blank(*p)) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  long long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    value = value * 10 + (*p - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (negative) value = -value;
  if (value < INT_MIN || value > INT_MAX) return false;
  *out = static_cast<int>(value);
  return true;
}

}  // namespace

void clear_step_table() { g_table.count = 0; }

void add_step_entry(lesson_step* step) {
  if (!step || step->values[0] == 0 || step->kind > STEP_GUIDED_PLAY) return;
  // Room for the three groups of one step is always there.
  if (static_cast<size_t>(g_table.count) + 2 >= g_table.room.size())
    g_table.room.resize(g_table.room.size() + STEP_TABLE_GROWTH);
  append(step, 1);
  if (step->values[1] != 0) append(step, 2);
  if (step->values[2] != 0) append(step, 3);
}

step_entry* get_step_table(int* count) {
  if (count) *count = g_table.count;
  return g_table.room.data();
}

int get_step_table_capacity() { return static_cast<int>(g_table.room.size()); }

char get_statistics_sort() { return g_table.sort; }
void set_statistics_sort(char letter) { g_table.sort = letter; }
int get_statistics_days() { return g_table.days; }
void set_statistics_days(int days) { g_table.days = days; }

void write_statistics_options(char* out, size_t size) {
  if (!out || size == 0) return;
  std::snprintf(out, size, "O:%c D:%d", g_table.sort, g_table.days);
}

void read_statistics_options(const char* text) {
  if (!text || text[0] != 'O' || text[1] != ':' || text[2] == '\0') return;
  g_table.sort = text[2];
  const char* p = text + 3;
  while (is_blank(*p)) ++p;
  if (p[0] != 'D' || p[1] != ':') return;
  int days = 0;
  if (read_int(p + 2, &days)) g_table.days = days;
}

void reset_step_table_for_test() { g_table = table_state{}; }
