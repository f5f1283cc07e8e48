/*
 * Turns codes for strains, ranks, seats, cards, calls, modes and word rows into text of the
 * current language, and reads such letters and texts back into codes. One shared language index
 * selects the entries of the language tables, so a change of it alters the results of later calls
 * on both the printing and the parsing side. set_language_from_code stores the configured choice
 * and starts an English phase; apply_configured_language ends that phase and puts the choice in
 * force. Many results lie in static buffers that a later call overwrites, so a caller uses or
 * copies a text before asking for the next one.
 */
#include "core/language.h"

#include <cstdio>
#include <cstring>

#include "core/auction.h"
#include "core/bidsys.h"
#include "core/config.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/helpers.h"
#include "core/language_tables.h"
#include "core/monitor.h"
#include "playengine/engine.h"

namespace {

// current indexes the language tables without a further check, so it must stay within 0 to
// LANGUAGE_COUNT - 1. saved counts only while english_phase is set: use_english_texts writes it
// anew at the start of each phase.
struct language_state {
  int current = LANG_ENGLISH;
  int saved = LANG_ENGLISH;    // the language to return to when the English phase ends
  bool english_phase = false;  // English in force in place of the saved language
  bool language_found = false; // the key `language` named one of the six languages
};
language_state g_lang;

// get_word_colon, get_word_padded and get_word_upper share this buffer.
constexpr int WORD_BUFFER = 256;
char g_word_buffer[WORD_BUFFER];

// The letters, codes and keys of the languages stand in one order, the order of the table columns:
// index 4 is 'A', "DAN" and "DA". A new language needs its entry at the same index in each of
// them.
constexpr const char* LANGUAGE_LETTERS = "EDFIAP";
constexpr const char* LANGUAGE_LETTERS_LOWER = "edfiap";
constexpr const char* LANGUAGE_CODES[LANGUAGE_COUNT] = {"ENG", "DEU", "FRA", "ITA", "DAN", "POL"};
constexpr const char* LANGUAGE_CODES_LOWER[LANGUAGE_COUNT] = {"eng", "deu", "fra",
                                                              "ita", "dan", "pol"};
// Matched against the first two letters of the configured value, so "de", "DEU" and "Deutsch" all
// select index 1.
constexpr const char* LANGUAGE_KEYS[LANGUAGE_COUNT] = {"EN", "DE", "FR", "IT", "DA", "PO"};
constexpr const char* CHEATING_LETTERS = "NCODSWA";
constexpr const char* LEAD_KIND_LETTERS = "SN";
// Indexed by the vulnerability code: 0 none, 1 North-South, 2 East-West, 3 both. These words do
// not change with the language.
constexpr const char* PBN_VULNERABILITY[4] = {"None", "NS", "EW", "All"};
constexpr const char* PBN_SCORING[3] = {"Rubber", "IMP", "MP"};

int cur() { return g_lang.current; }  // the column of the current language

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// Gives exactly one character for any level, so call texts keep their layout: a level of 10 or
// more prints '?' and not two digits.
char level_digit(int level) {
  return (level >= 0 && level <= 9) ? static_cast<char>('0' + level) : '?';
}

// The position of the upper-cased letter in the letter string; NUL and
// absent letters give not_found.
int letter_position(const char* letters, char letter, int not_found) {
  char c = ascii_upper(letter);
  // strchr also finds the terminating NUL, so without this test an empty letter would give the
  // length of the string as its code.
  if (c == '\0') return not_found;
  const char* p = std::strchr(letters, c);
  return p ? static_cast<int>(p - letters) : not_found;
}

// The letter's position in the current language's letter string.
int local_letter(const char* const (&table)[LANGUAGE_COUNT], char letter, int not_found) {
  return letter_position(table[cur()], letter, not_found);
}

// The bound is the length of the string itself, so a code past the last letter gives '?' and never
// the NUL or a byte behind it.
char letter_at(const char* letters, int code) {
  if (code < 0 || code >= static_cast<int>(std::strlen(letters))) return '?';
  return letters[code];
}

// N is deduced from the table row, so the range check follows the table when entries are added or
// removed.
template <std::size_t W, std::size_t N>
const char* entry(const lang::fixed_entry<W> (&row)[N], int code, const char* fallback) {
  return (code >= 0 && code < static_cast<int>(N)) ? row[code].text : fallback;
}

// Copies an entry into the buffer and removes its trailing blanks, never the
// first character.
template <std::size_t N>
const char* trimmed(char (&buffer)[N], const char* text) {
  // A text longer than the buffer is cut to N - 1 characters here, so the length measured next
  // always lies inside the buffer.
  std::snprintf(buffer, N, "%s", text);
  std::size_t len = std::strlen(buffer);
  while (len > 1 && buffer[len - 1] == ' ') --len;
  buffer[len] = '\0';
  return buffer;
}

const char* word(int row) {
  // A row outside the table is turned into the WORD_MISSING row, so callers get a text and not a
  // null pointer.
  if (row < 0 || row >= WORD_COUNT) row = WORD_MISSING;
  return lang::word_table[row][cur()];
}

// The rank letters of one suit of a hand block from the ace down, each
// followed by a blank, or "-" for a void; returns the number of cards.
int holding_text(const uint8_t* suit, char* out) {
  // Each card takes two characters, so a full suit of thirteen needs 26 and a NUL; out must have
  // at least 27 bytes. The trace buffers have 32.
  int n = 0;
  for (int rank = RANK_ACE; rank >= 0; --rank) {
    if (!suit[rank]) continue;
    out[2 * n] = rank_letter(rank);
    out[2 * n + 1] = ' ';
    ++n;
  }
  if (n == 0) {
    out[0] = '-';
    out[1] = '\0';
  } else {
    out[2 * n] = '\0';
  }
  return n;
}

}  // namespace

