// Pending: the dialogs are not built yet. The switches of the first-start
// configuration are accepted and dropped.
#include "dialogs/dialog_settings.h"
#include "dialogs/step_table.h"

#include "core/monitor.h"

void set_skip_init_sound_text(int) {}
void set_skip_init_playing_strength(int) {}

// The statistics dialog's step table.
void clear_step_table() { monitor_print(CH_DEBUG, "pending: clear_step_table\n"); }
