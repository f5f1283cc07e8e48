/*
 * Keeps a table of named 16-bit play parameters, each with a default and one working value per
 * side, and serves them by number. Single configuration values and whole rule files both end in
 * store_param, which finds the entry by name and writes one column. Readers don't pass a side:
 * select_param_side sets a shared switch that get_play_param follows until the next call, so
 * select the side before reading. The print functions show which values differ from their defaults
 * and which rules contributed to a score.
 */
#include "playengine/playparams.h"

#include <cstdio>
#include <cstring>

#include "core/helpers.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/types.h"

namespace {

// def is the yardstick print_params compares against; setting a value changes only ns or ew.
struct play_param {
  const char* name;
  int16_t def;
  int16_t ns;
  int16_t ew;
};

#define P(name, value) {name, value, value, value}
// The position in this list is the number get_play_param takes, so inserting or reordering entries
// shifts the meaning of the numbers after them.
constexpr play_param initial_params[PLAY_PARAM_COUNT] = {
    P("NUL", 0),
    // 1-36: the simulation's rule scoring (_N notrump, _S suit contracts)
    P("LD1_N", 1000), P("LD1_S", 1000), P("LD2_N", 100), P("LD2_S", 100),
    P("LD3_N", -100), P("LD3_S", -100), P("LD4_N", -11), P("LD4_S", -11),
    P("S01_N", -90), P("S01_S", -110), P("S02_N", -110), P("S02_S", -120),
    P("S03_N", -55), P("S03_S", -55), P("TM0_N", 1100), P("TM0_S", 1000),
    P("OP0_N", 550), P("OP0_S", 550), P("TU0", 4000), P("TU1", 1000),
    P("TU2", 1100), P("TU3", 300), P("TU5", -400), P("TU6", -800),
    P("TT0_N", 1100), P("TT0_S", 1100), P("TT1_N", -1100), P("TT1_S", -1100),
    P("TT2", -2000), P("TH1", -100), P("TH2", 100), P("TA1", 450),
    P("TA2", 280), P("TAP", 0), P("RU1", -1000), P("RU2", 1000),
    // 37-118: the plausibility rules
    P("J_TRUMP_01", 5), P("J_TRUMP_02", 10), P("J_TRUMP_03", 5), P("J_TRUMP_04", 25),
    P("J_TRUMP_05", 5), P("J_SUIT_ISO_01", 10), P("J_SUIT_ISO_02", 10),
    P("J_SUIT_LONG_01", 8), P("J_SUIT_LONG_02", 5), P("J_SUIT_LONG_03", 15),
    P("J_SUIT_LONG_04", 10), P("J_SUIT_LONG_05", 10), P("J_SUIT_LONG_06", 5),
    P("J_SUIT_LONG_07", 5), P("J_SUIT_LONG_08", 5), P("J_SUIT_SHORT_01", 10),
    P("J_SUIT_SHORT_02", 10), P("J_TT_01", 12), P("J_TT_02", 7),
    P("J_SUIT_STRONG_01", 10), P("J_SUIT_STRONG_02", 10), P("J_SUIT_STRONG_03", 10),
    P("J_SUIT_STRONG_04", 10), P("J_TRY_LOW", 20), P("J_RETURN_PARTNER", 4),
    P("J_PLAY_TRUMP", 8), P("J_CASH_SETTING_S", 20), P("J_CASH_SETTING_NT", 100),
    P("J_UNDERLEAD_01", 7), P("J_UNDERLEAD_02", 7), P("J_UNCLEAR_01", 7),
    P("J_UNCLEAR_02", 5), P("J_UNCLEAR_03", 5), P("J_UNCLEAR_04", 5), P("J_UNCLEAR_05", 14),
    P("J_UNCLEAR_06", 1), P("J_UNCLEAR_07", 9), P("J_UNCLEAR_10", 7), P("J_UNCLEAR_11", 4),
    P("J_UNCLEAR_12", 5), P("J_UNCLEAR_13", 6), P("J_UNCLEAR_14", 6), P("J_UNCLEAR_15", 8),
    P("J_UNCLEAR_16", 3), P("J_UNCLEAR_17", 7), P("J_UNCLEAR_18", 3), P("J_UNCLEAR_19", 3),
    P("J_UNCLEAR_20", 6), P("J_LAST_OWN_01", 10), P("J_LAST_OWN_02", 10),
    P("J_LAST_OPP_01", 8), P("J_LAST_OPP_02", 8), P("J_LOW_VARI", 5),
    P("J_POS4_WIN_LOW_01", 12), P("J_POS4_WIN_LOW_02", 12), P("J_POS4_DUCK_01", 8),
    P("J_POS4_DUCK_02", 16), P("J_POS4_DUCK_03", 20), P("J_POS3_FINESS_01", 10),
    P("J_POS3_FINESS_02", 10), P("J_POS3_NOT_OVERTAKE", 20),
    P("J_POS2_TR1_CHEAP_WIN_01", 10), P("J_POS2_TR1_CHEAP_WIN_02", 10),
    P("J_POS2_DUCK_01", 16), P("J_POS2_DUCK_02", 24), P("J_POS2_DUCK_03", 16),
    P("J_DECEPT_01", 18), P("J_DECEPT_02", 18), P("J_AVOID_THROW_01", 10),
    P("J_AVOID_THROW_02", 10), P("J_RUFF_AVOID_01", 10), P("J_RUFF_AVOID_02", 10),
    P("J_RUFF_01", 10), P("J_RUFF_02", 10), P("J_UNDERRUFF_01", 10), P("J_UNDERRUFF_02", 30),
    P("J_DISCARD_WEAK", 3), P("J_DISCARD_LONG_01", 10), P("J_DISCARD_LONG_02", 7),
    P("J_DISCARD_HOLD", 10), P("J_DISCARD_SIGNAL_ACE", 8), P("J_DISCARD_WRONG_SIGNAL", 10),
    P("NEW", 0),
};
#undef P

play_param g_params[PLAY_PARAM_COUNT];
int g_side = 0;  // 0 North-South, 1 East-West

// Fills the working table during static initialization. Before that the names in g_params are null
// and find_param must not run.
struct table_init {
  table_init() { std::memcpy(g_params, initial_params, sizeof g_params); }
} g_table_init;

constexpr int LAST_PRINTED = 118;  // "NEW" is never printed
constexpr int RULE_LINE_MAX = 159;

// Keeps the low 16 bits, so a value out of range wraps instead of stopping at the limit: 70000
// becomes 4464 and 40000 becomes -25536.
int16_t to_16_bits(long long value) {
  return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
}

// A decimal number after leading blanks and an optional sign; no digits
// give 0. Long runs of digits saturate before the value is cut to 16 bits.
long long read_decimal(const char* text) {
  if (!text) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = false;
  if (*text == '-' || *text == '+') negative = (*text++ == '-');
  long long n = 0;
  // Once n reaches 2^40 further digits are read but dropped, which keeps n far below overflow. The
  // first other character ends the number: "12x" gives 12.
  for (; *text >= '0' && *text <= '9'; ++text)
    if (n < (1LL << 40)) n = n * 10 + (*text - '0');
  return negative ? -n : n;
}

// The comparison is case-sensitive and the table names are upper case; apply_rule_line converts
// its names first.
int find_param(const char* name) {
  for (int i = 0; i < PLAY_PARAM_COUNT; ++i)
    if (std::strcmp(g_params[i].name, name) == 0) return i;
  return -1;
}

// Stores the value in one column of the named entry; the trace line comes
// first, as for a configuration line.
bool store_param(int side, const char* name, long long value) {
  const char* side_text = side_name(side == 0 ? 0 : 1);
  // Shows the value as it will be stored, after the cut to 16 bits, and appears even when the name
  // turns out to be unknown.
  monitor_print(CH_DEBUG, "set_one_param_value for %s: %s = %d\n", side_text, name,
                static_cast<int>(to_16_bits(value)));
  int i = find_param(name);
  if (i < 0) {
    monitor_print(CH_SYSERR, "Unknown playparam <%s>, ignored\n", name);
    return false;
  }
  (side == 0 ? g_params[i].ns : g_params[i].ew) = to_16_bits(value);
  return true;
}

// Play-rule files are named by configuration values: only a plain file name
// that fits a path inside the folder "playrule" is opened.
bool is_plain_rule_file_name(const char* name) {
  // sizeof counts the prefix with its terminating zero, so a name that passes fits the path buffer
  // completely and is never truncated.
  return is_plain_file_name(name) && std::strlen(name) + sizeof "playrule/" <= static_cast<size_t>(PATH_BUFFER);
}

// strchr also finds the terminating zero, so without the first test skip() would run past the end
// of the line. A blank is not a separator and stays part of an unquoted token.
bool is_rule_separator(char c) { return c != '\0' && std::strchr("\":{},\t\r\n", c) != nullptr; }

// The tokens of one play-rule line, without shared tokenizer state (the
// configuration reader may be in the middle of its own line).
class rule_scanner {
 public:
  explicit rule_scanner(const char* line) : p_(line) { skip(); }
  bool at_end() const { return *p_ == '\0'; }
  // The next token: a quoted one runs to the closing quote; any other to
  // the next separator. Separators after it are skipped.
  const char* next() {
    // No bound is tested while copying: token_ holds 159 characters, the most that fgets in
    // load_param_file can deliver per line.
    size_t n = 0;
    if (*p_ == '"') {
      ++p_;
      while (*p_ && *p_ != '"') token_[n++] = *p_++;
      // A quoted token without a closing quote ends with the line; stepping on then would pass the
      // terminator.
      if (*p_ == '"') ++p_;
    } else {
      while (*p_ && !is_rule_separator(*p_)) token_[n++] = *p_++;
    }
    token_[n] = '\0';
    skip();
    // The result points into the scanner and is overwritten by the next call, so a caller that
    // needs it longer must copy it.
    return token_;
  }

