// Pending: the first-start configuration dialog is not built yet. It ends
// at once as if left with Cancel; in the start mode of the switch /i it
// still ends the program.
#include <windows.h>

#include "core/config.h"
#include "core/monitor.h"
#include "dialogs/dialog_services.h"

int run_init_config_dialog(HWND__*) {
  monitor_print(CH_DEBUG, "pending: run_init_config_dialog\n");
  if (get_init_config_mode() == INIT_CONFIG_FORCED) PostQuitMessage(0);
  return IDCANCEL;
}

// ---- printing and the settings dialogs of the application commands -------
// The printer choice cancels, so nothing prints; each dialog ends at once
// as if left with Cancel.
bool choose_printer(HWND__*) {
  monitor_print(CH_DEBUG, "pending: choose_printer\n");
  return false;
}

#define PENDING_DIALOG(type, name, cancelled)               \
  type name(TWindow*) {                                     \
    monitor_print(CH_DEBUG, "pending: " #name "\n");        \
    return cancelled;                                       \
  }
PENDING_DIALOG(int, run_print_dialog, IDCANCEL)
PENDING_DIALOG(int, run_monitor_dialog, IDCANCEL)
PENDING_DIALOG(int, run_bid_conv_dialog, IDCANCEL)
PENDING_DIALOG(int, run_sound_dialog, IDCANCEL)
PENDING_DIALOG(int, run_lead_conv_dialog, IDCANCEL)
PENDING_DIALOG(int, run_signal_conv_dialog, IDCANCEL)
PENDING_DIALOG(int, run_playing_strength_dialog, IDCANCEL)
#undef PENDING_DIALOG
