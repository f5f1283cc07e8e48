// Switches of the first-start configuration dialog that the configuration
// sets.
#pragma once

void set_skip_init_sound_text(int n);
void set_skip_init_playing_strength(int n);