 private:
  // Runs of separators are skipped; a double quote opens the next token.
  void skip() {
    while (is_rule_separator(*p_) && *p_ != '"') ++p_;
  }
  const char* p_;
  char token_[RULE_LINE_MAX + 1];
};

void upper_case(char* text) {
  for (; *text; ++text) *text = ascii_upper(*text);
}

// One line of a play-rule file; the current name carries over to the next line.
void apply_rule_line(const char* line, char (&current)[RULE_LINE_MAX + 1]) {
  // Example: "name": "ld1_n", "valueNS": 900 makes LD1_N current, then stores 900 in its
  // North-South column.
  rule_scanner scan(line);
  bool name_pending = false;
  while (!scan.at_end()) {
    const char* raw = scan.next();
    char token[RULE_LINE_MAX + 1];
    copy_text_bounded(token, sizeof token, raw);
    // The blank between a colon and an opening quote arrives as a token of its own. Dropping it
    // before the name_pending test keeps it from being taken as the name.
    if (token[0] == '\0' || token[0] == ' ') continue;  // not a token that counts
    if (name_pending) {
      copy_text_bounded(current, sizeof current, token);
      upper_case(current);
      name_pending = false;
      continue;
    }
    upper_case(token);
    // The rest of the line is free text and could contain keywords, so scanning stops here.
    if (std::strcmp(token, "COMMENT") == 0) return;
    if (std::strcmp(token, "NAME") == 0) {
      name_pending = true;
    } else if (std::strcmp(token, "VALUENS") == 0 || std::strcmp(token, "VALUEEW") == 0) {
      int side = token[5] == 'N' ? 0 : 1;
      // The value is taken directly, bypassing the blank test above: " 900" is valid because
      // read_decimal skips leading blanks. A keyword at the end of the line stores 0.
      long long value = scan.at_end() ? 0 : read_decimal(scan.next());
      store_param(side, current, value);
    }
  }
}

}  // namespace

