// The headless lesson windows.
#include "tests/support/lesson_driver.h"

#include "core/gamestate.h"
#include "lessons/lesson_shell.h"
#include "lessons/lesson_step_run.h"
#include "lessons/lesson_walk.h"

lesson_driver::lesson_driver() { set_lesson_sink(this); }
lesson_driver::~lesson_driver() { set_lesson_sink(nullptr); }

bool lesson_driver::start_step(lesson_step* step) {
  if (!set_current_step(step, false, false)) return false;
  return cont();
}

bool lesson_driver::cont() { return run_lesson_items(); }

bool lesson_driver::fire_timer() {
  if (fired_ >= timers.size()) return false;
  ++fired_;
  if (get_gstat() < 6) run_lesson_items();
  else train_timer_action();
  return true;
}

void lesson_driver::pump() {
  while (!posted.empty()) {
    const int command = posted.front();
    posted.pop_front();
    handle(command);
  }
}

bool lesson_driver::play_sound(const char* path, bool, bool) {
  sounds.push_back(path);
  return sound_plays;
}

bool lesson_driver::close_sound(const char* label) {
  closed.push_back(label);
  return true;
}

void lesson_driver::send_command(int command, bool post) {
  if (post) posted.push_back(command);
  else handle(command);
}

void lesson_driver::show_remark(const char* text, const char* label) {
  if (text && text[0]) texts.push_back(text);
  (void)label;
}

// The game-flow commands are recorded; the deal driver's steps stand in for
// what the windows would do with them.
void lesson_driver::handle(int command) { commands.push_back(command); }
