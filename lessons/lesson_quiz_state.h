// The quiz state of the current step: the pending bid quiz, the card
// quizzes registered and the active one, the active choice quiz, the
// counters of the answers that recording a visit reads, and the accepted
// answer. Cleared by the step reset.
#pragma once

#include <cstdint>

#include "lessons/lesson_model.h"

struct quiz_state {
  int32_t score_sum = 0;
  int32_t failures = 0;
  int32_t valuation_sum = 0;
  int32_t answer_state = 0;
  int32_t tries = 0;
  int32_t counted_tries = 0;
  pquiz_item* registered = nullptr;  // first registered card quiz; null when none
  int32_t last_ok_call = 255;        // the ok call of the last bid quiz answer; 255 none
  int32_t last_ok_card = 255;        // the ok card of the last card quiz answer; 255 none
  bool play_quiz_failed = false;     // the user failed the step's card quiz
  const pquiz_item* active_pquiz = nullptr;  // the card quiz waiting for the user's card
  const gquiz_item* active_gquiz = nullptr;  // the choice quiz waiting for an answer
  const bquiz_item* pending_bquiz = nullptr;  // the bid quiz of the last bid quiz item
  int64_t pquiz_start = 0;                    // milliseconds; 0 none
  bool choice_failed = false;                 // a wrong choice in the active choice quiz
  int32_t choice_tries = 0;
  bool step_by_step = false;
  // The accepted answer's annotation and alert text.
  int32_t annotation = 0;
  const char* alert_text = nullptr;
  // Position levels pushed by the nested runs of the quiz's cases and
  // hints; the next case search pops exactly these.
  int32_t pushed = 0;
};

quiz_state& get_quiz_state();
