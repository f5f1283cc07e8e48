// Pending: parts of the game core that are not built yet. Each stub keeps
// the least state its callers need and is deleted when its module lands.
#include <ctime>

#include "core/auction.h"
#include "core/bidsys.h"
#include "core/config.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/startup.h"
#include "core/types.h"
#include "platform/platform.h"

namespace {
struct pending_state {
  int gstat = GS_NOTHING;
  int gmode = GM_PLAY;
  int kinds[4] = {SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER};
  int demand_open = NO_SEAT;
  int declarer = NO_SEAT;
  int strain = 255;
  int level = 0;
};
pending_state g_pending;
}  // namespace

// Game state, seats and views.
void set_gstat(int s) { g_pending.gstat = s; }
int get_gstat() { return g_pending.gstat; }
void set_gmode(int m) { g_pending.gmode = m; }
int get_gmode() { return g_pending.gmode; }
void set_seat_kind(int seat, int kind, char) {
  if (is_seat(seat)) g_pending.kinds[seat] = kind;
}
int get_seat_kind(int seat) { return is_seat(seat) ? g_pending.kinds[seat] : SK_EXTERN; }
int get_hand_view(int seat) { return seat == SOUTH ? 0 : 1; }
void set_demand_open_seat(int seat) { g_pending.demand_open = seat; }
int get_demand_open_seat() { return g_pending.demand_open; }

// Auction and contract.
void reset_auction() {}
void init_bid_names() {}
void clear_bid_names() {}
void set_declarer(int seat) { g_pending.declarer = seat; }
int get_declarer() { return g_pending.declarer; }
void set_contract_strain(int strain) { g_pending.strain = strain; }
int get_contract_strain() { return g_pending.strain; }
void set_contract_level(int level) { g_pending.level = level; }
int get_contract_level() { return g_pending.level; }
int get_dummy() { return is_seat(g_pending.declarer) ? partner_of(g_pending.declarer) : NO_SEAT; }
int get_declaring_side() { return is_seat(g_pending.declarer) ? side_of(g_pending.declarer) : 1; }

// Start-up.
const char* get_install_dir() { return "."; }

// Game log.
bool write_game_log(const char*) { return false; }
bool is_logging_enabled() { return true; }
const std::tm* get_session_start_time() {
  static std::tm start;
  plat_local_time t = plat_local_time_of(plat_time_now());
  start = std::tm{};
  start.tm_year = t.year - 1900;
  start.tm_mon = t.month - 1;
  start.tm_mday = t.day;
  start.tm_hour = t.hour;
  start.tm_min = t.minute;
  start.tm_sec = t.second;
  start.tm_wday = t.weekday;
  return &start;
}

// Bidding systems.
void init_conv_list() {}
void load_default_bidding_systems(bool) {}

// Configuration keys.
namespace {
uint32_t g_preference_flags2 = 0x00000002;
}  // namespace
uint32_t get_preference_flags2() { return g_preference_flags2; }
void set_preference_flags2(uint32_t flags) { g_preference_flags2 = flags; }
