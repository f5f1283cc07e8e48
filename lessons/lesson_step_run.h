// The step runner: it walks the items of the current step and carries each
// out until one needs the user or the clock, then leaves its position for
// the next call.
#pragma once

#include "lessons/lesson_model.h"

// Buttons of the explanation window.
inline constexpr int BTN_CONTINUE = 880, BTN_BACK = 881, BTN_REPEAT = 882;
// Labels of Continue: the usual one and the one before the end of a step.
inline constexpr int TEXT_CONTINUE = 183, TEXT_CONTINUE_END = 184;
// Commands of the main window that the runner sends.
inline constexpr int CM_NEXT_CALL = 258, CM_START_BIDDING = 280, CM_NEXT_CARD = 281;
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

// Runner flags that the quiz and button handlers set.
struct run_modes {
  bool ncb;   // Continue is needed when the run stops
  bool brp;   // fast-forward after Repeat
  bool frok;  // the items of an accepted answer run
  bool running;
  bool sound_playing;
  bool choice_answered;
  bool choice_active;
  int answer_delay;  // pending answer delay (tenths), 0 none
};
run_modes& get_run_modes();

const lesson_step* get_current_step();
int have_any_wav_item();
const lesson_text* get_playtext();
int get_train_lead_card();  // 255 none
const char* get_step_category();
const playhint_item* get_step_playhint();
const result_item* get_step_result();
// The last text shown, expanded.
const char* get_last_text_shown();

// Clears the runner's step values (the step reset).
void reset_step_values();

// Handlers of items whose behaviour lives with the quizzes and show-play;
// each answers whether the run stops.
bool run_bquiz_item(bquiz_item* q);
bool run_pquiz_item(pquiz_item* q);
bool run_gquiz(gquiz_item* q);
bool run_showplay_item(showplay_item* s);
void open_overview(overview_item* o);
