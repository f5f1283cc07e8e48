// Language tables and the word table: every name, letter and short word
// that the engine shows, parses or writes, in six languages, and the switch
// that puts English in force while files and exchanged texts are read or
// written.
//
// Texts are Windows code page bytes: 1250 for Polish, 1252 for the others.
// Accessors that build or trim a text return their own static buffer, valid
// until that accessor is called again (get_word_colon, get_word_padded and
// get_word_upper share one buffer). Codes beyond a table give its fallback
// text or letter; unknown letters give the table's "not found" value.
#pragma once

#include <ctime>

#include "core/types.h"

// ui_language: the order of the columns of every table.
inline constexpr int LANG_ENGLISH = 0, LANG_GERMAN = 1, LANG_FRENCH = 2, LANG_ITALIAN = 3,
                     LANG_DANISH = 4, LANG_POLISH = 5;
inline constexpr int LANGUAGE_COUNT = 6;

inline constexpr int WORD_COUNT = 223;
inline constexpr int WORD_MISSING = 222;  // the marker of a missing word

// Annotation flags of parse_call_text.
inline constexpr int CALL_FLAG_ALERT = 1;  // "!", "(!", "~", "[A"
inline constexpr int CALL_FLAG_NOTE = 2;   // 'n' after "[A", "[I" or "[S"
inline constexpr int CALL_FLAG_INFO = 8;   // "[I", "[S"

// ---- language state ----------------------------------------------------
int get_ui_language();
void set_ui_language(int language);  // 0-5; any other value is ignored
bool is_english_phase();
bool is_language_found();

// English in force in place of the current language (calls do not nest),
// and back to the saved language.
void use_english_texts();
void restore_ui_language();

// English in force for the life of the object (texts exchanged between
// seats, PBN records, configuration lines), unless it is not wanted or is in
// force already: a caller's English phase stays in force.
class english_phase {
 public:
  explicit english_phase(bool wanted = true) : own_(wanted && !is_english_phase()) {
    if (own_) use_english_texts();
  }
  ~english_phase() {
    if (own_) restore_ui_language();
  }
  english_phase(const english_phase&) = delete;
  english_phase& operator=(const english_phase&) = delete;

 private:
  bool own_;
};
// The configuration key `language`: "EN", "DE", "FR", "IT", "DA", "PO" (the
// first two letters, any case). The selection is saved and English stays
// current until apply_configured_language.
void set_language_from_code(const char* code);
void apply_configured_language();

// ---- letter parsers (letter upper-cased, ASCII) ---------------------------
int strain_from_letter(char letter);       // 0-7, 255 not found
int rank_from_letter(char letter);         // 0-13, 15
int seat_from_letter(char letter);         // 0-3, 255
int view_from_letter(char letter);         // 0-2, 99
int gmode_from_letter(char letter);        // 0-2, 0
int player_kind_from_letter(char letter);  // 0-2, 255
int side_from_letter(char letter);         // 0-1, 255
int step_kind_from_letter(char letter);    // 0-3, 0
int cheating_from_letter(char letter);     // "NCODSWA" 0-6, 255
int lead_kind_from_letter(char letter);    // "SN" 0-1, 255
// With fixed_letters false the scoring letters of the current language (not
// found 9); with it true 'B' or 'M' give 2, 'C' or 'R' 0, any other 1.
int scoring_from_letter(char letter, bool fixed_letters);

// ---- letter accessors ('?' beyond the last code) -----------------------
char rank_letter(int rank);  // 0-13
char seat_letter(int seat);
char step_kind_letter(int kind);
char language_letter(int index);  // "EDFIAP"
char language_letter_lower(int index);

// ---- names -------------------------------------------------------------
const char* strain_abbrev(int strain);        // two characters, "??" beyond 7
const char* strain_name_padded(int strain);   // padded to 10
const char* strain_name(int strain);          // trimmed
const char* seat_name_padded(int seat);       // padded to 8
const char* seat_name(int seat);              // trimmed
const char* view_name(int view);              // padded to 13
const char* cheating_name(int mode);          // with its trailing blank
const char* gmode_name_padded(int gmode);     // padded to 12
const char* scoring_name(int method, bool pbn);
const char* scoring_long_name(int method);    // padded to 13
const char* player_kind_name_padded(int kind);  // padded to 13
const char* player_kind_name(int kind);
const char* vulnerability_name(int vul, bool pbn);
const char* side_name(int side);
const char* contract_kind_name_padded(int kind);  // 0 suit, 1 notrump; padded to 7
const char* contract_kind_name(int kind);
const char* step_kind_name_padded(int kind);  // padded to 16
const char* step_kind_name(int kind);
const char* step_kind_plural_name(int kind);  // padded to 17
const char* doubling_mark(int doubling);      // 1 " ", 2 "x ", 4 "xx"
const char* doubled_word(int doubling);       // 1 "", 2 doubled, 4 redoubled

char conv_letter_count();
char conv_letter_attitude();
char conv_letter_none();
char conv_letter_high();
char conv_letter_lead();
char conv_letter_partner();
char conv_letter_declarer();
const char* high_low_word();
const char* low_high_word();
const char* text_sound_word(int kind);  // 1 sound, 3 "text + sound", else text
const char* missing_text_marker();

const char* language_code();        // "ENG" .. "POL"
const char* language_code_lower();  // "eng" .. "pol"
const char* language_dir_name();    // "VENG" .. "VPOL"

// ---- point announcements of the Mini game form -------------------------
int points_to_call_code(int points);
int call_code_to_points(int code);
bool is_points_call_code(int code);

// ---- cards and calls ----------------------------------------------------
const char* card_text(int card);         // suit letter (lower case) and rank letter
int parse_card_text(const char* text);   // either order; 255 when no card
// Styles 'Q', 'q', 'P', 'p', 'g', 'l', 'x', 's', 't', 'f'; others the default forms.
const char* call_text(int call, char style);
// The call text cut or padded to exactly four characters, '~' marking an alert.
const char* call_text_marked(int call, char style, bool alerted);
const char* call_words(int call);
// Returns level * 16 + strain (255 for a text with no level digit) and fills
// the level, strain and annotation flags when asked for.
int parse_call_text(const char* text, bool points_mode, int* level = nullptr,
                    int* strain = nullptr, int* flags = nullptr);
// Returns the contract (level * 16 + strain; 7 for no bid, 0 for a text
// shorter than two characters) and fills it and the doubling (1, 2, 4).
int parse_contract_text(const char* text, int* contract = nullptr, int* doubling = nullptr);
int parse_vulnerability(const char* text, bool strict);

// Date of a broken-down local time (null: the start of the session);
// styles 'C', 'L', 'E', 'S'; any other style gives "".
const char* date_text(const std::tm* time, char style);

// ---- the word table -----------------------------------------------------
const char* get_word(int row);  // rows beyond 222 give row 222
const char* get_word_colon(int row);
const char* get_word_padded(int row, int width);  // never cut, never past its buffer
const char* get_word_upper(int row);

// ---- trace --------------------------------------------------------------
// The deal diagram of a hand block on a trace channel that is on.
void trace_deal(int channel, const hand_block& deal);

// Back to English with no phase in force and no configured language.
void reset_language_for_test();
