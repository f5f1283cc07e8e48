// The quiz state of the current step that recording a visit reads: the sum
// of the valuations of the answers, the number of wrong answers and the
// card quizzes registered for the play.
#pragma once

#include <cstdint>

#include "lessons/lesson_model.h"

struct quiz_state {
  int32_t score_sum = 0;
  int32_t failures = 0;
  pquiz_item* registered = nullptr;  // first registered card quiz; null when none
  int32_t last_ok_call = 255;        // the ok call of the last bid quiz answer; 255 none
  int32_t last_ok_card = 255;        // the ok card of the last card quiz answer; 255 none
  bool play_quiz_failed = false;     // the user failed the step's card quiz
  const pquiz_item* active_pquiz = nullptr;  // the card quiz waiting for the user's card
  const gquiz_item* active_gquiz = nullptr;  // the choice quiz waiting for an answer
};

quiz_state& get_quiz_state();
