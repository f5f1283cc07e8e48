// The runner's position and its stack of saved positions.
#include "lessons/lesson_runner.h"

#include "core/monitor.h"

namespace {

// Slots below level hold the saved positions, oldest first. The flags lie outside the stack, so a
// nested run shares them with the outer one.
struct runner_state {
  act_play position;
  act_play saved[ACT_PLAY_STACK];
  int level;
  runner_flags flags;
};

runner_state g_runner;

}  // namespace

act_play& get_act_play() { return g_runner.position; }
runner_flags& get_runner_flags() { return g_runner.flags; }
int get_act_recurs_level() { return g_runner.level; }

bool push_act_play() {
  if (g_runner.level >= ACT_PLAY_STACK) {
    monitor_print(CH_SYSERR, "act_recurs_level ? %d\n", g_runner.level);
    return false;
  }
  // The whole position is copied, but only step and item are cleared: section, deal and the
  // visited items carry over into the nested run.
  g_runner.saved[g_runner.level++] = g_runner.position;
  g_runner.position.step = nullptr;
  g_runner.position.item = nullptr;
  monitor_print(CH_BID_PLAY, "- push_act_play l=%d\n", g_runner.level);
  return true;
}

void pop_act_play() {
  if (g_runner.level > 0) g_runner.position = g_runner.saved[--g_runner.level];
  monitor_print(CH_BID_PLAY, "- pop_act_play l=%d\n", g_runner.level);
}

void clear_act_stack() { g_runner.level = 0; }

// A reference taken at level 0 names the nested position after a push, so fetch it again.
act_play& get_outer_act_play() { return g_runner.level == 0 ? g_runner.position : g_runner.saved[0]; }

void reset_lesson_runner_for_test() { g_runner = runner_state{}; }
