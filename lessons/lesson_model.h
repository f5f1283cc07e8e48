// The lesson structure: the arena that holds it, the section tree with its
// steps and items, and every payload record that the reader builds and the
// runner, the quiz checks and the progress file read.
//
// Everything lives in the lesson arena and is never freed; links are plain
// pointers and texts zero-ended strings in the arena. A field the reader
// does not set reads 0 (null): the arena hands out zero-filled memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "core/playcond.h"
#include "core/types.h"
#include "lessons/lesson_items.h"

// ---- the lesson arena ----------------------------------------------------
inline constexpr size_t LESSON_CHUNK_SIZE = 64000;
inline constexpr size_t LESSON_CHUNK_START = 4;  // a new chunk is filled from here

// Zero-filled memory of the given size at the given alignment.
void* arena_alloc(size_t size, size_t align);
// A copy of the text (null gives null); it takes its length + 1 rounded up
// to a multiple of 4.
char* arena_string(const char* text);
// A copy of the first n characters of the text, ended by a NUL.
char* arena_string_n(const char* text, size_t n);

template <class T>
T* arena_new() {
  return new (arena_alloc(sizeof(T), alignof(T))) T{};
}
template <class T>
T* arena_array(size_t n) {
  T* a = static_cast<T*>(arena_alloc(sizeof(T) * (n ? n : 1), alignof(T)));
  for (size_t i = 0; i < n; ++i) new (a + i) T{};
  return a;
}

// The fill offset of the current chunk and the number of chunks taken.
size_t lesson_arena_offset();
int lesson_arena_chunk_count();
void reset_lesson_arena_for_test();

// ---- item kinds -----------------------------------------------------------
enum item_kind : int32_t {
  IK_EMPTY = 0,
  IK_SET = 1,
  IK_WAV = 2,
  IK_TEXT = 3,
  IK_PRINTTEXT = 4,
  IK_PLAYTEXT = 5,
  IK_DEAL = 6,
  IK_DEALER = 7,
  IK_VULN = 8,
  IK_CARDS = 9,
  IK_BIDS = 10,
  IK_AUCTION = 11,
  IK_LEAD = 12,
  IK_CATEGORY = 13,
  IK_GOAL = 14,
  IK_PLAYHINT = 15,
  IK_RESULT = 16,
  IK_TRICK = 17,
  IK_PREP_PLAY = 18,
  IK_PROG_PLAY = 19,
  IK_DEF = 20,
  IK_BQUIZ = 21,
  IK_PQUIZ = 22,
  IK_GQUIZ = 23,
  IK_OVERVIEW = 24,
  IK_SHOWPLAY = 25,
  IK_LOADPLAY = 26,
  IK_IF = 27,
  IK_END_IF = 28,
  IK_STEP = 29,
  IK_SECTION = 30,  // owner kind of the steps of a section
};

// Kinds of steps, from the kind letter of the step line.
inline constexpr int STEP_PLAY = 0, STEP_GUIDED_PLAY = 1, STEP_QUIZ = 2, STEP_TUTORIAL = 3;

// What a text or sound is for, from the reader's state when it was read.
enum text_purpose : uint16_t {
  TP_PLAIN = 0,
  TP_QUIZ = 1,
  TP_OVERVIEW = 2,
  TP_PRAISE = 3,
  TP_START = 4,        // after a clear or start set command
  TP_BID_EXPLAIN = 5,  // after an explanation line in the bidding part
  TP_PLAY_EXPLAIN = 6, // after an explanation line in the play part, or a finish command
};

// Print flags of a text.
inline constexpr uint8_t PRINT_NO_TEXT = 1, PRINT_NO_CARDS = 2, PRINT_NO_TRICKS = 4,
                         PRINT_NO_TITLE = 8;

// ---- the tree ---------------------------------------------------------------
struct lesson_step;
struct lesson_item;

inline constexpr int SECTION_COUNTERS = 10;
inline constexpr uint8_t SECTION_AUTHOR2 = 1;  // flag bit: SET AUTHOR2 among the steps

// A section, or the root of a division (level 0, number 0).
struct lesson_node {
  int16_t level;
  uint16_t number;
  uint8_t flags;
  const char* key;       // section key, also the name of a SEPARATE sub-file
  const char* caption;
  const char* box_text;  // "-" when none
  lesson_step* first_step;
  lesson_node* first_child;
  lesson_node* parent;
  lesson_node* next_sibling;
  // c6 counts the section's steps and c8 its main steps (the reader's); the
  // progress statistics count in the others.
  uint16_t counters[SECTION_COUNTERS];
};

