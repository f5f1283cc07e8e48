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

// ---- Suit-position table (stand-in) ---------------------------------------
// One current position per suit, entry index suit + 1, with its number.
namespace {
psuit g_psuits[5];
bool g_psuit_tab_in_use = false;
}  // namespace

void init_psuit_tab() {
  if (g_psuit_tab_in_use) return;
  monitor_print(CH_DEBUG, "pending: init_psuit_tab\n");
  g_psuit_tab_in_use = true;
}

void purge_psuits_when_due() {
  if (!g_psuit_tab_in_use) return;
  monitor_print(CH_DEBUG, "pending: purge_psuits_when_due\n");
  g_psuit_tab_in_use = false;
}

int peek_psuit(int suit) {
  if (suit < 0 || suit > 3) {
    monitor_print(CH_SYSERR, "peek_psuit suit %d, fatal\n", suit);
    fatal_exit(19);
  }
  return suit + 1;
}

psuit* get_psuit(int index) { return &g_psuits[index >= 1 && index <= 4 ? index : 0]; }

void set_current_psuit_number(int suit, uint32_t number) {
  if (suit >= 0 && suit <= 3) g_psuits[suit + 1].key = number;
}

void reset_psuit_tab_for_test() {
  for (psuit& p : g_psuits) p = psuit{};
  g_psuit_tab_in_use = false;
}
// ---- end of the suit-position stand-in ------------------------------------

void add_prog_play(prog_play*) { monitor_print(CH_DEBUG, "pending: add_prog_play\n"); }
