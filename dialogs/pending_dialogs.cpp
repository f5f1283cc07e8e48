// ---- printing hooks and the dialog sound state ---------------------------
#include "core/monitor.h"
#include "dialogs/dialog_services.h"

namespace {
bool g_dialog_sound_playing = false;
}  // namespace

void clear_printing_flag() { monitor_print(CH_DEBUG, "pending: clear_printing_flag\n"); }
void shutdown_printing() { monitor_print(CH_DEBUG, "pending: shutdown_printing\n"); }
// Printing is not built yet: no print job ever runs.
bool is_printing() {
  monitor_print(CH_DEBUG, "pending: is_printing\n");
  return false;
}
bool is_dialog_sound_playing() { return g_dialog_sound_playing; }
void set_dialog_sound_playing(bool on) { g_dialog_sound_playing = on; }
