// The card animation's speed as the configuration and the preferences set
// it.
#include "graphics/graphics_settings.h"

namespace {
int g_speed = 0, g_initial_speed = 0;
}  // namespace

void SetAnimationSpeed(int speed, char letter) {
  if (speed < 0) speed = 0;
  if (speed > 100) speed = 100;
  g_speed = speed;
  if (letter == 'I') g_initial_speed = speed;
}
int GetAnimationSpeed(bool initial) { return initial ? g_initial_speed : g_speed; }
void reset_graphics_settings_for_test() { g_speed = g_initial_speed = 0; }
