// Pending: the hand and play knowledge is not built yet. Each function
// traces that it is pending and does nothing.
#include "knowledge/pending_knowledge.h"

#include "core/monitor.h"

void change_cards_know(int, int, int, int) { monitor_print(CH_DEBUG, "pending: change_cards_know\n"); }
void reset_trick_know() { monitor_print(CH_DEBUG, "pending: reset_trick_know\n"); }
void clear_play_know() { monitor_print(CH_DEBUG, "pending: clear_play_know\n"); }
