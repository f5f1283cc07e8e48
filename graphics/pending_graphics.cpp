// Pending: the bidding-system dialog is not built yet.
#include "core/monitor.h"
#include "graphics/graphics_services.h"

int run_bidding_system_dialog(TWindow*) {
  monitor_print(CH_DEBUG, "pending: run_bidding_system_dialog\n");
  return IDCANCEL;
}
