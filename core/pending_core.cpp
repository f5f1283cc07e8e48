// Pending: parts of the game core that are not built yet. Each stub keeps
// the least state its callers need and is deleted when its module lands.
#include <cctype>

#include "core/auction.h"
#include "core/bidsys.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/startup.h"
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
// The language index only; every table above stays English. The real
// set_language_from_code also enters the English phase, which
// apply_configured_language ends before it loads the bidding systems.
namespace {
int g_pending_language = 0;
}  // namespace
int get_ui_language() { return g_pending_language; }
char language_letter(int index) { return (index >= 0 && index <= 5) ? "EDFIAP"[index] : '?'; }
void set_language_from_code(const char* code) {
  static const char* codes[] = {"EN", "DE", "FR", "IT", "DA", "PO"};
  g_pending_language = 0;
  for (int i = 0; i < 6 && code && code[0] && code[1]; ++i)
    if (std::toupper(static_cast<unsigned char>(code[0])) == codes[i][0] &&
        std::toupper(static_cast<unsigned char>(code[1])) == codes[i][1])
      g_pending_language = i;
}
void apply_configured_language() {}

// Start-up.
const char* get_install_dir() { return "."; }

// Game log.
bool write_game_log(const char*) { return false; }
bool is_logging_enabled() { return true; }

// Bidding systems.
void init_conv_list() {}