// ---- language state ----------------------------------------------------

int get_ui_language() { return g_lang.current; }

// An index out of range is ignored and the old language stays. The change does not touch saved, so
// one made during an English phase is lost when the phase ends with restore_ui_language.
// lookup_keyword compares this index with that of its table and rebuilds the table when they
// differ.
void set_ui_language(int language) {
  if (language >= 0 && language < LANGUAGE_COUNT) g_lang.current = language;
}

bool is_english_phase() { return g_lang.english_phase; }
bool is_language_found() { return g_lang.language_found; }

void use_english_texts() {
  // A second call during the phase must not save again: current is English by then, and the real
  // language would be lost. Phases therefore do not nest, and one restore ends them.
  if (g_lang.english_phase) return;
  g_lang.saved = g_lang.current;
  g_lang.current = LANG_ENGLISH;
  g_lang.english_phase = true;
}

void restore_ui_language() {
  // Outside a phase saved may hold an old language, so nothing is restored.
  if (!g_lang.english_phase) return;
  g_lang.english_phase = false;
  g_lang.current = g_lang.saved;
}

// Null, an empty text or an unknown key selects English and clears language_found, which tells
// this case from a configured "EN". A text of one letter matches no key, because its second
// character is the NUL.
void set_language_from_code(const char* code) {
  int selected = LANG_ENGLISH;
  bool found = false;
  if (code && code[0] != '\0') {
    char a = ascii_upper(code[0]), b = ascii_upper(code[1]);
    for (int i = 0; i < LANGUAGE_COUNT; ++i) {
      if (a == LANGUAGE_KEYS[i][0] && b == LANGUAGE_KEYS[i][1]) {
        selected = i;
        found = true;
        break;
      }
    }
  }
  g_lang.language_found = found;
  // The rest of the configuration file is read in English: the selection
  // becomes the language to return to, also when an English phase is
  // already in force.
  g_lang.saved = selected;
  g_lang.current = LANG_ENGLISH;
  g_lang.english_phase = true;
}

// The saved language comes into force only when the key named one; otherwise the language now
// current stays. Language and phase are settled before the default bidding systems are loaded, so
// any text fetched during that load is already in the final language.
void apply_configured_language() {
  if (g_lang.language_found && g_lang.english_phase) g_lang.current = g_lang.saved;
  g_lang.english_phase = false;
  load_default_bidding_systems(false);
}

// ---- letter parsers ------------------------------------------------------

