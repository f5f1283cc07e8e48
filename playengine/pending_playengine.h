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
