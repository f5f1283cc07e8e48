// Pending: the card-choice, ruff, discard and signal rules of the
// plausibility evaluation. Each adds nothing until its module lands.
#include "playengine/pending_playengine.h"

#include "core/monitor.h"

void void_rules() { monitor_print(CH_DEBUG, "pending: void_rules\n"); }
void card_order_rules() { monitor_print(CH_DEBUG, "pending: card_order_rules\n"); }
void discard_signal_marks(bool) { monitor_print(CH_DEBUG, "pending: discard_signal_marks\n"); }
void follow_signal_rules() { monitor_print(CH_DEBUG, "pending: follow_signal_rules\n"); }
void defender_lead_card_rules() { monitor_print(CH_DEBUG, "pending: defender_lead_card_rules\n"); }
