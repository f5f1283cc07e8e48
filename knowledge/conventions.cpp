/*
 * Holds the lead and signal agreements of both partnerships in one shared state object and
 * converts them to and from the compact code text. A parser starts from the default record,
 * overwrites the fields whose letters it finds at fixed positions and hands the result to the
 * setter, which stores it, raises the changed flag and invalidates the user's play analysis. The
 * opposite path turns a record into text for the log or the configuration, where a record that
 * reads like its default is left out unless forced. Getters return pointers into the shared state,
 * so a later setter call shows through a pointer already held.
 */
#include "knowledge/conventions.h"

#include <cstdio>
#include <cstring>

#include "core/language.h"
#include "core/monitor.h"
#include "playengine/engine.h"

namespace {

// Indexed directly by contract kind, so the suit record has to stay first. The values follow the
// field order of lead_conv.
constexpr lead_conv LEAD_DEFAULTS[2] = {
    {1, 1, 3, 0, 3},  // suit contracts:    -hiA-lo2-ln5-lwN-3cL-
    {1, 1, 1, 0, 1},  // notrump contracts: -hiA-lo2-ln4-lwN-3cH-
};
// The values follow the struct order, in which pc comes last, while the code text puts pc before
// ds and dn. The final 1 is therefore pcY, and the two zeros before it are dsN and dnN.
constexpr signal_conv SIGNAL_DEFAULTS = {1, 0, 1, 0, 2, 1, 1, 0, 0, 1};
// -ldA-lwN-paA-pwN-dcC-maH-mcH-pcY-dsN-dnN-

// The value letters of a field by value; '?' marks a value without a letter
// and is the placeholder that the formatter writes for it.
constexpr char NO_LETTER = '?';
// In these tables a letter's index is the field value: K at index 2 means hi 2. Reordering a table
// would change the meaning of stored codes.
constexpr const char* HI_LETTERS = "?AKC";
constexpr const char* LN_LETTERS = "X425";
constexpr const char* THREE_C_LETTERS = "?HML";
constexpr const char* SIGNAL_LETTERS = "NAC";  // ld, pa
// Value 1 has no letter, and the placeholder holds its index so that C stays 2 and S stays 3.
constexpr const char* DC_LETTERS = "N?CS";
constexpr const char* MA_LETTERS = "?HLO";
constexpr const char* MC_LETTERS = "?HL";
constexpr const char* DISCARD_LETTERS = "NVHL";  // ds, dn

// Lead records are indexed by side, then kind. Both changed flags start true, so the first query
// after start or reset reports a change.
struct conv_state {
  lead_conv lead[2][2] = {{LEAD_DEFAULTS[0], LEAD_DEFAULTS[1]},
                          {LEAD_DEFAULTS[0], LEAD_DEFAULTS[1]}};
  signal_conv signal[2] = {SIGNAL_DEFAULTS, SIGNAL_DEFAULTS};
  bool lead_changed = true;
  bool signal_changed = true;
};
conv_state g_conv;

char letter_of(const char* letters, int value) {
  if (value < 0 || value >= static_cast<int>(std::strlen(letters))) return NO_LETTER;
  return letters[value];
}

// The value of a listed letter; any other character keeps the default.
int value_of(const char* letters, char letter, int fallback) {
  // Both exclusions matter: strchr also finds the terminator, which would turn a missing letter
  // into value 3 for "NAC", and '?' sits at index 0 of several tables, which would give 0 instead
  // of the fallback.
  if (letter == '\0' || letter == NO_LETTER) return fallback;
  const char* p = std::strchr(letters, letter);
  return p ? static_cast<int>(p - letters) : fallback;
}

int yes_no_of(char letter, int fallback) {
  if (letter == 'Y') return 1;
  if (letter == 'N') return 0;
  return fallback;
}

// The character at a position of the code; beyond its end no letter.
char code_at(const char* code, size_t length, size_t position) {
  // The null character makes a short code work: value_of and yes_no_of answer it with the
  // fallback, so fields past the end keep their defaults.
  return position < length ? code[position] : '\0';
}

// With a two-letter name this adds exactly four characters, the stride that the parsers count on.
void append_element(std::string& out, const char* name, char letter) {
  out += name;
  out += letter;
  out += '-';
}

// Seats 2 and 3 pass because callers reduce the side with & 1. The kind must be exactly 0 or 1,
// since the lead setter and parser use it as an array index.
bool check_side_kind(int side, int kind, const char* what) {
  if (side >= 0 && side <= 3 && (kind == CONTRACT_SUIT || kind == CONTRACT_NOTRUMP)) return true;
  monitor_print(CH_SYSERR, "%s: side %d or contract kind %d invalid\n", what, side, kind);
  return false;
}

}  // namespace

