// The reader's services to the scanners of a lesson script: the line
// tokenizer with its key codes, the words of the current line, the error
// report and the reader state that the step scanner shares.
#pragma once

#include <cstddef>

#include "lessons/lesson_model.h"

// Key codes of lesson lines (the keyword table's codes and the tokenizer's own).
enum lesson_keyword {
  KEY_NONE = 0,
  KEY_DOCTYPE = 10,
  KEY_SET = 11,
  KEY_COLLECTION = 13,
  KEY_DEAL = 30,
  KEY_DEALER = 33,
  KEY_VULN = 34,
  KEY_CARDS = 36,
  KEY_BIDS = 50,
  KEY_IF = 80,
  KEY_END_IF = 81,
  KEY_SECTION = 100,
  KEY_DIVISION = 101,
  KEY_STEP = 102,
  KEY_LEVEL = 104,
  KEY_BLOCK = 105,  // a line beginning with '$'
  KEY_CATEGORY = 106,
  KEY_WAV = 111,
  KEY_TEXT = 112,  // TEXT, or TXT- of the interface language
  KEY_PRINTTEXT = 113,
  KEY_PLAYTEXT = 114,
  KEY_AUCTION = 115,
  KEY_TEXT_LINE = 116,  // a line beginning with '"'
  KEY_REFERENCE = 117,  // a line beginning with '<' or '['
  KEY_QUIZ = 120,
  KEY_CARD_QUIZ = 121,
  KEY_CHOICE_QUIZ = 122,
  KEY_QUIZEND = 123,
  KEY_CASE = 124,
  KEY_HINT = 125,
  KEY_BEFORE = 126,
  KEY_AFTER = 127,
  KEY_DEF = 130,
  KEY_CONTINUED = 131,  // a line beginning with '&'
  KEY_EXPLANATION = 132,
  KEY_PRAISE = 133,
  KEY_LEAD = 134,
  KEY_GOAL = 135,
  KEY_PREP_PLAY = 136,
  KEY_PROG_PLAY = 137,
  KEY_TRICK = 138,
  KEY_PLAYHINT = 139,
  KEY_END_PLAYHINT = 140,
  KEY_RESULT = 141,
  KEY_SHOWPLAY = 142,
  KEY_LOAD_PLAY = 143,
  KEY_OVERVIEW = 144,
  KEY_HEADING = 145,
  KEY_ELEM = 146,
  KEY_OVERVIEW_END = 147,
  KEY_UNKNOWN = 211,
  KEY_END = 255,
};

// The lines of a lesson file are read with this limit, line end included.
inline constexpr int LESSON_LINE_MAX = 400;
inline constexpr size_t LESSON_TEXT_MAX = 8192;

// Reads the next significant line and returns its key code; 255 at the end
// of the file and while the reading is stopped.
int get_next_key();
// The line just read is delivered again by the next get_next_key.
void push_back_line();
// The one error line of a lesson; the first one stops the reading.
void report_lesson_error(const char* kind, int number, const char* detail);
// The same for a fault found only after its line was left: the line's
// number and text as they were read.
void report_lesson_error_at(const char* kind, int number, const char* detail, int line, const char* raw);
// A block (quiz, overview, playhint) ended without its closing line: the
// error names the closing word (a row of the word table) and the line the
// block began at.
void report_missing_end(int word_row, int begun_line);
bool is_lesson_reading_stopped();
void clear_lesson_reading_stop();

int get_current_key();
const char* get_current_line();  // after the step replacement
const char* get_key_word();      // the key word as written
// The rest of the line after the key word (and blanks, tabs and ':').
const char* get_line_rest();

// The next word of the current line (separators null: blank and tab); ""
// after the last. A word in double quotes comes without them.
const char* next_word(const char* separators = nullptr);
// The rest of the line from the current word position.
const char* rest_of_words();

// The number value of a word: its leading digits, saturated at 32767.
int number_value(const char* word);

// Fills the text from the current line and the text lines after it; with
// scan_text_at the text begins at start (its first character is the
// opening quote) in place of the rest of the line.
void scan_text(lesson_text* text);
void scan_text_at(lesson_text* text, const char* start);
// Appends the converted line to the text buffer (size bytes, holding a
// text); false when it does not fit.
bool convert_text_line(char* buffer, size_t size, const char* line);

// Reads a step: with header the step line first, then the items. False when
// the step line has no number (the step is then not linked).
bool scan_step(lesson_step* step, bool header);

// State of the reading that the step scanner shares.
int get_text_purpose();
void set_text_purpose(int purpose);
lesson_node* get_section_being_read();
lesson_step* get_step_being_read();
int get_reading_ui_language();  // the interface language when the reading began
// Set while a deal of the Mini form is read: calls are point announcements.
bool is_mini_reading();
void set_mini_reading(bool on);
const char* get_reading_file_name();
int get_reading_line_number();
const char* get_raw_line();  // the current line as read

// Enters a card of a deal line into the cards item being read (the report
// function of the core's deal-line scanners); a seat outside 0-3, a card
// that is none or one given twice is an error.
void report_deal_card(int mark_or_seat, int card);

// ---- set commands, conditions and card grammars ---------------------------------
// Reads the rest of a SET line (and, for a switch, continuation lines).
void scan_set(set_record* record);
// Reads one condition from the current word position.
void scan_condition(lesson_cond* cond);
// One pattern word ("H5", "H2-9", "H[29]", "x"); false (suit 255) when faulty.
bool scan_card_pattern(const char* word, card_pattern_entry* pattern);
// The patterns of a text, in the arena.
card_pattern* scan_card_sequence(const char* text);
// A card-condition list from text[*position]: groups of alternatives
// ("SA|SK & #HS1"); *position ends on the character that ended the list.
// Null when no group was read.
const int16_t* const* scan_prog_play_list(const char* text, size_t* position);
// "P:", "T:" and "H:" lists (and "M:" with with_move) of a text.
play_cond* scan_play_state_text(const char* text, bool with_move);