bool set_one_param_value(int side, const char* name, int value) {
  return store_param(side, name ? name : "", value);
}

// True means the file was opened and read; unknown names inside it are only logged.
bool load_param_file(const char* name) {
  monitor_print(CH_DEBUG, "load_param_file %s\n", name ? name : "");
  if (!is_plain_rule_file_name(name)) {
    monitor_print(CH_SYSERR, "play-rule file <%s> is not a plain file name, ignored\n",
                  name ? name : "");
    return false;
  }
  char path[PATH_BUFFER];
  std::snprintf(path, sizeof path, "playrule/%s", name);
  FILE* file = nullptr;
  if (!open_file(&file, path, "r", true)) return false;
  char current[RULE_LINE_MAX + 1] = "";
  char line[RULE_LINE_MAX + 1];
  // A line longer than 159 characters arrives in pieces, each applied as a separate line.
  while (std::fgets(line, sizeof line, file)) {
    char first = line[0];
    if (first == '\n' || first == '\r' || first == '#' || first == '*') continue;
    apply_rule_line(line, current);
  }
  std::fclose(file);
  return true;
}

// A key2 starting with a capital F loads a rule file named by value. Otherwise its first letter
// picks the column, North for North-South and East for East-West, in the current language or
// English; other letters are refused. An unknown parameter name is logged but still returns true.
bool set_param_from_config(const char* key2, const char* key3, const char* value) {
  if (!key2 || !*key2) return false;
  if (key2[0] == 'F') return load_param_file(value);
  const char letter = ascii_upper(key2[0]);
  int side;
  if (letter == seat_letter(NORTH) || letter == seat_letter_en(NORTH))
    side = 0;
  else if (letter == seat_letter(EAST) || letter == seat_letter_en(EAST))
    side = 1;
  else
    return false;
  store_param(side, key3 ? key3 : "", read_decimal(value));
  return true;
}

