// Pending: the lesson runner is not built yet. No lesson step runs, so no
// step lays out hands and no step defines hands.
#include "lessons/lesson_items.h"

#include "core/monitor.h"

int get_cards_item_hand_count() { return 0; }
const def_entry* get_step_def() {
  monitor_print(CH_DEBUG, "pending: get_step_def\n");
  return nullptr;
}

// ---- what the application shell calls ----------------------------------
#include "lessons/lesson_shell.h"

void run_next_lesson_step() { monitor_print(CH_DEBUG, "pending: run_next_lesson_step\n"); }
void train_timer_action() { monitor_print(CH_DEBUG, "pending: train_timer_action\n"); }
void wav_finished() { monitor_print(CH_DEBUG, "pending: wav_finished\n"); }
