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
// The programmed plays of the current lesson step: a play is added to the
// engine's list; null empties the list.
struct prog_play;
void add_prog_play(prog_play* play);

// The deal checks against a player's knowledge: no finding yet (100).
void reset_deal_checks();
int check_deal_limits(const uint8_t (&sample)[4][4][14], const uint8_t (&limits)[4][4][14], int player, bool skip,
                      bool may_switch_off, const char** text);
