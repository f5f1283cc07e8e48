// Switches of the first-start configuration dialog that the configuration
// sets: a switch that is not 0 leaves out the sound or the strength step.
#pragma once

void set_skip_init_sound_text(int n);
void set_skip_init_playing_strength(int n);
int get_skip_init_sound_text();
int get_skip_init_playing_strength();

void reset_dialog_settings_for_test();
