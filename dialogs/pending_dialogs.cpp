// Pending: the dialogs are not built yet. The switches of the first-start
// configuration are accepted and dropped.
#include "dialogs/dialog_settings.h"
#include "dialogs/step_table.h"

#include "core/monitor.h"

void set_skip_init_sound_text(int) {}
void set_skip_init_playing_strength(int) {}

// The statistics dialog's step table.
void clear_step_table() { monitor_print(CH_DEBUG, "pending: clear_step_table\n"); }
void add_step_entry(const lesson_step*) { monitor_print(CH_DEBUG, "pending: add_step_entry\n"); }
void write_statistics_options(char* out, size_t size) {
  monitor_print(CH_DEBUG, "pending: write_statistics_options\n");
  if (out && size) out[0] = '\0';
}
void read_statistics_options(const char*) { monitor_print(CH_DEBUG, "pending: read_statistics_options\n"); }

// ---- printing hooks and the dialog sound state ---------------------------
#include "core/monitor.h"
#include "dialogs/dialog_services.h"

namespace {
bool g_dialog_sound_playing = false;
}  // namespace

void set_preferences_start_page(int page) {
  monitor_print(CH_DEBUG, "pending: set_preferences_start_page %d\n", page);
}
void clear_printing_flag() { monitor_print(CH_DEBUG, "pending: clear_printing_flag\n"); }
void shutdown_printing() { monitor_print(CH_DEBUG, "pending: shutdown_printing\n"); }
// Printing is not built yet: no print job ever runs.
bool is_printing() {
  monitor_print(CH_DEBUG, "pending: is_printing\n");
  return false;
}
bool is_dialog_sound_playing() { return g_dialog_sound_playing; }
void set_dialog_sound_playing(bool on) { g_dialog_sound_playing = on; }
