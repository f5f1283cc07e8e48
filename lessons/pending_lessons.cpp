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

// ---- lesson queries of the control line and the choice buttons -----------
// No lesson runs yet: every query answers as outside a lesson.
int get_step_kind() { return 0; }
bool is_bquiz_first_play_item() { return false; }
bool have_any_play_items() { return false; }
bool have_play_quiz(const char*) { return false; }
bool have_step_by_step_quizzes() { return false; }
bool get_step_by_step_play() { return false; }
bool have_train_play_general_hint(bool, bool* on) {
  if (on) *on = false;
  return false;
}
bool have_active_pquiz() { return false; }
bool have_new_bquiz() { return false; }
bool can_show_quiz_solution() { return false; }
int check_train_choice(const char* label) {
  monitor_print(CH_DEBUG, "pending: check_train_choice (%s)\n", label ? label : "");
  return 1;
}