int strain_from_letter(char letter) { return local_letter(lang::strain_letters, letter, 255); }
// Not found is 15, which lies above RANK_ACE, so the range test in parse_card_text rejects it. The
// strain and seat parsers give 255 for the same purpose.
int rank_from_letter(char letter) { return local_letter(lang::rank_letters, letter, 15); }
int seat_from_letter(char letter) { return local_letter(lang::seat_letters, letter, 255); }
int view_from_letter(char letter) { return local_letter(lang::view_letters, letter, 99); }
// Not found is 0 here and in step_kind_from_letter, the same value as the first letter of the
// string, so a caller cannot tell an unknown letter from that one.
int gmode_from_letter(char letter) { return local_letter(lang::gmode_letters, letter, 0); }
int player_kind_from_letter(char letter) {
  return local_letter(lang::player_kind_letters, letter, 255);
}
int side_from_letter(char letter) { return local_letter(lang::side_letters, letter, 255); }
int step_kind_from_letter(char letter) { return local_letter(lang::step_kind_letters, letter, 0); }
int cheating_from_letter(char letter) { return letter_position(CHEATING_LETTERS, letter, 255); }
int lead_kind_from_letter(char letter) { return letter_position(LEAD_KIND_LETTERS, letter, 255); }

// With fixed_letters the result fits PBN_SCORING in every language: 'M' gives 2 (MP), 'R' gives 0
// (Rubber), and any other letter, NUL included, gives 1 (IMP). With the letters of the current
// language an unknown one gives 9, which scoring_name shows as question marks.
int scoring_from_letter(char letter, bool fixed_letters) {
  if (!fixed_letters) return local_letter(lang::scoring_letters, letter, 9);
  char c = ascii_upper(letter);
  if (c == 'B' || c == 'M') return 2;
  if (c == 'C' || c == 'R') return 0;
  return 1;
}

// ---- letter accessors ----------------------------------------------------

char rank_letter(int rank) { return letter_at(lang::rank_letters[cur()], rank); }
char seat_letter(int seat) { return letter_at(lang::seat_letters[cur()], seat); }
char step_kind_letter(int kind) { return letter_at(lang::step_kind_letters[cur()], kind); }
char language_letter(int index) { return letter_at(LANGUAGE_LETTERS, index); }
char language_letter_lower(int index) { return letter_at(LANGUAGE_LETTERS_LOWER, index); }

// ---- names -------------------------------------------------------------

const char* strain_abbrev(int strain) { return entry(lang::strain_abbrevs[cur()], strain, "??"); }

const char* strain_name_padded(int strain) {
  return entry(lang::strain_names[cur()], strain, "????? ");
}

const char* strain_name(int strain) {
  // Each name function has a buffer of its own, so strain_name and seat_name can stand in one
  // print call, but two calls of strain_name there would both show the same text.
  static char buffer[16];
  return trimmed(buffer, strain_name_padded(strain));
}

const char* seat_name_padded(int seat) { return entry(lang::seat_names[cur()], seat, "????"); }

const char* seat_name(int seat) {
  static char buffer[16];
  return trimmed(buffer, seat_name_padded(seat));
}

const char* view_name(int view) { return entry(lang::view_names[cur()], view, "?????????"); }

const char* cheating_name(int mode) {
  // The range 0 to 6 matches the seven letters of CHEATING_LETTERS; a new mode needs a letter, a
  // name in each language and a wider bound.
  return (mode >= 0 && mode <= 6) ? lang::cheating_names[cur()][mode] : "???????";
}

const char* gmode_name_padded(int gmode) {
  return entry(lang::gmode_names[cur()], gmode, "??????????");
}

const char* scoring_name(int method, bool pbn) {
  static char buffer[16];
  // The range is checked before either table is read, since both the PBN words and the local names
  // are indexed directly.
  if (method < 0 || method > 2) return "???????";
  if (pbn) return PBN_SCORING[method];
  return trimmed(buffer, lang::scoring_names[cur()][method].text);
}

const char* scoring_long_name(int method) {
  return entry(lang::scoring_long_names[cur()], method, "???????");
}

const char* player_kind_name_padded(int kind) {
  return entry(lang::player_kind_names[cur()], kind, "????????");
}

const char* player_kind_name(int kind) {
  static char buffer[16];
  return trimmed(buffer, player_kind_name_padded(kind));
}

