// The shell registers the sound player before the login (which plays a
// sound) and removes it at shut-down.
#pragma once

void register_sound_player();
void remove_sound_player();
