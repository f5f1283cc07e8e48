// The shell registers the sound player's device before the login (which
// plays a sound) and removes it at shut-down; the lessons reach the player
// through the shell's lesson sink.
#pragma once

void register_sound_player();
void remove_sound_player();