const char* vulnerability_name(int vul, bool pbn) {
  if (vul < 0 || vul > 3) return "????";
  if (pbn) return PBN_VULNERABILITY[vul];
  // Nobody vulnerable has the same mark in all languages, so entry 0 of the language table is not
  // used here.
  if (vul == 0) return "---  ";
  return lang::vulnerability_names[cur()][vul].text;
}

const char* side_name(int side) {
  static char buffer[8];
  if (side != 0 && side != 1) return "???";
  // The sides borrow the vulnerability names: side 0 takes entry 1 (North-South) and side 1 entry
  // 2 (East-West), without their padding.
  return trimmed(buffer, lang::vulnerability_names[cur()][side + 1].text);
}

const char* contract_kind_name_padded(int kind) {
  return entry(lang::contract_kind_names[cur()], kind, "????");
}

const char* contract_kind_name(int kind) {
  static char buffer[8];
  return trimmed(buffer, contract_kind_name_padded(kind));
}

const char* step_kind_name_padded(int kind) {
  return entry(lang::step_kind_names[cur()], kind, "???");
}

const char* step_kind_name(int kind) {
  static char buffer[20];
  return trimmed(buffer, step_kind_name_padded(kind));
}

const char* step_kind_plural_name(int kind) {
  return entry(lang::step_kind_plurals[cur()], kind, "???");
}

const char* doubling_mark(int doubling) {
  switch (doubling) {
    case 1: return " ";
    case 2: return "x ";
    case 4: return "xx";
    default: return "??";
  }
}

const char* doubled_word(int doubling) {
  if (doubling == 1) return "";
  if (doubling != 2 && doubling != 4) return "???";
  // Italian inflects the word with the number and gender of the contract, which is taken from the
  // game state and not from an argument: three spades doubled is "contrate", three notrump
  // "contrati". At level 1 the table word is used.
  if (cur() == LANG_ITALIAN && get_contract_level() >= 2) {
    bool notrump = get_contract_strain() == NOTRUMP;
    if (doubling == 2) return notrump ? "contrati" : "contrate";
    return notrump ? "surcontrati" : "surcontrate";
  }
  return doubling == 2 ? lang::doubled_words[cur()] : lang::redoubled_words[cur()];
}

char conv_letter_count() { return lang::count_letters[cur()]; }
char conv_letter_attitude() { return lang::attitude_letters[cur()]; }
char conv_letter_none() { return lang::none_letters[cur()]; }
char conv_letter_high() { return lang::high_letters[cur()]; }
char conv_letter_lead() { return lang::lead_letters[cur()]; }
char conv_letter_partner() { return lang::partner_letters[cur()]; }
// Takes the first letter of word row 27, so a new wording of that row also changes this convention
// letter.
char conv_letter_declarer() { return word(27)[0]; }

const char* high_low_word() { return lang::high_low_words[cur()]; }
const char* low_high_word() { return lang::low_high_words[cur()]; }

const char* text_sound_word(int kind) {
  static char buffer[32];
  // Kind 1 is sound and kind 3 both, joined by a plus sign; any other value gives the word for
  // text.
  if (kind == 1) return lang::sound_words[cur()];
  if (kind == 3) {
    std::snprintf(buffer, sizeof buffer, "%s + %s", lang::text_words[cur()],
                  lang::sound_words[cur()]);
    return buffer;
  }
  return lang::text_words[cur()];
}

const char* missing_text_marker() { return lang::missing_markers[cur()]; }

const char* language_code() { return LANGUAGE_CODES[cur()]; }
const char* language_code_lower() { return LANGUAGE_CODES_LOWER[cur()]; }

const char* language_dir_name() {
  static char buffer[8];
  std::snprintf(buffer, sizeof buffer, "V%s", language_code());
  return buffer;
}

// ---- point announcements -------------------------------------------------

int points_to_call_code(int points) {
  // Points 0 to 40 take the codes 192 to 232, so 12 points are 204. Their upper four bits are 12
  // to 14, far above the levels 1 to 7 of real bids, so the two kinds share one number range
  // without clashing.
  if (points < 0) return 192;
  if (points > 40) return 232;
  return 192 + points;
}

// Codes outside the range are clamped to 0 or 40, so the result has a meaning only after
// is_points_call_code has agreed.
int call_code_to_points(int code) {
  if (code < 192) return 0;
  if (code > 232) return 40;
  return code - 192;
}