inline constexpr int PROGRESS_HISTORY = 3;
inline constexpr int8_t STEP_STATUS_SOLVED = 4;

struct lesson_step {
  int16_t number;
  int16_t sub_number;  // 0 for a main step
  uint8_t kind;        // STEP_PLAY .. STEP_TUTORIAL
  uint8_t title_flag;  // the title is shown as the deal's subtitle ("/b")
  uint8_t bid_difficulty;
  uint8_t play_difficulty;
  const char* title;
  lesson_item* items;
  lesson_step* next;
  lesson_step* previous;
  lesson_step* base;   // second division: the first-division step it shares
  int16_t owner_kind;  // IK_SECTION, or IK_BQUIZ/PQUIZ/GQUIZ/PLAYHINT for a nested list
  void* owner;         // the lesson_node, or the owning case, choice or playhint
  // Progress (kept by the progress file; zero after reading). Score, status
  // and value of one index form one group; index 0 is the newest visit.
  int8_t visit_state;
  int8_t scores[PROGRESS_HISTORY];
  int8_t statuses[PROGRESS_HISTORY];
  uint32_t values[PROGRESS_HISTORY];
};

struct lesson_item {
  int32_t kind;  // item_kind
  void* payload;
  lesson_item* next;
};

// ---- payload records --------------------------------------------------------
struct lesson_text {
  uint16_t purpose;
  uint8_t print_flags;
  const char* text;  // renderer markup
};

struct lesson_sound {
  uint16_t purpose;
  const char* name;  // file name without folder and suffix
};

// Deal and bids modes.
inline constexpr int MODE_NEW = 1, MODE_ADD = 2, MODE_PUSH = 4, MODE_POP = 8, MODE_HIDE = 16,
                     MODE_IMMEDIATE = 64;

struct deal_item {
  int32_t mode;
  const char* name;  // from the bracketed word; null when none
};

// The cards payload: per seat and suit 13 held flags by rank, then the count.
struct dsp_deal {
  hand_block cards;
};

struct bid_entry {
  uint16_t call;
  uint16_t annotation;  // alert marks; 3 after an INFO reference line, 5 after another
  void* attached;       // a lesson_text or lesson_sound of a reference line
  int16_t attached_kind;  // IK_TEXT or IK_WAV for the attached record, 0 when none
  bid_entry* next;
};

struct bids_item {
  uint16_t mode;
  int16_t count;  // after '/', -1 when none
  bid_entry* first;
};

struct auction_item {
  uint16_t count;
  uint16_t* calls;
  uint16_t* annotations;
};

struct trick_item {
  uint16_t count;
  uint16_t* cards;  // in play order
};

struct lesson_cond;

struct playhint_item {
  lesson_sound* sound;
  lesson_text* text;
  lesson_step* nested;  // only in the form "/E"
};

// Comparisons of a result item.
inline constexpr uint16_t CMP_EQUAL = 1, CMP_GREATER = 2, CMP_LESS = 3, CMP_AT_LEAST = 4,
                          CMP_AT_MOST = 5;

struct result_item {
  int32_t number;
  uint16_t comparison;
  uint16_t ux;
  lesson_cond* condition;
  lesson_sound* sound;
  lesson_text* text;
};

// The prep-play payload is the core's prepared_play (core/playcond.h): one
// per item, each line an alternative.

// The prog-play payload is the engine's prog_play (playengine/prog_play.h):
// one per line, chained through its alternative link.

enum def_kind : uint16_t {
  DEF_L_AVG = 10,
  DEF_L_MIN = 11,
  DEF_L_MAX = 12,
  DEF_L_RANGE = 13,
  DEF_HP_AVG = 20,
  DEF_HP_MIN = 21,
  DEF_HP_MAX = 22,
  DEF_HP_RANGE = 23,
  DEF_TP_AVG = 30,
  DEF_TP_MIN = 31,
  DEF_TP_MAX = 32,
  DEF_TP_RANGE = 33,
  DEF_STOPPER = 34,
};

// def_entry (kind is a def_kind) is in lessons/lesson_items.h: the knowledge reads it.

