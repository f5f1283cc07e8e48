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

// The search depth limit of the trick search: stored, never lowered yet.
namespace {
int trick_rm_alpha = 0;
bool deep_search = false;
}  // namespace
int get_trick_rm_alpha() {
  monitor_print(CH_DEBUG, "pending: get_trick_rm_alpha\n");
  return trick_rm_alpha;
}
void set_trick_rm_alpha(int limit, bool deep) {
  monitor_print(CH_DEBUG, "pending: set_trick_rm_alpha\n");
  trick_rm_alpha = limit;
  deep_search = deep;
}
void decrease_trick_rm_alpha() { monitor_print(CH_DEBUG, "pending: decrease_trick_rm_alpha\n"); }
