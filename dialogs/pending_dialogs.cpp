// Pending: the claim dialog and the play warning are not built yet. Each
// stand-in traces its name; none shows a window.
#include "core/monitor.h"
#include "dialogs/dialog_services.h"

bool run_claim_concede_dialog(TWindow*, int*) {
  monitor_print(CH_DEBUG, "pending: run_claim_concede_dialog\n");
  return false;
}

bool show_play_warning(TWindow*, int seat, int card) {
  monitor_print(CH_DEBUG, "pending: show_play_warning seat %d card %d\n", seat, card);
  return false;
}
