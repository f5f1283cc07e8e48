// The quiz state of the current step that recording a visit reads: the sum
// of the valuations of the answers, the number of wrong answers and the
// card quizzes registered for the play.
#pragma once

#include <cstdint>

#include "lessons/lesson_model.h"

struct quiz_state {
  int32_t score_sum;
  int32_t failures;
  pquiz_item* registered;  // first registered card quiz; null when none
};

quiz_state& get_quiz_state();
