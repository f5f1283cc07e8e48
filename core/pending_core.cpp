// Pending: parts of the game core that are not built yet. Each stub keeps
// the least state its callers need and is deleted when its module lands.
#include <cstdio>

#include "core/bidsys.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/dealrecord.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/keywords.h"
#include "core/monitor.h"
#include "core/startup.h"
#include "core/types.h"

// Deal records in the game log: nothing is written yet.
void log_full_deal() { monitor_print(CH_DEBUG, "pending: log_full_deal\n"); }
void log_one_hand(int seat) { monitor_print(CH_DEBUG, "pending: log_one_hand %d\n", seat); }
void log_auction() { monitor_print(CH_DEBUG, "pending: log_auction\n"); }
void write_play_and_result() { monitor_print(CH_DEBUG, "pending: write_play_and_result\n"); }

// Lesson keywords and deal titles: the title is kept as given, cut to 63
// characters.
namespace {
char g_deal_title[64];
}  // namespace
void set_deal_title(const char* title, int) {
  std::snprintf(g_deal_title, sizeof g_deal_title, "%s", title ? title : "");
}
const char* get_deal_title() { return g_deal_title; }

// Start-up.
const char* get_install_dir() { return "."; }
const char* get_user_dir() { return "."; }
// No start switch is read yet.
int get_start_switches() { return 0; }

// Bidding systems.
void init_conv_list() {}
void load_default_bidding_systems(bool) {}

// Configuration keys.
namespace {
uint32_t g_preference_flags2 = 0x00000002;
}  // namespace
uint32_t get_preference_flags2() { return g_preference_flags2; }
void set_preference_flags2(uint32_t flags) { g_preference_flags2 = flags; }
