// The step runner: it walks the items of the current step and carries each
// out until one needs the user or the clock, then leaves its position for
// the next call.
#pragma once

#include <cstdint>

#include "core/commands.h"
#include "lessons/lesson_model.h"

// Buttons of the explanation window.
inline constexpr int BTN_CONTINUE = 880, BTN_REPEAT = 881, BTN_BACK = 882;
// Labels of Continue: the usual one and the one before the end of a step.
inline constexpr int TEXT_CONTINUE = 183, TEXT_CONTINUE_END = 184;
// Pending timer actions.
inline constexpr int TIMER_NEXT_ITEMS = 1, TIMER_SHOWPLAY_TRICK = 2;

// Runs items from the current position; true when an item stopped the run.
bool run_lesson_items();
void set_train_timer_action(int action);
int get_train_timer_action();

bool run_wav_item(const lesson_sound* s);
bool run_bids_item(const bids_item* b);
void record_print_text(const lesson_text* t);
void show_step_title();
// The current step's deal is on the table now: the step whose deal was
// shown before becomes the previous deal step (when it is another step).
void take_shown_deal_step();

// Runner flags that the quiz and button handlers set.
struct run_modes {
  bool ncb;   // Continue is needed when the run stops
  bool brp;   // fast-forward after Repeat
  bool frok;  // the items of an accepted answer run
  bool running;
  bool sound_playing;
  bool choice_answered;
  // The kind of the sound that a new one replaced while it played (the end
  // notice that comes next belongs to it); 0 none.
  int replaced_wav_kind;
  int answer_delay;       // pending answer delay (tenths), 0 none
  int answer_length;      // length of the last answer text, 5 to 50
  int answer_length_raw;  // the same, not clamped
  int pending_alert;      // the partner's annotation awaiting the user's call
  int last_kind;          // the kind of the item run last
};
run_modes& get_run_modes();

// The texts a deal prints beside its diagram: for the purposes 4 (start), 5
// (bid explanation) and 6 (play explanation) the texts in the order they
// were first run with their print flags, and the show-play position
// diagram and trick lines attached to each (purpose 5 has none); the
// overview windows opened, each with the text recorded before it.
inline constexpr int PRINT_TEXTS = 30, PRINT_OVERVIEWS = 4;
struct print_list {
  const char* positions[PRINT_TEXTS];
  const char* texts[PRINT_TEXTS];
  uint16_t flags[PRINT_TEXTS];
  const char* tricks[PRINT_TEXTS];
};
struct print_overview {
  const overview_item* item;
  int16_t purpose;
  int16_t index;
};
struct print_text_lists {
  print_list lists[3];  // purposes 4, 5 and 6
  print_overview overviews[PRINT_OVERVIEWS];
  int32_t last_purpose;  // 0 before the first text
  int32_t last_index;
};
const print_text_lists& get_print_texts();
bool have_print_texts();
// Show-play's diagram (position) or trick lines, attached at the entry of
// the last recorded text of purpose 4 or 6; false when there is none.
bool attach_showplay_text(bool trick, const char* text);

const lesson_step* get_current_step();
int have_any_wav_item();
const lesson_text* get_playtext();
int get_train_lead_card();  // 255 none
const char* get_step_category();
const playhint_item* get_step_playhint();
const result_item* get_step_result();
// The last text shown, expanded.
const char* get_last_text_shown();

// Records the item in the step's visited items (nesting level 0 only).
void record_visited_item(const lesson_item* item);
// Stores the step value of a play item (playtext, lead, category, playhint,
// the first result, prep-play, prog-play, DEF); false for another kind.
bool store_step_value(const lesson_item* item);
// The item of the step's first result item; null when none.
const lesson_item* get_step_result_item();

// Back (881) enabled when an earlier text of the step can be shown again.
void set_backbutton();
// Whether a choice quiz waits for its answer.
bool choice_quiz_active();

// Clears the runner's step values (the step reset).
void reset_step_values();
void reset_step_run_for_test();

// Handlers of items whose behaviour lives with the quizzes and show-play;
// each answers whether the run stops.
// The bid quiz becomes pending; clear empties the explanation window first.
bool run_bquiz_item(bquiz_item* q, bool clear);
bool run_pquiz_item(pquiz_item* q);
bool run_gquiz(gquiz_item* q);

// Show-play: starts the item's show.
void run_showplay_item(showplay_item* s);
// Continues the running show (no item) or starts the item's tricks; pace
// false finishes at once.
void run_showplay_trick(showplay_item* s, bool pace);
// The end of the shown cards: Continue and Back for what follows.
void end_showplay_trick(bool flag);
bool showplay_running();
void set_showplay_running(bool on);
void stop_showplay();
int get_showplay_move();  // cards shown so far (4 x trick + move)
// Empties the show's table and its texts (the step reset).
void reset_showplay();
void open_overview(overview_item* o);
