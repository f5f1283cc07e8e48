// The configuration: the line format of the three configuration files and
// their reader, the meaning of every key with the settings and preference
// flag words that the keys store, and the writers of the user's files and of
// single keys of the installation's file.
//
// Files: CONFIG/V-INIT.CFB below the installation folder (read first, its
// values carry the change letter 'I'), CONFIG/V-AUTO.CFB and
// CONFIG/V-PREFER.CFB below the user folder (read next and written back,
// change letter 'U').
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// ---- line format -----------------------------------------------------------
inline constexpr int CONFIG_LINE_MAX = 255;   // longer lines are read in pieces
inline constexpr int CONFIG_KEY_MAX = 63;     // characters of a key word
inline constexpr int CONFIG_VALUE_MAX = 127;  // characters of a value
inline constexpr int DESCRIPTION_MAX = 160;   // characters of a file description

// One setting line split into its words. Key words not filled are empty; a
// key word may hold the "=" word itself when fewer than four key words
// precede it.
struct config_line {
  char keys[4][CONFIG_KEY_MAX + 1];
  char value[CONFIG_VALUE_MAX + 1];
  char value2[CONFIG_VALUE_MAX + 1];
};

// One to four key words separated by '.', blanks or tabs, a word beginning
// with '=' that stands apart from them, the value and an optional second
// value (separated by '.', blanks, tabs or the line end). A word in double
// quotation marks keeps its separators. False when the line ends before the
// '=' word or directly after the sign, when no '=' word follows the fourth
// key word, or when a key word or a value is too long.
bool split_config_line(const char* line, config_line* out);

// Reads the text of a configuration file. Lines that cannot be split or
// whose key is refused are reported on the Syserr channel with the path and
// the line number and are skipped.
void read_config_text(std::string_view text, const char* path);
// First pass: the installation's V-INIT.CFB (false when it is missing or
// cannot be read). Second pass: the user's V-AUTO.CFB and V-PREFER.CFB when
// they exist, then the reference copy of the configuration is taken. A file
// that is there but cannot be read whole, even after a few seconds of
// retries, is told to the user and kept unwritten for the run
// (keep_unreadable_file).
bool load_config_files(bool first_pass);
// True only while V-INIT.CFB is read.
bool is_config_first_pass();

// The description of a file: a ".description" line (the one of the current
// language preferred), or the event and date of a deal file; the word "no
// description" of the current language when it has none, "" when the file
// cannot be opened. At most DESCRIPTION_MAX characters.
std::string read_file_description(const char* path);
// The same on an open file, which is rewound to its start afterwards.
std::string scan_file_description(FILE* file);

// ---- preference flag words ---------------------------------------------------
// preference_flags: display, mouse, colour and general options.
inline constexpr uint32_t PREF_SC_PASS = 0x1;
inline constexpr uint32_t PREF_SC_BIDS = 0x2;
inline constexpr uint32_t PREF_SC_FORCED = 0x4;
inline constexpr uint32_t PREF_SC_ALL = 0x8;
inline constexpr uint32_t PREF_TAKE_FORCED = 0x10;
inline constexpr uint32_t PREF_SHOW_ALERT = 0x20;
inline constexpr uint32_t PREF_SHOW_SELF_ALERT = 0x40;
inline constexpr uint32_t PREF_SHOW_STOP = 0x80;
inline constexpr uint32_t PREF_BIDDING_START_WEST = 0x100;
inline constexpr uint32_t PREF_BIDDING_START_SOUTH = 0x200;
inline constexpr uint32_t PREF_SWITCH_NS_HANDS = 0x400;
inline constexpr uint32_t PREF_SUIT_SEQ_SHCD = 0x800;
inline constexpr uint32_t PREF_SUIT_SEQ_TRUMP_FIRST = 0x1000;
inline constexpr uint32_t PREF_DISPLAY_INV_CARDS = 0x2000;
inline constexpr uint32_t PREF_VERIFIED_DISPLAY = 0x4000;
inline constexpr uint32_t PREF_DISPLAY_NS_HANDS_AS_ARC = 0x8000;
inline constexpr uint32_t PREF_SHOW_VULN = 0x10000;
inline constexpr uint32_t PREF_MOVED_CARDS = 0x20000;
inline constexpr uint32_t PREF_MAY_ASK = 0x40000;
inline constexpr uint32_t PREF_VERBOSE_NETWORK_MESSAGES = 0x80000;
inline constexpr uint32_t PREF_AUTOSAVE_PREFS = 0x100000;
inline constexpr uint32_t PREF_ASK_BEFORE_AUTOSAVE_PREFS = 0x200000;
inline constexpr uint32_t PREF_NO_LOGGING = 0x400000;
inline constexpr uint32_t PREF_PBN_LOGGING = 0x800000;
inline constexpr uint32_t PREF_ENHANCE_COLOR = 0x1000000;
inline constexpr uint32_t PREF_ENHANCE_CONTRAST = 0x2000000;
inline constexpr uint32_t PREF_ENHANCE_FRAME = 0x4000000;
inline constexpr uint32_t PREF_NORTH_TO_SOUTH = 0x8000000;
inline constexpr uint32_t PREF_USE_NATIVE_CARDS = 0x10000000;
inline constexpr uint32_t PREFERENCE_FLAGS_DEFAULT = 0x0113B4E0;

