// Pending: the play dialogs (claim, play warning, card entry) are not built
// yet. Each stand-in traces its name; none shows a window.
#include "core/monitor.h"
#include "dialogs/dialog_services.h"

void open_card_enter_dialog(TWindow*, int seat) {
  monitor_print(CH_DEBUG, "pending: open_card_enter_dialog seat %d\n", seat);
}

void close_card_enter_dialogs() { monitor_print(CH_DEBUG, "pending: close_card_enter_dialogs\n"); }
