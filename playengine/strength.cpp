/*
 * Keeps a playing-strength record for each side and works out the search values that follow from
 * the strength. State sits in g_strength: current and initial records, deal limits and a changed
 * flag. Text input goes through read_token into a record of requests, which set_strength resolves
 * against the current record, clamps and stores. Apart from the reset, records change only in
 * set_strength, so limits, is_default and the user-play invalidation stay in step with them.
 */
#include "playengine/strength.h"

#include <algorithm>
#include <cstdio>

#include "core/helpers.h"
#include "core/monitor.h"
#include "playengine/engine.h"

namespace {

constexpr int SIDES = 2;
constexpr int DEALS_PER_STRENGTH = 3;
constexpr int STRENGTH_TOKEN_MAX = 15;

// Must agree with the derived defaults for strength 36, since is_default is preset to 1: 36 / 3 +
// 2 = 14 for c, and 0 for q and r.
constexpr strength_rec START_RECORD = {STRENGTH_START, 14, 0, 0, 1, 1};

struct strength_state {
  strength_rec current[SIDES] = {START_RECORD, START_RECORD};
  strength_rec initial[SIDES] = {START_RECORD, START_RECORD};
  int max_deals[SIDES] = {DEALS_PER_STRENGTH * STRENGTH_START,
                          DEALS_PER_STRENGTH * STRENGTH_START};
  // The larger of the two limits, not their sum: strengths 36 and 50 give 150.
  int max_deals_combined = DEALS_PER_STRENGTH * STRENGTH_START;
  bool changed = true;
};
strength_state g_strength;

int depth_band(int s) { return s > 59 ? 18 : (s >= 48 ? 16 : 14); }
// Grows with the strength until the band caps it: 15 gives 7, 36 gives 14, 48 gives 16 (not 18).
int default_c(int s) { return std::min(depth_band(s), s / 3 + 2); }
int default_q(int s) {
  if (s < 42) return 0;
  if (s < 48) return 3;
  if (s < 54) return 4;
  if (s < 60) return 5;
  if (s < 72) return 6;
  if (s < 84) return 7;
  return 8;
}
int default_r(int s) { return s > 95 ? 1 : 0; }

int pick(int given, int current, int derived) {
  if (given == STRENGTH_DEFAULT) return derived;
  if (given == STRENGTH_KEEP) return current;
  return given;
}

bool derived_defaults(const strength_rec& r) {
  return r.c == default_c(r.strength) && r.q == default_q(r.strength) &&
         r.r == default_r(r.strength) && r.t == 1;
}

bool is_separator(char c) { return c == ',' || c == '.'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One token of the text form, from p up to the next separator or the end;
// at most 15 characters of it count. Read as a decimal number: a token that
// does not begin with a digit reads 0. Sets *ended_by_separator.
int read_token(const char*& p, bool* ended_by_separator) {
  const char* start = p;
  while (*p && !is_separator(*p)) ++p;
  int length = std::min(static_cast<int>(p - start), STRENGTH_TOKEN_MAX);
  int value = 0;
  // Stops at the first non-digit, so "12x" reads 12. The cap in each round keeps value * 10 far
  // inside int, even for 15 digits.
  for (int i = 0; i < length && is_digit(start[i]); ++i)
    value = std::min(value * 10 + (start[i] - '0'), 1000000);
  *ended_by_separator = is_separator(*p);
  if (*ended_by_separator) ++p;
  return value;
}

}  // namespace

void set_strength(int side, const strength_rec& values, char mode) {
  if (side < 0 || side > 3) {
    monitor_print(CH_SYSERR, "set_strength: side %d invalid\n", side);
    return;
  }
  side &= 1;  // South and West count for their side
  strength_rec& cur = g_strength.current[side];

  int s = cur.strength;
  if (values.strength > 0) s = std::max(STRENGTH_MIN, std::min(values.strength, STRENGTH_MAX));
  cur.strength = s;

  // The other side's strength is untouched by this call, but the combined limit must be taken
  // afresh because this side's may have dropped.
  int other = DEALS_PER_STRENGTH * g_strength.current[side ^ 1].strength;
  g_strength.max_deals[side] = DEALS_PER_STRENGTH * s;
  g_strength.max_deals_combined = std::max(DEALS_PER_STRENGTH * s, other);

  int band = depth_band(s);
  // The clamp also covers a kept value: c 18 at strength 60 becomes 14 when the strength falls to
  // 36. r is stored without a range check.
  cur.c = std::clamp(pick(values.c, cur.c, default_c(s)), 1, band);
  cur.q = std::clamp(pick(values.q, cur.q, default_q(s)), 0, 12);
  cur.r = pick(values.r, cur.r, default_r(s));
  bool t_given = values.t == 0 || values.t == 1;
  if (t_given) cur.t = values.t;
  cur.is_default = derived_defaults(cur) ? 1 : 0;

  if (mode == 'I') {
    strength_rec& init = g_strength.initial[side];
    // The initial record keeps its own t when none was given, rather than taking over the current
    // one. That can change is_default, hence the second test.
    int t = t_given ? values.t : init.t;
    init = cur;
    init.t = t;
    init.is_default = derived_defaults(init) ? 1 : 0;
  }
  if (mode != 'P') g_strength.changed = true;
  invalidate_user_play_info();
}

void parse_strength(int side, const char* text, int default_t, char mode) {
  // Values absent from the text stay at the derived default, so "48" alone gives c16, q4, r0.
  // Empty or null text reads strength 0, which keeps the current strength.
  strength_rec values = {0, STRENGTH_DEFAULT, STRENGTH_DEFAULT, STRENGTH_DEFAULT, default_t, 0};
  const char* p = text ? text : "";
  while (*p == ' ') ++p;
  bool more = false;
  values.strength = read_token(p, &more);
  static constexpr char letters[] = "cqrt";
  int32_t* fields[] = {&values.c, &values.q, &values.r, &values.t};
  for (int i = 0; i < 4 && more; ++i) {
    // The letters only mark the values; they never reorder them.
    if (ascii_lower(*p) == letters[i]) ++p;
    *fields[i] = read_token(p, &more);
  }
  set_strength(side, values, mode);
}

char* strength_text(char* buffer, size_t size, const strength_rec& record, int form,
                    char separator) {
  if (!buffer || size == 0) return buffer;
  int n = std::snprintf(buffer, size, "%d", record.strength);
  if (form == 2 || !record.is_default) {
    // snprintf returns the length it wanted to write, so n can pass the buffer size. Both helpers
    // cap it at size - 1, leaving room for at least the terminator.
    auto at = [&]() { return buffer + std::min(static_cast<size_t>(n), size - 1); };
    auto room = [&]() { return size - std::min(static_cast<size_t>(n), size - 1); };
    n += std::snprintf(at(), room(), "%cc%d%cq%d%cr%d", separator, record.c, separator,
                       record.q, separator, record.r);
    if (form != 0) n += std::snprintf(at(), room(), "%ct%d", separator, record.t);
  }
  return buffer;
}

// Points into the shared state, so a later set_strength shows through the pointer; copy the record
// to keep old values.
const strength_rec* get_strength(int side, char mode) {
  side &= 1;
  return mode == 'I' ? &g_strength.initial[side] : &g_strength.current[side];
}

int get_max_deals(int side) { return g_strength.max_deals[side & 1]; }
int get_max_deals_combined() { return g_strength.max_deals_combined; }

// Passing false reads and clears the flag in one call; it starts out true.
bool set_strength_changed(bool value) {
  bool previous = g_strength.changed;
  g_strength.changed = value;
  return previous;
}

void reset_strength_for_test() { g_strength = strength_state{}; }
