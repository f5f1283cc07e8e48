// Pending: parts of the game core that are not built yet. Each stub keeps
// the least state its callers need and is deleted when its module lands.
#include <cctype>
#include <cstdio>
#include <string>

#include "core/bidsys.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/dealflow.h"
#include "core/dealrecord.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/help.h"
#include "core/monitor.h"
#include "core/types.h"

// Deal records in the game log: nothing is written yet.
void log_full_deal() { monitor_print(CH_DEBUG, "pending: log_full_deal\n"); }
void log_one_hand(int seat) { monitor_print(CH_DEBUG, "pending: log_one_hand %d\n", seat); }
void log_auction() { monitor_print(CH_DEBUG, "pending: log_auction\n"); }
void write_play_and_result() { monitor_print(CH_DEBUG, "pending: write_play_and_result\n"); }

// Help texts: the default help folder.
void set_help_dir(const char*) {}
const char* get_help_dir() { return "MANUAL"; }

// Bidding systems: no conventions list is kept; its configuration lines
// are accepted and nothing is written for it.
void init_conv_list() {}
void load_default_bidding_systems(bool) {}
bool add_conv(int, const char*) { return true; }
bool set_conv_value(int, bool, int) { return true; }
bool fix_conv(int) { return true; }
bool has_convlist() { return false; }
void conventions_to_config(const char*, std::string&, bool) {}
void conv_values_to_config(const char*, std::string&) {}
void write_bidding_defaults(bool, bool) {}