// preference_flags2: sound, progress, warning and display options.
inline constexpr uint32_t PREF2_SOUND_METHOD_2 = 0x1;
inline constexpr uint32_t PREF2_SHOW_PROGRESS_BAR = 0x2;
inline constexpr uint32_t PREF2_SHOW_TEAM_TRICKS = 0x4;
inline constexpr uint32_t PREF2_SHOW_NS_SCORE = 0x8;
inline constexpr uint32_t PREF2_WARN_WRONG_BID = 0x10;
inline constexpr uint32_t PREF2_WARN_WEAK_BID = 0x20;
inline constexpr uint32_t PREF2_WARN_DIFFERENT_BID = 0x40;
inline constexpr uint32_t PREF2_WARN_BIDLIST_ALSO = 0x80;
inline constexpr uint32_t PREF2_WARN_WRONG_DEFENSE = 0x100;
inline constexpr uint32_t PREF2_WARN_WEAK_CARD = 0x200;
inline constexpr uint32_t PREF2_WARN_WRONG_SIGNAL = 0x400;
inline constexpr uint32_t PREF2_HERZ_STATT_COEUR = 0x800;  // German hearts as "Herz"
inline constexpr uint32_t PREF2_DISABLE_UNHANDLED_BIDS = 0x1000;
inline constexpr uint32_t PREF2_DISABLE_UNHANDLED_ZERO_BIDS = 0x2000;
inline constexpr uint32_t PREF2_QUERY_MORE_TRICKS = 0x4000;
inline constexpr uint32_t PREF2_NO_SYMBOLS = 0x40000000;
inline constexpr uint32_t PREFERENCE_FLAGS2_DEFAULT = 0x00000002;

uint32_t get_preference_flags();
void set_preference_flags(uint32_t flags);
uint32_t get_preference_flags2();
void set_preference_flags2(uint32_t flags);
// The flag word 1 or 2 as it stood at the end of the first pass.
uint32_t get_install_pref_flags(int word);

// ---- keys ------------------------------------------------------------------
// Gives one split line its meaning. False refuses the line (the reader then
// reports it); unknown key words are named on the Syserr channel first.
bool interpret_config_key(const char* key1, const char* key2, const char* key3,
                          const char* key4, const char* value, const char* value2);
// The groups "conv" and "convention".
bool interpret_conv_key(const char* key2, const char* key3, const char* key4, const char* value);

// init_config_mode: 0 none, 1 first-start configuration from the menu, 2
// first start, 3 forced by the start switch i.
inline constexpr int INIT_CONFIG_NONE = 0, INIT_CONFIG_MENU = 1, INIT_CONFIG_FIRST_START = 2,
                     INIT_CONFIG_FORCED = 3;
int get_init_config_mode();
void set_init_config_mode(int mode);

// Settings stored by the keys. Each accessor reads or writes its field.
int get_screen_cx();
void set_screen_cx(int value);
int get_screen_cy();
void set_screen_cy(int value);
char get_cards_pref();
void set_cards_pref(char letter);
int get_expl_box_pos();
void set_expl_box_pos(int value);
// An empty setting becomes "N" (editor) or "D" (viewer) and is kept so.
const char* get_editor_txt();
void set_editor_txt(const char* text);
const char* get_editor_doc();
void set_editor_doc(const char* text);
int get_store_in_userdir();
void set_store_in_userdir(int value);
char get_bidbox_size();
void set_bidbox_size(char letter);
char get_bidbox_pos();
int get_prog_hint_nr();
void set_prog_hint_nr(int value);
char get_cd_drive();
int get_no_random_deal();
int get_eval_button();
int get_train_leadconv();
int get_train_signalling();

// The seat drawn at the bottom of the table.
int get_screen_south();

// Player names of at most 23 characters. A longer name or a seat above 3 is
// refused: the name's length is returned and nothing changes. '_' is stored
// as a blank; a name equal to the seat's name is stored as no name (result
// 0). Letter 'U' marks the name as set by the user.
inline constexpr int PLAYER_NAME_MAX = 23;
int set_player_name(int seat, const char* name, char letter);
// The stored name or the seat's name; with underscores, blanks become '_'.
// A static buffer; "??" for a seat above 3.
const char* get_player_name(int seat, bool underscores);
bool has_custom_player_name(int seat);

// ---- writers -----------------------------------------------------------------
// Modes of write_config_file.
inline constexpr int CONFIG_WRITE_USER = 0;       // V-AUTO.CFB, then the reference copy
inline constexpr int CONFIG_TAKE_REFERENCE = 1;   // only the reference copy
inline constexpr int CONFIG_COMPARE = 2;          // true when the text differs
inline constexpr int CONFIG_WRITE_TO_FILE = 8;    // into the caller's open file
inline constexpr int CONFIG_WRITE_USER_END = 9;   // V-AUTO.CFB, reference dropped
inline constexpr int CONFIG_DROP_REFERENCE = 10;  // only drops the reference copy

// Builds the user's configuration text and acts by the mode. Each file is
// written to a file beside it and renamed into place, so a failed write
// leaves the old file as it was. True on success (mode 2: the text differs
// from the reference copy, or there is none).
bool write_config_file(FILE* file, const char* description, int mode);
bool config_changed();
// Writes V-PREFER.CFB with every preference that differs from the
// installation's values; an equal file is left untouched. True on success.
bool write_preferences();
// The path of the installation's V-INIT.CFB; returns the length of its
// folder part (the installation folder without its trailing separator).
int make_init_config_path(std::string& path);
// Sets one key of V-INIT.CFB: the lines with the same key words are
// replaced by "<key> = <value>" before the first setting line; an empty
// value removes them. False when the file cannot be written.
bool rewrite_init_config_key(const char* key, const char* value);
bool store_cd_drive_of_path(const char* path);
bool store_userdir_setting();
// Stores the choices of the first-start configuration.
bool store_init_config();

// Every setting back to its value at load.
void reset_config_for_test();
