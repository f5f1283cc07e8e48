// Pending: the printing hooks, until printing is built.
#include "core/monitor.h"
#include "dialogs/dialog_services.h"

void clear_printing_flag() { monitor_print(CH_DEBUG, "pending: clear_printing_flag\n"); }
void shutdown_printing() { monitor_print(CH_DEBUG, "pending: shutdown_printing\n"); }
// Printing is not built yet: no print job ever runs.
bool is_printing() {
  monitor_print(CH_DEBUG, "pending: is_printing\n");
  return false;
}