const lead_conv* get_lead_conv(int side, int kind) {
  return &g_conv.lead[side & 1][kind == CONTRACT_SUIT ? 0 : 1];
}
const signal_conv* get_signal_conv(int side) { return &g_conv.signal[side & 1]; }
const lead_conv* get_lead_conv_default(int kind) {
  return &LEAD_DEFAULTS[kind == CONTRACT_SUIT ? 0 : 1];
}
const signal_conv* get_signal_conv_default() { return &SIGNAL_DEFAULTS; }

bool set_lead_conv(int side, int kind, const lead_conv& record) {
  if (!check_side_kind(side, kind, "set_lead_conv")) return false;
  g_conv.lead[side & 1][kind] = record;
  g_conv.lead_changed = true;
  invalidate_user_play_info();
  return true;
}

bool set_signal_conv(int side, const signal_conv& record) {
  if (!check_side_kind(side, CONTRACT_SUIT, "set_signal_conv")) return false;
  g_conv.signal[side & 1] = record;
  g_conv.signal_changed = true;
  invalidate_user_play_info();
  return true;
}

bool set_lead_conv_from_code(int side, int kind, const char* code) {
  if (!check_side_kind(side, kind, "set_lead_conv_from_code")) return false;
  // A null code counts as empty text, so the call stores the plain defaults.
  if (!code) code = "";
  size_t n = std::strlen(code);
  lead_conv r = LEAD_DEFAULTS[kind];
  r.hi = value_of(HI_LETTERS, code_at(code, n, 3), r.hi);
  size_t offset = 0;
  char o = code_at(code, n, 6);
  // In "-hiA-lo2-ln5-" position 6 is the o of lo, but in the older "-hiA-ln5-" it is the n of ln.
  // When lo is present, all later elements sit four places further on, so the ln letter moves from
  // 7 to 11.
  if (o == 'o' || o == 'O') {  // the lo element; the older form has none
    // Anything but '1' means the second highest, including the end of the text.
    r.lo = code_at(code, n, 7) == '1' ? 0 : 1;
    offset = 4;
  }
  char ln = code_at(code, n, offset + 7);
  r.ln = ln == '3' ? 3 : value_of(LN_LETTERS, ln, r.ln);  // "ln3" means the same as "ln5"
  r.lw = yes_no_of(code_at(code, n, offset + 11), r.lw);
  r.three_c = value_of(THREE_C_LETTERS, code_at(code, n, offset + 15), r.three_c);
  return set_lead_conv(side, kind, r);
}

bool set_signal_conv_from_code(int side, const char* code) {
  if (!check_side_kind(side, CONTRACT_SUIT, "set_signal_conv_from_code")) return false;
  if (!code) code = "";
  size_t n = std::strlen(code);
  // Element 0 has its letter at position 3 and each further element four later, so dc, element 4,
  // is read at 19.
  auto at = [&](int element) { return code_at(code, n, 3 + 4 * static_cast<size_t>(element)); };
  signal_conv r = SIGNAL_DEFAULTS;
  r.ld = value_of(SIGNAL_LETTERS, at(0), r.ld);
  r.lw = yes_no_of(at(1), r.lw);
  r.pa = value_of(SIGNAL_LETTERS, at(2), r.pa);
  r.pw = yes_no_of(at(3), r.pw);
  r.dc = value_of(DC_LETTERS, at(4), r.dc);
  r.ma = value_of(MA_LETTERS, at(5), r.ma);
  r.mc = value_of(MC_LETTERS, at(6), r.mc);
  // Unlike the other yes/no fields, any character except N reads as yes here; only text that ends
  // earlier keeps the default.
  if (at(7) != '\0') r.pc = at(7) == 'N' ? 0 : 1;
  r.ds = value_of(DISCARD_LETTERS, at(8), r.ds);
  r.dn = value_of(DISCARD_LETTERS, at(9), r.dn);
  return set_signal_conv(side, r);
}