enum quiz_class : uint16_t {
  QC_PLAIN = 0,
  QC_HINT = 1,
  QC_OK = 2,
  QC_WRONG = 3,
  QC_BEFORE = 4,
  QC_AFTER = 5,
};

inline constexpr uint16_t ANY_BID = 187;  // the call of the any-bid word

struct bquiz_case {
  uint16_t quiz_class;
  uint16_t call;  // a call_code or ANY_BID
  uint16_t annotation;
  uint16_t conv_test;  // 0 none, 5 convention on, 6 convention off
  uint16_t conv_index;
  uint16_t valuation;
  lesson_text* alert_text;
  lesson_step* nested;
  bquiz_case* next;
};

struct bquiz_item {
  bquiz_case* first;
  uint16_t number;
  uint16_t no_follow;
};

inline constexpr int16_t ANY_CARD_SUIT = 15;  // the card of the any-card word

struct pquiz_case {
  uint16_t quiz_class;
  uint16_t valuation;
  int32_t seat;  // 255 any
  card_pattern_entry card;
  lesson_cond* condition;
  lesson_step* nested;
  pquiz_case* next;
};

struct pquiz_item {
  pquiz_case* first;
  uint16_t number;
  uint16_t cond_kind;  // 0 none, 1 play-state (play_cond), 2 card-sequence (card_pattern)
  uint16_t ph;
  uint16_t seat;  // 255 any
  const void* condition;
  pquiz_item* next_registered;  // kept by the runner
};

struct gquiz_choice {
  uint16_t quiz_class;
  uint16_t valuation;
  uint16_t nl;
  uint16_t seat;  // 255 any
  const char* label;
  lesson_step* nested;
  gquiz_choice* next;
};

struct gquiz_item {
  lesson_text* heading;
  lesson_sound* heading_sound;
  gquiz_choice* first;
  uint16_t number;
  uint16_t embedded;
  uint16_t clear;
  uint16_t keep_state;
  uint16_t show_ok;
  uint16_t cont;
  uint16_t with_undo;
  uint16_t position;  // 255 none
};

struct overview_elem {
  const char* label;
  lesson_text* text;
  overview_elem* next;
};

struct overview_item {
  const char* key;
  const char* title;
  lesson_text* heading;
  overview_elem* first;
};

// Forms of a showplay item beside the trick form (trick number - 1).
inline constexpr uint16_t SHOWPLAY_DEALING = 29, SHOWPLAY_BIDS = 30, SHOWPLAY_LOADPLAY = 31,
                          SHOWPLAY_CLEAR = 32;
inline constexpr uint16_t SHOWPLAY_LIST_END = 65535;

// One 32-bit entry: a card with its '-'/'+' flag, a seat with the value 10,
// or a call with its annotation; then the count after '/' (-1 none).
struct showplay_entry {
  uint8_t value;
  uint8_t flag;
  int16_t count;
};

struct showplay_item {
  uint16_t form;
  uint16_t move;
  uint16_t seat;  // 255 none
  int16_t count;
  uint16_t steps;
  uint16_t score_tricks;
  int32_t entry_count;
  void* entries;         // showplay_entry array, or the loadplay_item of the load-play form
  uint16_t* card_list;   // card in the low byte, seat (10 highlighted) in the high byte
};

inline constexpr int LOADPLAY_CARDS = 52;

struct loadplay_item {
  uint16_t start;
  uint16_t count;
  int32_t change;
  uint16_t cards[LOADPLAY_CARDS];
};

// ---- set commands and conditions --------------------------------------------
union set_operand {
  int32_t number;
  uint8_t flag;
  int16_t pair[2];
  const void* pointer;
  const char* text;
};

struct set_record {
  uint16_t command;  // set_command
  set_operand first;
  set_operand second;
};

union cond_operand {
  int32_t value;  // a number, call, seat, card or conventions-list index
  const card_pattern* sequence;
};

struct lesson_cond {
  int32_t kind;  // cond_kind
  cond_operand operand;
};

// The operand of the switch command: alternatives of conditions that must
// all hold.
struct cond_node {
  lesson_cond* condition;
  cond_node* next;
};
struct cond_alternative {
  cond_node* first;
  cond_alternative* next;
};

// ---- the lesson roots -----------------------------------------------------
// With first_division set the root of the first division, else the root in
// use; its first child is the first section. Null before a lesson is read.
lesson_node* get_first_section(bool first_division);
bool has_second_division();
int get_use_second_division();
