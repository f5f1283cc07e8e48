// Pending: services of the card-play engine that are not built yet.
#pragma once

#include <cstdint>

// The programmed plays of the current lesson step: a play is added to the
// engine's list; null empties the list.
struct prog_play;
void add_prog_play(prog_play* play);

// The deal checks against a player's knowledge: no finding yet (100).
void reset_deal_checks();
int check_deal_limits(const uint8_t (&sample)[4][4][14], const uint8_t (&limits)[4][4][14], int player, bool skip,
                      bool may_switch_off, const char** text);
// Every so many attempts: may switch off the checks that reject most.
void check_impossible(int accepted, int attempts, int wanted, int budget);
// Whether a deal-check item still rejects deals; item 0 the unlikely play.
bool is_item_active(int item);
void count_item_failure(int item);

// The plausibility passes of a card choice: no flags, selection mode 0.
struct choice_work;
struct user_play_info;
void first_plausis(bool check_mode, choice_work& work);
int plausis_for_suit(int deals, user_play_info* upi, const choice_work& work);
int plausis_with_suit();
