// The quizzes at run time: what the bidding box, the play window, the
// choice buttons and the hint and solution commands ask of the lesson.
#pragma once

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

void reset_quiz_checks_for_test();