bool is_points_call_code(int code) { return code >= 192 && code <= 232; }

// ---- cards and calls ----------------------------------------------------

const char* card_text(int card) {
  static char text[3];
  // A card's suit is its low two bits; any other bit set makes it no card.
  text[0] = card < 0 ? '?' : ascii_lower(strain_abbrev(card & 0xC3)[0]);
  // The rank lies above the two suit bits: card 50 is 12 * 4 + 2, rank 12 of suit 2.
  text[1] = (card >= 0 && card <= 55) ? rank_letter(card >> 2) : '?';
  text[2] = '\0';
  return text;
}

int parse_card_text(const char* text) {
  if (!text || text[0] == '\0' || text[1] == '\0') return NO_CARD;
  // Only the four suits and the ranks two to ace make a card.
  auto card_of = [](char suit_letter, char rank_letter_) {
    // Both letters are read in the current language. Notrump and the not-found values 255 and 15
    // fail the range tests below.
    int suit = strain_from_letter(suit_letter);
    int rank = rank_from_letter(rank_letter_);
    return (suit <= SPADES && rank <= RANK_ACE) ? make_card(rank, suit) : NO_CARD;
  };
  // Both orders are accepted, suit first being tried first, so a pair that could be read either
  // way is taken as suit and rank. Characters after the second are ignored.
  int card = card_of(text[0], text[1]);
  if (card == NO_CARD) card = card_of(text[1], text[0]);
  return card;
}

const char* call_text(int call, char style) {
  static char text[40];
  if (call < 0 || call > 255 || call == NO_CALL) return std::strcpy(text, "---");
  // Must come before the code is split: 204 would otherwise be taken for a call with level 12 and
  // strain 12.
  if (is_points_call_code(call)) {
    // The wide styles fill three columns for numbers of one or two digits: 204 gives "12 " in
    // style 's' and "12" in style 'p'.
    bool wide = style == 'l' || style == 's' || style == 'x';
    std::snprintf(text, sizeof text, wide ? "%2d " : "%d", call_code_to_points(call));
    return text;
  }
  // A call is level * 16 + strain. Double, pass and redouble are strain values of their own, and
  // their level is not looked at.
  int strain = call & 15, level = call >> 4;
  const char* fixed = nullptr;
  if (strain == CALL_DOUBLE) {
    if (style == 'Q') fixed = " X ";
    else if (style == 'g' || style == 'l') fixed = lang::double_long[cur()];
    else if (style == 'x') fixed = lang::double_short[cur()];
    else fixed = " x ";
  } else if (strain == CALL_PASS) {
    if (style == 'Q') fixed = " P ";
    else if (style == 'g' || style == 'l') fixed = lang::pass_long[cur()];
    else if (style == 'q') fixed = " p ";
    else if (style == 'x') fixed = " P ";
    else fixed = " - ";
  } else if (strain == CALL_REDOUBLE) {
    if (style == 'Q') fixed = " XX";
    else if (style == 'g' || style == 'l') fixed = lang::redouble_long[cur()];
    else if (style == 'x') fixed = lang::redouble_short[cur()];
    else fixed = " xx";
  }
  if (fixed) {
    std::snprintf(text, sizeof text, "%s", fixed);
    return text;
  }
  // A bid.
  switch (style) {
    // These styles differ from their base style only in the words for pass, double and redouble,
    // which are done by now, so a bid needs just the base styles.
    case 'x': case 'l': style = 's'; break;
    case 'q': style = 'p'; break;
    case 'Q': style = 'P'; break;
    case 'g': style = 'f'; break;
    default: break;
  }
  int n = 0;
  text[n++] = level_digit(level);
  // A blank parts level and suit except in the compact styles 'p', 'P' and 't'; notrump always
  // follows its digit directly.
  if (style != 'p' && style != 'P' && strain != NOTRUMP && style != 't') text[n++] = ' ';
  if (style == 'f' && strain < NOTRUMP) {
    text[n++] = '\\';
    text[n++] = 's';
  }
  // strcat looks for the end of the text, and the static buffer still holds the previous call, so
  // the NUL must be set first.
  text[n] = '\0';
  std::strcat(text, strain_abbrev(strain));
  if (style == 'p')
    for (char* p = text; *p; ++p) *p = ascii_lower(*p);
  return text;
}

