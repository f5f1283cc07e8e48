// Pending: the quiz items and show-play are not built yet. Each item stops
// the run as the user would have to act on it.
#include "core/monitor.h"
#include "lessons/lesson_step_run.h"

bool run_bquiz_item(bquiz_item*) {
  monitor_print(CH_DEBUG, "pending: run_bquiz_item\n");
  return true;
}
bool run_pquiz_item(pquiz_item*) {
  monitor_print(CH_DEBUG, "pending: run_pquiz_item\n");
  return true;
}
bool run_gquiz(gquiz_item*) {
  monitor_print(CH_DEBUG, "pending: run_gquiz\n");
  return true;
}
bool run_showplay_item(showplay_item*) {
  monitor_print(CH_DEBUG, "pending: run_showplay_item\n");
  return true;
}
void open_overview(overview_item*) { monitor_print(CH_DEBUG, "pending: open_overview\n"); }

// ---- what the application shell calls ----------------------------------
#include "lessons/lesson_shell.h"

void wav_finished() { monitor_print(CH_DEBUG, "pending: wav_finished\n"); }

// ---- lesson queries of the control line and the choice buttons -----------
bool have_play_quiz(const char*) { return false; }
bool have_step_by_step_quizzes() { return false; }
bool get_step_by_step_play() { return false; }
bool have_train_play_general_hint(bool, bool* on) {
  if (on) *on = false;
  return false;
}
bool have_active_pquiz() { return false; }
bool have_active_gquiz() {
  monitor_print(CH_DEBUG, "pending: have_active_gquiz\n");
  return false;
}
bool have_new_bquiz() { return false; }
bool can_show_quiz_solution() { return false; }
int check_train_choice(const char* label) {
  monitor_print(CH_DEBUG, "pending: check_train_choice (%s)\n", label ? label : "");
  return 1;
}
