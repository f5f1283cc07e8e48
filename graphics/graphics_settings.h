// Settings of the card graphics that the configuration stores: the speed of
// the card animation.
#pragma once

// The speed is clamped to 0-100. Letter 'I' also sets the initial speed,
// 'U' measures the animation step again when the speed changed, any other
// letter only sets the speed.
void SetAnimationSpeed(int speed, char letter);
// The current speed, or the initial one.
int GetAnimationSpeed(bool initial);

void reset_graphics_settings_for_test();
