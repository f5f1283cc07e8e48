// Pending: the knowledge updates after a card exchange are not built yet.
// The function traces that it is pending and does nothing.
#include "knowledge/pending_knowledge.h"

#include "core/monitor.h"

void change_cards_know(int, int, int, int) { monitor_print(CH_DEBUG, "pending: change_cards_know\n"); }
