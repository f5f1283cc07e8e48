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

struct suit_eval;
struct suit_position;
// The scenarios of an evaluation element for its request (an empty list
// for now), their release, and the static answer of a position.
void start_scen(suit_eval& element, uint16_t index, int side);
void free_scen(suit_eval& element);
void fill_trump_request(uint16_t index, const suit_position& p, uint16_t trump_index, suit_eval& element);
