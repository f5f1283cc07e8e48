/*
 * Turns the numeric codes of the hand knowledge into short display texts and supplies two small
 * probability ramps. Source codes are read against the current auction through
 * get_last_call_index, so the same number can give another text once a call is added. The only
 * state kept here is the per-seat list behind remember_text, which filters out repeated texts.
 */
#include "knowledge/know_texts.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/auction.h"
#include "core/language.h"
#include "core/types.h"

namespace {

constexpr const char* GRADE_LETTERS = "NCOPS";
constexpr int REMEMBERED_TEXTS = 10;

std::array<std::vector<std::string>, 4> g_remembered;

char suit_letter(int suit) { return suit >= 0 && suit <= 3 ? strain_abbrev(suit)[0] : '?'; }

// The letter of a call's kind: the strain letters of the current language;
// X double, R redouble and '-' pass in every language.
char call_letter(int call) {
  const int kind = call & 15;
  if (kind < 5) return strain_abbrev(kind)[0];
  return kind == CALL_DOUBLE ? 'X' : kind == CALL_REDOUBLE ? 'R' : '-';
}

}  // namespace

// Grades up to three below a level already count as that level. The cap at GRADE_EXACT also keeps
// the index into GRADE_LETTERS bounded in grade_mark_text.
int round_grade(int grade) {
  int level = (grade + 3) / GRADE_STEP * GRADE_STEP;
  if (level > GRADE_EXACT) level = GRADE_EXACT;
  return level < 0 ? 0 : level;
}

std::string grade_mark_text(int grade) {
  char text[16];
  // The number is the distance from the uncapped level, starting at -3 for a grade just rounded
  // up.
  std::snprintf(text, sizeof text, "%c%d", GRADE_LETTERS[round_grade(grade) / GRADE_STEP],
                (grade + 3) % GRADE_STEP - 3);
  return text;
}

// Calls take sources from 1, one above their index. With last index 7 they use 1 to 8, the lead 9
// and the dummy 10.
int source_of_lead() { return get_last_call_index() + 2; }
int source_of_dummy() { return get_last_call_index() + 3; }

std::string source_text(int source) {
  if (source == SOURCE_OWN_HAND) return "H";
  const int last = get_last_call_index();
  if (source == last + 2) return "L";
  if (source == last + 3) return "D";
  if (source < 1 || source > last + 1) return "M?";
  const int index = source - 1;
  const int call = get_call(index);
  char text[16];
  if ((call & 15) < 5) {
    // The bid's text without its padding: "1C", "1NT".
    std::snprintf(text, sizeof text, "%s", call_text(call, 'P'));
    for (size_t n = std::strlen(text); n > 0 && text[n - 1] == ' '; --n) text[n - 1] = '\0';
  } else {
    // Passes, doubles and redoubles recur, so seat and round tell them apart: index 5 lies in
    // round 2.
    std::snprintf(text, sizeof text, "%c%c%d", call_letter(call), seat_letter(get_call_seat(index)),
                  index / 4 + 1);
  }
  return text;
}

bool is_call_of_seat(int seat, int source) {
  return source >= 1 && source <= get_last_call_index() + 1 && get_call_seat(source - 1) == seat;
}

// Linear ramp in percent: x 11, expected 12, spread 4 gives 3 * 50 / 4 = 37. With spread 0 the
// early returns catch every x, so the division is never reached.
int prob_not_above(int x, int expected, int spread) {
  if (x == expected) return 50;
  if (x <= expected - spread) return 0;
  if (x >= expected + spread) return 100;
  return (x - expected + spread) * 50 / spread;
}

int prob_not_below(int x, int expected, int spread) {
  if (x == expected) return 50;
  if (x >= expected + spread) return 0;
  if (x <= expected - spread) return 100;
  return (expected - x + spread) * 50 / spread;
}

std::string grade_text(int code) {
  switch (code) {
    case 0: return " ";
    case 2: return "-";
    case 6: return "--";
    case 12: return "+";
    case 16: return "++";
    case 20: return "?x?";
    default: break;
  }
  if (code < 30 || code > 95) return "???";
  // The tens count downwards and the units pick the suffix: 72 becomes "x3l".
  std::string text = "x";
  text += static_cast<char>('0' + 10 - code / 10);
  if (code % 10 == 1) text += 'r';
  if (code % 10 == 2) text += 'l';
  return text;
}

std::string weight_mark_text(int weight) {
  if (weight > 19) return "1. ";
  if (weight > 9) return "2. ";
  if (weight < 5) return "-- ";
  return "   ";
}

std::string strict_flags_text(int flags) {
  if (flags == 0) return "-";
  std::string text;
  if (flags & 2) text += 'L';
  if (flags & 8) text += 'l';
  if (flags & 4) text += 'U';
  if (flags & 16) text += 'u';
  return text;
}

std::string len_cond_text(const sum_condition& condition, int rank) {
  char text[64];
  int n = std::snprintf(text, sizeof text, "n=%d ", condition.count);
  if (condition.alt_count != condition.count)
    n += std::snprintf(text + n, sizeof text - n, "a=%d ", condition.alt_count);
  // Suit values above 3 mark unused slots. Plus suits show the rank one below that of the minus
  // suit.
  for (uint8_t suit : condition.plus)
    if (suit <= 3)
      n += std::snprintf(text + n, sizeof text - n, "+%c%c ", suit_letter(suit), rank_letter(rank - 1));
  if (condition.minus <= 3)
    std::snprintf(text + n, sizeof text - n, "-%c%c ", suit_letter(condition.minus), rank_letter(rank));
  return text;
}

// Returns 1 only for a text new to this seat; a null text empties all four lists.
int remember_text(int player, const char* text) {
  if (!text) {
    for (auto& texts : g_remembered) texts.clear();
    return 0;
  }
  if (!is_seat(player)) return 0;
  std::vector<std::string>& texts = g_remembered[player];
  for (const std::string& known : texts)
    if (known == text) return 0;
  // A full list is dropped whole, so older texts can count as new again.
  if (static_cast<int>(texts.size()) >= REMEMBERED_TEXTS) texts.clear();
  texts.emplace_back(text);
  return 1;
}

void reset_know_texts_for_test() {
  for (auto& texts : g_remembered) texts.clear();
}