const char* call_text_marked(int call, char style, bool alerted) {
  static char text[40];
  // The text is copied because the marks are written into it and call_text's own buffer should
  // stay as returned.
  std::snprintf(text, sizeof text, "%s", call_text(call, style));
  // Exactly four characters: short texts padded, longer ones cut after
  // their third, the fourth always a blank.
  for (std::size_t i = std::strlen(text); i < 3; ++i) text[i] = ' ';
  text[3] = ' ';
  text[4] = '\0';
  if (alerted) {
    // The mark takes the third place when it is blank and the fourth otherwise: " x " becomes " x~
    // " and " xx" becomes " xx~".
    if (text[2] == ' ') text[2] = '~';
    else text[3] = '~';
  }
  return text;
}

const char* call_words(int call) {
  static char text[48];
  if (call < 0 || call > 255 || call == NO_CALL) return std::strcpy(text, "---");
  if (is_points_call_code(call)) {
    std::snprintf(text, sizeof text, "%s", call_text(call, 's'));
    return text;
  }
  int strain = call & 15, level = call >> 4;
  if (strain == CALL_DOUBLE || strain == CALL_REDOUBLE || strain == CALL_PASS) {
    std::snprintf(text, sizeof text, "%s", strain_name(strain));
    return text;
  }
  // A preference replaces the German table name of hearts by "Herz"; it must be tested before the
  // general form below, which would print the table name.
  if (cur() == LANG_GERMAN && strain == HEARTS &&
      (get_preference_flags2() & PREF2_HERZ_STATT_COEUR)) {
    std::snprintf(text, sizeof text, "%c Herz", level_digit(level));
    return text;
  }
  const char* plural = "";
  // Only English and French add an ending from level 2 up. English adds "s" to notrump too; French
  // leaves notrump alone and gives diamonds an "x", as in carreaux.
  if (level >= 2 && strain <= NOTRUMP) {
    if (cur() == LANG_ENGLISH) plural = "s";
    else if (cur() == LANG_FRENCH && strain != NOTRUMP) plural = strain == DIAMONDS ? "x" : "s";
  }
  std::snprintf(text, sizeof text, "%c %s%s", level_digit(level), strain_name(strain), plural);
  return text;
}

int parse_call_text(const char* text, bool points_mode, int* level_out, int* strain_out,
                    int* flags_out) {
  // The start values are a pass, so the branches for '-' and 'P' only have to move past the
  // character.
  int level = 0, strain = CALL_PASS, flags = 0;
  const char* p = text ? text : "";
  if (*p == ' ') ++p;
  bool read = false;
  if (points_mode || get_gmode() == GM_MINI) {
    // A digit counts as points only when a blank, the end or another digit follows, so "1" and
    // "12" are points while a digit with a strain letter is still read as a bid.
    if (is_digit(p[0]) && (p[1] == ' ' || p[1] == '\0' || is_digit(p[1]))) {
      int points = p[0] - '0';
      int used = 1;
      if (is_digit(p[1])) {
        points = points * 10 + (p[1] - '0');
        used = 2;
      }
      int code = points_to_call_code(points);  // above 40 counts as 40
      // The points code is split like a bid so that the return expression puts it together again:
      // "12" gives 204, level 12 and strain 12, and 12 * 16 + 12 is 204.
      level = code >> 4;
      strain = code & 15;
      p += used;
      read = true;
    } else if (p[0] == '-') {
      ++p;
      read = true;
    }
  }
  bool valid = true;
  if (!read) {
    char c = ascii_upper(p[0]);
    if (c == '-' || c == 'P') {
      ++p;
    } else if (c == 'X') {
      if (ascii_upper(p[1]) == 'X') {
        strain = CALL_REDOUBLE;
        p += 2;
      } else {
        strain = CALL_DOUBLE;
        ++p;
      }
    } else if (is_digit(p[0])) {
      level = p[0] - '0';
      ++p;
      strain = strain_from_letter(*p);  // 255 for an unknown letter
      // At the end of the text the pointer stays on the NUL, so the tests for marks below do not
      // read past it.
      if (*p) ++p;
      if (strain == NOTRUMP && *p) ++p;  // "1NT", "1SA"
    } else {
      // No level digit: no call.
      level = 0;
      strain = 255;
      valid = false;
    }
  }
  if (valid) {
    // A mark must follow the call directly, as blanks are not skipped here. An 'n' as third
    // character of a bracket mark adds the note flag: "[An" gives alert and note.
    if ((p[0] == '(' && p[1] == '!') || p[0] == '!' || p[0] == '~') {
      flags = CALL_FLAG_ALERT;
    } else if (p[0] == '[' && p[1] == 'A') {
      flags = CALL_FLAG_ALERT;
      if (p[2] == 'n' || p[2] == 'N') flags |= CALL_FLAG_NOTE;
    } else if (p[0] == '[' && (ascii_upper(p[1]) == 'I' || ascii_upper(p[1]) == 'S')) {
      flags = CALL_FLAG_INFO;
      if (p[2] == 'n' || p[2] == 'N') flags |= CALL_FLAG_NOTE;
    }
  }
  if (level_out) *level_out = level;
  if (strain_out) *strain_out = strain;
  if (flags_out) *flags_out = flags;
  // An unknown strain letter shows in the sum: level 1 gives 16 + 255 = 271, which is above 255
  // and which call_text prints as "---".
  return level * 16 + strain;
}

