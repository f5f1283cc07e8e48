// Pending: parts of the game core that are not built yet. Each stub keeps
// the least state its callers need and is deleted when its module lands.
#include <cctype>
#include <cstdio>
#include <string>

#include "core/cards.h"
#include "core/config.h"
#include "core/dealflow.h"
#include "core/dealrecord.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/types.h"

// Deal records in the game log: nothing is written yet.
void log_full_deal() { monitor_print(CH_DEBUG, "pending: log_full_deal\n"); }
void log_one_hand(int seat) { monitor_print(CH_DEBUG, "pending: log_one_hand %d\n", seat); }
void log_auction() { monitor_print(CH_DEBUG, "pending: log_auction\n"); }
void write_play_and_result() { monitor_print(CH_DEBUG, "pending: write_play_and_result\n"); }
