// Pending: parts of the card-play engine that are not built yet. Each stub
// keeps the least state its callers need and is deleted when its module
// lands; the entry points only trace that they are pending (find_card plays
// no card).
#include "playengine/choice_records.h"
#include "playengine/pending_playengine.h"

#include "core/monitor.h"

// Trace helpers.
const char* trace_indent() { return ""; }

// Card-choice records: there is no stored analysis yet to invalidate.
void invalidate_user_play_info() {}

// Engine entry points.
void find_card(int, int, int) { monitor_print(CH_DEBUG, "pending: find_card\n"); }
void start_play_for_player(int) { monitor_print(CH_DEBUG, "pending: start_play_for_player\n"); }
void after_card_played(int) { monitor_print(CH_DEBUG, "pending: after_card_played\n"); }

// Bidding routine.
void find_bid(int, int, int, int) { monitor_print(CH_DEBUG, "pending: find_bid\n"); }
void find_bid_mini(int, int, int, int) { monitor_print(CH_DEBUG, "pending: find_bid_mini\n"); }