int parse_contract_text(const char* text, int* contract_out, int* doubling_out) {
  // Blanks and tabs are dropped first, so "3 N XX" and "3NXX" read alike; at most 15 characters
  // are kept.
  char packed[16];
  int n = 0;
  for (const char* p = text ? text : ""; *p && n < 15; ++p)
    if (*p != ' ' && *p != '\t') packed[n++] = *p;
  packed[n] = '\0';
  // Fewer than two characters give 0, no contract, while a longer text that names none gives
  // CALL_PASS.
  int contract = 0, doubling = 1;
  if (n >= 2) {
    int strain = strain_from_letter(packed[1]);
    if (packed[0] >= '1' && packed[0] <= '7' && strain <= NOTRUMP)
      contract = (packed[0] - '0') * 16 + strain;
    else
      contract = CALL_PASS;
    // Each X doubles the factor, up to 4: "XX" goes from 1 to 2 to 4 and a third X changes
    // nothing. Other letters, such as the second one of "NT", are passed over.
    for (int i = 2; i < n; ++i)
      if (ascii_upper(packed[i]) == 'X' && doubling < 4) doubling *= 2;
  }
  if (contract_out) *contract_out = contract;
  if (doubling_out) *doubling_out = doubling;
  return contract;
}

// The order of the tests decides between letters with two meanings. Without strict, 'N' needs its
// second letter: "None" gives 0 and "NS" 1. With strict, 'N' is always North-South.
int parse_vulnerability(const char* text, bool strict) {
  const char* t = text ? text : "";
  char c = ascii_upper(t[0]);
  if (c == '-' || c == 'L') return 0;
  if (c == 'A' || c == 'B' || c == 'T') return 3;
  if (!strict) {
    if (c == 'N') {
      char d = ascii_upper(t[1]);
      return (d == 'O' || d == 'E') ? 0 : 1;  // "None", else North-South
    }
    if (c == 'O' && ascii_upper(t[1]) == 'B') return 3;
  }
  if (c == 'N') return 1;
  if (c == 'E') return 2;
  if (c == '\0') return 0;
  // Only a letter that no fixed test has taken gets here, so the seat letters of the current
  // language add to the fixed ones and cannot override them. What is still unknown counts as
  // nobody vulnerable.
  const char* seats = lang::seat_letters[cur()];
  if (c == seats[NORTH]) return 1;
  if (c == seats[EAST]) return 2;
  return 0;
}

