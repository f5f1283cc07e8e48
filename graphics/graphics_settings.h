// Settings of the card graphics that the configuration stores: the speed of
// the card animation, and the step and pause it turns into once the timer's
// granularity has been measured.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int DEFAULT_ANIMATION_SPEED = 50;

// The speed is clamped to 0-100. Letter 'I' also sets the initial speed,
// 'U' measures the timer again when the speed changed, any other letter only
// stores the speed.
void SetAnimationSpeed(int speed, char letter);
// The current speed, or the initial one (50 until an 'I' sets it), against
// which the preferences writer decides whether the speed changed.
int GetAnimationSpeed(bool initial);

// What one timer measurement gives the card animation.
struct timer_probe {
  int step;           // pixels per move, 3-8
  bool coarse_timer;  // pauses of 10 ms rather than 5
  std::string trace;  // the Debug line
};
// From the two measured intervals of 3 ms sleeps (milliseconds) and the speed.
timer_probe probe_timer(uint32_t first, uint32_t second, int speed);
// Sleeps twice, measures, and renews the step and the pause.
void ProbeTimerResolution();
int get_animation_step();
bool is_coarse_timer();

void reset_graphics_settings_for_test();
