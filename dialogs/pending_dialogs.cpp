// Pending: the play dialogs (claim, play warning, card entry) are not built
// yet. Each stand-in traces its name; none shows a window.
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

void open_card_enter_dialog(TWindow*, int seat) {
  monitor_print(CH_DEBUG, "pending: open_card_enter_dialog seat %d\n", seat);
}

void close_card_enter_dialogs() { monitor_print(CH_DEBUG, "pending: close_card_enter_dialogs\n"); }
