// Pending: the lesson runner is not built yet. No lesson step runs, so the
// list of conditional card exchanges is empty, no step lays out hands and
// no step shows only the trump suit.
#include "lessons/lesson_items.h"
#include "lessons/lesson_navigation.h"
#include "lessons/lesson_quiz_state.h"
#include "lessons/lesson_runner.h"

#include "core/monitor.h"

const cond_card_exchange* get_cond_card_exchanges() { return nullptr; }
int get_cards_item_hand_count() { return 0; }
bool is_display_trump_only() { return false; }

// The step reset of the runner: only the counted flag and the quiz state
// until the runner lands.
void t_reset_step(int) {
  monitor_print(CH_DEBUG, "pending: t_reset_step\n");
  get_act_play().counted = 0;
  get_quiz_state() = quiz_state{};
}
