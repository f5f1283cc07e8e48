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

// The deal checks against a player's knowledge: no finding yet (100).
void reset_deal_checks();
int check_deal_limits(const uint8_t (&sample)[4][4][14], const uint8_t (&limits)[4][4][14], int player, bool skip,
                      bool may_switch_off, const char** text);

struct suit_eval;
struct suit_position;
// The scenarios of an evaluation element for its request (an empty list
// for now), their release, and the static answer of a position.
void start_scen(suit_eval& element, uint16_t index, int side);
void free_scen(suit_eval& element);
void fill_trump_request(uint16_t index, const suit_position& p, uint16_t trump_index, suit_eval& element);
