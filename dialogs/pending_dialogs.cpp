// Pending: the dialogs are not built yet. The switches of the first-start
// configuration are accepted and dropped.
#include "dialogs/dialog_settings.h"

void set_skip_init_sound_text(int) {}
void set_skip_init_playing_strength(int) {}
