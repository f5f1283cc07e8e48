// Pending: services of the card-play engine that are not built yet.
#pragma once

#include <cstdint>

// The card choice of a seat: hint 0 plays the chosen card, hint 1 only
// proposes it; mode 0 choose, 1 check the user's card, 2 hint, 3 claim.
void find_card(int seat, int hint, int mode);
// The play begins: the seat's play knowledge is prepared.
void start_play_for_player(int seat);
// A card was played: the seat's knowledge follows it.
void after_card_played(int seat);

// The search depth limit of the trick search and the deep-search flag.
int get_trick_rm_alpha();
void set_trick_rm_alpha(int limit, bool deep);
// Lowers the limit once when the work has passed the second budget.
void decrease_trick_rm_alpha();