void select_param_side(int side) { g_side = side == 0 ? 0 : 1; }

// Entry 0 is a placeholder and counts as invalid here, although play_param_name does return its
// name.
int get_play_param(int index) {
  if (index < 1 || index >= PLAY_PARAM_COUNT) {
    monitor_print(CH_SYSERR, "p-param param %d invalid\n", index);
    return 0;
  }
  return g_side == 0 ? g_params[index].ns : g_params[index].ew;
}

const char* play_param_name(int index) {
  return (index >= 0 && index < PLAY_PARAM_COUNT) ? g_params[index].name : "???";
}

// Appends the changed parameters, four to a line, and returns the number of lines. Five changed
// entries give (5 + 3) / 4 = 2; with none, out stays untouched.
int print_params(std::string& out, char mark) {
  int printed = 0;
  char piece[64];
  for (int i = 1; i <= LAST_PRINTED; ++i) {
    const play_param& p = g_params[i];
    if (p.ns == p.def && p.ew == p.def) continue;
    if (printed == 0) {
      std::snprintf(piece, sizeof piece, "%cParams     :", mark);
      out += piece;
    } else if (printed % 4 == 0) {
      std::snprintf(piece, sizeof piece, "\n%c           :", mark);
      out += piece;
    }
    out += ' ';
    out += p.name;
    if (p.ns != p.def) {
      std::snprintf(piece, sizeof piece, ".NS=%d", p.ns);
      out += piece;
    }
    if (p.ew != p.def) {
      std::snprintf(piece, sizeof piece, ".EW=%d", p.ew);
      out += piece;
    }
    ++printed;
  }
  if (printed == 0) return 0;
  out += '\n';
  return (printed + 3) / 4;
}

void print_param_mods(int channel, const param_mod_list& list) {
  int count = list.count < 0 ? 0 : (list.count > PARAM_MOD_MAX ? PARAM_MOD_MAX : list.count);
  for (int i = 0; i < count; ++i)
    monitor_print(channel, "%s %d ", play_param_name(list.mods[i].index), list.mods[i].value);
}

// Adds the values recorded in the list, not those in the table. The count is clamped to the array,
// and entries with an invalid number are logged and left out.
int32_t sum_param_mods(const param_mod_list& list) {
  int count = list.count < 0 ? 0 : (list.count > PARAM_MOD_MAX ? PARAM_MOD_MAX : list.count);
  int32_t sum = 0;
  for (int i = 0; i < count; ++i) {
    int index = list.mods[i].index;
    if (index < 1 || index >= PLAY_PARAM_COUNT) {
      monitor_print(CH_SYSERR, "p-param (sum): invalid rule %d (i %d)\n", index, i);
      continue;
    }
    sum += list.mods[i].value;
  }
  return sum;
}

void reset_playparams_for_test() {
  std::memcpy(g_params, initial_params, sizeof g_params);
  g_side = 0;
}