const char* date_text(const std::tm* time, char style) {
  static char text[64];
  text[0] = '\0';
  // A null time stands for the start of the session; when there is none either, the result is an
  // empty text and not null.
  const std::tm* t = time ? time : get_session_start_time();
  if (!t) return text;
  const char* month = (t->tm_mon >= 0 && t->tm_mon <= 11) ? lang::month_names[cur()][t->tm_mon].text
                                                          : "???";
  int year = t->tm_year + 1900;
  switch (style) {
    case 'C':
      // The double remainder keeps the year within 00 to 99 even when it is negative: -5 gives 95.
      std::snprintf(text, sizeof text, "%02d%s%02d", (year % 100 + 100) % 100, month, t->tm_mday);
      break;
    case 'L':
    case 'E':
    case 'S': {
      int n;
      if (cur() == LANG_ENGLISH)
        n = std::snprintf(text, sizeof text, "%s/%02d/%04d", month, t->tm_mday, year);
      else
        n = std::snprintf(text, sizeof text, "%02d.%s.%04d", t->tm_mday, month, year);
      // snprintf returns the length the full text would have, so this test keeps text + n inside
      // the buffer and the remaining size above zero. 'E' adds hours and minutes, 'S' seconds as
      // well.
      if (style != 'L' && n > 0 && n < static_cast<int>(sizeof text)) {
        if (style == 'E')
          std::snprintf(text + n, sizeof text - n, "-%02d:%02d", t->tm_hour, t->tm_min);
        else
          std::snprintf(text + n, sizeof text - n, "-%02d:%02d,%02d", t->tm_hour, t->tm_min,
                        t->tm_sec);
      }
      break;
    }
    default:
      break;
  }
  return text;
}

// ---- the word table -----------------------------------------------------

const char* get_word(int row) { return word(row); }

const char* get_word_colon(int row) {
  // French sets a blank before the colon.
  std::snprintf(g_word_buffer, sizeof g_word_buffer, "%s%s", word(row),
                cur() == LANG_FRENCH ? " :" : ":");
  return g_word_buffer;
}

const char* get_word_padded(int row, int width) {
  // The width is limited so that the padding leaves room for the NUL. A word longer than the width
  // is not cut, and a negative width adds nothing.
  if (width > WORD_BUFFER - 1) width = WORD_BUFFER - 1;
  int n = std::snprintf(g_word_buffer, sizeof g_word_buffer, "%s", word(row));
  if (n < 0) n = 0;
  // For a word that did not fit, snprintf returns its full length, which would put the NUL behind
  // the buffer.
  if (n > WORD_BUFFER - 1) n = WORD_BUFFER - 1;
  while (n < width) g_word_buffer[n++] = ' ';
  g_word_buffer[n] = '\0';
  return g_word_buffer;
}

// Only ASCII letters are raised; accented code-page bytes stay as they are. The keyword table is
// filled from these texts and compared byte by byte, so another way of raising them would change
// which script words are recognized.
const char* get_word_upper(int row) {
  std::snprintf(g_word_buffer, sizeof g_word_buffer, "%s", word(row));
  for (char* p = g_word_buffer; *p; ++p) *p = ascii_upper(*p);
  return g_word_buffer;
}

// ---- trace --------------------------------------------------------------

void trace_deal(int channel, const hand_block& deal) {
  // The texts are built only when the channel is on, so a call costs little otherwise.
  if (!is_monitor_on(channel)) return;
  const char* indent = trace_indent();
  char west[32], east[32];
  for (int suit = SPADES; suit >= CLUBS; --suit) {
    holding_text(deal[NORTH][suit], west);
    monitor_print(channel, "%s  :                  %s\n", indent, west);
  }
  for (int suit = SPADES; suit >= CLUBS; --suit) {
    int n = holding_text(deal[WEST][suit], west);
    holding_text(deal[EAST][suit], east);
    // A card takes two columns, so five cards (10) and seven missing ones (14) fill 24, as does
    // any holding of one to twelve cards, and East's cards line up. With thirteen cards the value
    // is -1 and no padding is added.
    int missing = 12 - n;  // the missing cards after the first
    monitor_print(channel, "\n%s  :   %s%*s    %s", indent, west, missing > 0 ? 2 * missing : 0, "",
                  east);
  }
  monitor_print(channel, "\n\n");
  for (int suit = SPADES; suit >= CLUBS; --suit) {
    holding_text(deal[SOUTH][suit], west);
    monitor_print(channel, "%s  :                  %s\n", indent, west);
  }
}

// Puts back English with no phase and no language found; the text buffers keep their last
// contents.
void reset_language_for_test() { g_lang = language_state{}; }
