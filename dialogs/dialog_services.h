// What the shell calls of the dialogs and printing at start, at shut-down
// and at the end of a sound.
#pragma once

struct HWND__;

void clear_printing_flag();
void shutdown_printing();
// A dialog's or quiz's sound is playing; its end notice only clears this.
bool is_dialog_sound_playing();
void set_dialog_sound_playing(bool on);
// Runs the first-start configuration dialog modally and returns its end
// code; in the start mode of the switch /i it posts the quit message.
int run_init_config_dialog(HWND__* parent);