std::string lead_conv_code(const lead_conv& r) {
  std::string out = "-";
  append_element(out, "hi", letter_of(HI_LETTERS, r.hi));
  append_element(out, "lo", r.lo == 0 ? '1' : '2');
  append_element(out, "ln", letter_of(LN_LETTERS, r.ln));
  append_element(out, "lw", r.lw ? 'Y' : 'N');
  append_element(out, "3c", letter_of(THREE_C_LETTERS, r.three_c));
  return out;
}

// The order of these calls must match the element numbers in set_signal_conv_from_code, with pc as
// element 7 ahead of ds and dn.
std::string signal_conv_code(const signal_conv& r) {
  std::string out = "-";
  append_element(out, "ld", letter_of(SIGNAL_LETTERS, r.ld));
  append_element(out, "lw", r.lw ? 'Y' : 'N');
  append_element(out, "pa", letter_of(SIGNAL_LETTERS, r.pa));
  append_element(out, "pw", r.pw ? 'Y' : 'N');
  append_element(out, "dc", letter_of(DC_LETTERS, r.dc));
  append_element(out, "ma", letter_of(MA_LETTERS, r.ma));
  append_element(out, "mc", letter_of(MC_LETTERS, r.mc));
  append_element(out, "pc", r.pc ? 'Y' : 'N');
  append_element(out, "ds", letter_of(DISCARD_LETTERS, r.ds));
  append_element(out, "dn", letter_of(DISCARD_LETTERS, r.dn));
  return out;
}

char* lead_conv_text(int side, int kind, char* buffer, size_t size) {
  if (!buffer || size == 0) return buffer;
  // Reduced to 0 or 1 first, so that the printed kind name and the record fetched below agree for
  // any kind passed in.
  kind = kind == CONTRACT_SUIT ? 0 : 1;
  std::snprintf(buffer, size, "%s.%s: %s", side_name(side & 1), contract_kind_name_padded(kind),
                lead_conv_code(*get_lead_conv(side, kind)).c_str());
  return buffer;
}

char* signal_conv_text(int side, char* buffer, size_t size) {
  if (!buffer || size == 0) return buffer;
  std::snprintf(buffer, size, "%s: %s", side_name(side & 1),
                signal_conv_code(*get_signal_conv(side)).c_str());
  return buffer;
}

void write_lead_conv_config(const char* prefix, std::string& out, bool force) {
  english_phase english;  // the configuration lines use the English names
  for (int kind = 0; kind < 2; ++kind) {
    std::string fallback = lead_conv_code(LEAD_DEFAULTS[kind]);
    for (int side = 0; side < 2; ++side) {
      std::string code = lead_conv_code(g_conv.lead[side][kind]);
      // Compared as text, not field by field: values that print the same letter count as equal,
      // while a field printed as '?' differs from a default that has a letter and is written out.
      if (!force && code == fallback) continue;
      out += prefix ? prefix : "";
      out += '.';
      out += side_name(side);
      out += '.';
      out += contract_kind_name(kind);
      out += " = " + code + "\n";
    }
  }
}

void write_signal_conv_config(const char* prefix, std::string& out, bool force) {
  english_phase english;
  std::string fallback = signal_conv_code(SIGNAL_DEFAULTS);
  for (int side = 0; side < 2; ++side) {
    // As for leads, the comparison is by text: a pc of 5 prints Y like the default 1, so it alone
    // does not cause a line.
    std::string code = signal_conv_code(g_conv.signal[side]);
    if (!force && code == fallback) continue;
    out += prefix ? prefix : "";
    out += '.';
    out += side_name(side);
    out += " = " + code + "\n";
  }
}

// Returning the old value lets a caller test and clear the flag in one call by passing false.
bool set_lead_conv_changed(bool flag) {
  bool previous = g_conv.lead_changed;
  g_conv.lead_changed = flag;
  return previous;
}

bool set_signal_conv_changed(bool flag) {
  bool previous = g_conv.signal_changed;
  g_conv.signal_changed = flag;
  return previous;
}

// Restores the default records and sets both changed flags, but unlike the setters does not
// invalidate the user's play analysis.
void reset_conventions_for_test() { g_conv = conv_state{}; }
