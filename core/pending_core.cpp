// Pending: parts of the game core that are not built yet. Each stub keeps
// the least state its callers need and is deleted when its module lands.
#include <ctime>

#include "core/bidsys.h"
#include "core/config.h"
#include "core/dealflow.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/scoring.h"
#include "core/startup.h"
#include "core/types.h"
#include "platform/platform.h"

// Player messages and deal flow: no seat has a player yet; each message is
// traced, seat by seat, on the Debug channel.
void send_player_msg_all(int msg, const char*) {
  for (int seat = 0; seat < 4; ++seat) monitor_print(CH_DEBUG, "pending: player_msg %d to %d\n", msg, seat);
}

// Scoring: the method in force at start (teams); no rubber is kept, so no
// deal is ever marked scored.
int get_scoring_method() { return SCORING_TEAMS; }
int rubber_vulnerability() { return 0; }
void clear_deal_scored() {}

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
