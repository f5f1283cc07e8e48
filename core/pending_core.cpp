// Pending: parts of the game core that are not built yet. Each stub keeps
// the least state its callers need and is deleted when its module lands.
#include <cstdio>

#include "core/auction.h"
#include "core/bidsys.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/playcond.h"
#include "core/stringstore.h"
#include "core/types.h"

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

// Language tables (English only).
const char* card_text(int card) {
  static char text[3];
  text[0] = (card & 0xC3) < 4 ? "cdhs"[card & 3] : '?';
  text[1] = (card >= 0 && card <= 55) ? "23456789TJQKAY??"[card >> 2] : '?';
  text[2] = '\0';
  return text;
}
char seat_letter(int seat) { return is_seat(seat) ? "NESW"[seat] : '?'; }
const char* seat_name(int seat) {
  static const char* names[] = {"North", "East", "South", "West"};
  return is_seat(seat) ? names[seat] : "????";
}
const char* strain_name(int strain) {
  static const char* names[] = {"Club", "Diamond", "Heart", "Spade", "Notrump", "Double", "Redouble", "Pass"};
  return (strain >= 0 && strain <= 7) ? names[strain] : "?????";
}
const char* get_word(int row) {
  static const char* captions[] = {"Info", "Action", "Question", "Warning", "Error", "Breakdown"};
  return (row >= 216 && row <= 221) ? captions[row - 216] : "Missing!";
}

// String store.
const char* get_text(int id) {
  if (id == 74) return "cannot open the file %s";
  static char text[32];
  std::snprintf(text, sizeof text, "text %d Missing!", id);
  return text;
}

// Game log.
bool write_game_log(const char*) { return false; }
bool is_logging_enabled() { return true; }

// Lesson play conditions.
bool check_play_cond(const play_cond*, int) { return false; }
int match_play_pattern(const card_pattern*, int, int) { return 0; }

// Bidding systems.
void init_conv_list() {}
