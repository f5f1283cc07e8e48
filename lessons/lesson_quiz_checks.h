// The quizzes at run time: what the bidding box, the play window, the
// choice buttons and the hint and solution commands ask of the lesson.
#pragma once

#include <cstdint>
#include <string>

#include "lessons/lesson_model.h"

// The first case of the current bid quiz item of the class (QC_WRONG: any
// case naming the call or any bid) whose convention test passes; null
// when there is none. The levels of the quiz's own nested runs are popped
// first.
const bquiz_case* find_bquiz_case(int quiz_class, int call);

// The delay (tenths) before the computer's next call after an accepted
// call, with the accepted case's annotation, the pending alert flags and
// the alert text.
int get_ok_bid_delay(int* annotation, int* alert_flags, const char** alert_text);
// Runs the hint case of the pending bid quiz; without one the no-hint
// feedback. True when hint items ran.
bool show_train_bid_hint();
// The ok call of the pending bid quiz (255 none); asking counts as a
// failure.
int get_train_ok_bid();
bool is_bid_allowed_in_bquiz(int call);
bool is_bquiz_no_follow();

// The feedback of a wrong answer: the text in the explanation window and
// the general sound of the name.
void show_answer_feedback(const std::string& text, const char* sound);
void show_wrong_bid_text(int call);

// Card quizzes: the first case of the active quiz of the class (QC_WRONG:
// the cases that take the card) whose condition and seat fit.
const pquiz_case* find_pquiz_case(int quiz_class, int card);
// Prepares the active card quiz: direct on a finished deal.
void prep_pquiz(bool direct, bool keep_text);
// The user's card: 0 accepted or no card quiz active, 1 not accepted; with
// the card played here and the delay (tenths) before the play goes on.
int check_train_card(int card, bool* played, int* delay);
bool show_train_play_quiz_hint();
bool show_train_play_general_hint();
bool have_train_play_general_hint(bool first_move, bool* ext, bool* on, bool* n_on, bool* n_off);
int get_train_ok_card();
int64_t get_pquiz_start_time();
void set_step_by_step_play(bool on);

// Choice quizzes.
bool show_train_choice_quiz_hint();
void close_train_gquiz();
bool have_active_gquiz();
void set_gquiz_answered(bool on);

void reset_quiz_checks_for_test();
