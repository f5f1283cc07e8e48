// Pending: the lesson runner is not built yet. No lesson step runs, so no
// step lays out hands.
#include "lessons/lesson_items.h"
#include "lessons/lesson_navigation.h"
#include "lessons/lesson_quiz_state.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_set_run.h"

#include "core/monitor.h"

int get_cards_item_hand_count() { return 0; }

// The step reset of the runner: only the counted flag, the quiz state and
// the values of the set commands until the runner lands.
void t_reset_step(int) {
  monitor_print(CH_DEBUG, "pending: t_reset_step\n");
  get_act_play().counted = 0;
  get_quiz_state() = quiz_state{};
  reset_set_values();
}
