// Pending: parts of the card-play engine that are not built yet. Each stub
// keeps the least state its callers need and is deleted when its module
// lands; the entry points only trace that they are pending (find_card plays
// no card).
#include "playengine/pending_playengine.h"

#include "core/monitor.h"

// Engine entry points.
void find_card(int, int, int) { monitor_print(CH_DEBUG, "pending: find_card\n"); }
void start_play_for_player(int) { monitor_print(CH_DEBUG, "pending: start_play_for_player\n"); }
void after_card_played(int) { monitor_print(CH_DEBUG, "pending: after_card_played\n"); }

// Suit evaluations: the scenario builder is not there yet; an element keeps
// no scenarios and no static answer.
void start_scen(suit_eval&, uint16_t, int) { monitor_print(CH_DEBUG, "pending: start_scen\n"); }
void free_scen(suit_eval&) { monitor_print(CH_DEBUG, "pending: free_scen\n"); }
void fill_trump_request(uint16_t, const suit_position&, uint16_t, suit_eval&) {
  monitor_print(CH_DEBUG, "pending: fill_trump_request\n");
}

void add_prog_play(prog_play*) { monitor_print(CH_DEBUG, "pending: add_prog_play\n"); }
