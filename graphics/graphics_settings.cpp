// The card animation's speed as the configuration and the preferences set
// it, and the step and pause a measurement of the system timer makes of it.
#include "graphics/graphics_settings.h"

#include <cstdio>

#include "core/monitor.h"
#include "core/timing.h"
#include "platform/platform.h"

namespace {
int g_speed = DEFAULT_ANIMATION_SPEED, g_initial_speed = DEFAULT_ANIMATION_SPEED;
int g_step = 4;
bool g_coarse = false;

struct speed_row {
  int from;  // the lowest speed of the row
  int fine_step, fine_pause, coarse_step;
};
// Fastest first; a coarse timer always pauses 10 ms.
constexpr speed_row kSpeedRows[] = {
    {80, 6, 5, 8}, {60, 5, 5, 7}, {41, 4, 5, 6}, {40, 4, 5, 5}, {30, 3, 5, 5},
    {25, 5, 10, 5}, {20, 5, 10, 4}, {10, 4, 10, 4}, {0, 3, 10, 3},
};
}  // namespace

void SetAnimationSpeed(int speed, char letter) {
  if (speed < 0) speed = 0;
  if (speed > 100) speed = 100;
  bool changed = speed != g_speed;
  g_speed = speed;
  if (letter == 'I') g_initial_speed = speed;
  if (letter == 'U' && changed) ProbeTimerResolution();
}
int GetAnimationSpeed(bool initial) { return initial ? g_initial_speed : g_speed; }

timer_probe probe_timer(uint32_t first, uint32_t second, int speed) {
  uint32_t r = (first > 0 && second > 0) ? (first < second ? first : second) : (first > 0 ? first : second);
  const speed_row* row = &kSpeedRows[sizeof(kSpeedRows) / sizeof(kSpeedRows[0]) - 1];
  for (const speed_row& candidate : kSpeedRows) {
    if (speed >= candidate.from) {
      row = &candidate;
      break;
    }
  }
  bool fine = r <= 7;
  timer_probe out;
  out.step = fine ? row->fine_step : row->coarse_step;
  int pause = fine ? row->fine_pause : 10;
  out.coarse_timer = pause == 10;
  char line[128];
  std::snprintf(line, sizeof(line), "-- try sleep = %lu %lu -> resolution %d ms Speed %d, Step %d\n",
                static_cast<unsigned long>(first), static_cast<unsigned long>(second), fine ? 5 : 10, pause,
                out.step);
  out.trace = line;
  return out;
}

void ProbeTimerResolution() {
  // Unsigned differences stay right across a wrap of the clock.
  uint32_t t0 = static_cast<uint32_t>(get_elapsed_ms());
  plat_sleep_ms(3);
  uint32_t t1 = static_cast<uint32_t>(get_elapsed_ms());
  plat_sleep_ms(3);
  uint32_t t2 = static_cast<uint32_t>(get_elapsed_ms());
  timer_probe probe = probe_timer(t1 - t0, t2 - t1, g_speed);
  monitor_print(CH_DEBUG, "%s", probe.trace.c_str());
  g_step = probe.step;
  g_coarse = probe.coarse_timer;
}

int get_animation_step() { return g_step; }
bool is_coarse_timer() { return g_coarse; }

void reset_graphics_settings_for_test() {
  g_speed = g_initial_speed = DEFAULT_ANIMATION_SPEED;
  g_step = 4;
  g_coarse = false;
}
