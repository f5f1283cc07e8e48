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
