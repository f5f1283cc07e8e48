// Pending: lesson-step queries the boxes beside the card table read and no
// lesson work has built yet. Each stand-in traces its name and answers as
// with no lesson.
#include "core/monitor.h"
#include "lessons/lesson_shell.h"

bool have_any_play_explanations() {
  monitor_print(CH_DEBUG, "pending: have_any_play_explanations\n");
  return false;
}
