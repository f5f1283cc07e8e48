// ---- printing and the settings dialogs of the application commands -------
#include <windows.h>

#include "core/monitor.h"
#include "dialogs/dialog_services.h"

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
PENDING_DIALOG(int, run_monitor_dialog, IDCANCEL)
PENDING_DIALOG(int, run_bid_conv_dialog, IDCANCEL)
#undef PENDING_DIALOG
