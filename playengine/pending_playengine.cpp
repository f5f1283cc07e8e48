// Pending: parts of the card-play engine that are not built yet. Each stub
// keeps the least state its callers need and is deleted when its module
// lands; the entry points only trace that they are pending (find_card plays
// no card).
#include "playengine/pending_playengine.h"

#include "core/monitor.h"

// Engine entry points.
void find_card(int, int, int) { monitor_print(CH_DEBUG, "pending: find_card\n"); }
void start_play_for_player(int) { monitor_print(CH_DEBUG, "pending: start_play_for_player\n"); }
void after_card_played(int) { monitor_print(CH_DEBUG, "pending: after_card_played\n"); }
