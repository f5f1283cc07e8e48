// Pending: parts of the card-play engine that are not built yet. Each stub
// keeps the least state its callers need and is deleted when its module
// lands; the entry points only trace that they are pending (find_card plays
// no card).
#include "playengine/pending_playengine.h"

#include "playengine/engine.h"

#include "core/monitor.h"

// Engine entry points.
void find_card(int, int, int) { monitor_print(CH_DEBUG, "pending: find_card\n"); }
void start_play_for_player(int) { monitor_print(CH_DEBUG, "pending: start_play_for_player\n"); }
void after_card_played(int) { monitor_print(CH_DEBUG, "pending: after_card_played\n"); }

// Suit-play schemes: none prescribes a card yet.
int find_scheme_choices(const scheme_choice_req&, uint8_t[], uint8_t[], int*) {
  monitor_print(CH_DEBUG, "pending: find_scheme_choices\n");
  return 0;
}

// Follow choices: the seat's lowest card of the scenario suit.
int find_follow_choice(int seat, uint8_t cards[], uint8_t marks[]) {
  monitor_print(CH_DEBUG, "pending: find_follow_choice\n");
  const choice_context& x = scen_ctx;
  cards[0] = static_cast<uint8_t>(make_card(x.pos.rank_by_order[x.seat[seat & 3].lo], x.suit));
  marks[0] = 0;
  return 1;
}
