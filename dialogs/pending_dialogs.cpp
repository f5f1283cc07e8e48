// Pending: the dialogs are not built yet. The switches of the first-start
// configuration are accepted and dropped.
#include "dialogs/dialog_settings.h"

#include "core/monitor.h"

void set_skip_init_sound_text(int) {}
void set_skip_init_playing_strength(int) {}

// ---- printing hooks ---------------------------------------------------------
#include "core/monitor.h"
#include "dialogs/dialog_services.h"

void clear_printing_flag() { monitor_print(CH_DEBUG, "pending: clear_printing_flag\n"); }
void shutdown_printing() { monitor_print(CH_DEBUG, "pending: shutdown_printing\n"); }
// Printing is not built yet: no print job ever runs.
bool is_printing() {
  monitor_print(CH_DEBUG, "pending: is_printing\n");
  return false;
}
