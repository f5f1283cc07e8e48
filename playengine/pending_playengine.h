// Pending: services of the card-play engine that are not built yet.
#pragma once

#include <cstdint>

// The programmed plays of the current lesson step: a play is added to the
// engine's list; null empties the list.
struct prog_play;
void add_prog_play(prog_play* play);

// The sample deals of a card choice: the unknown cards go to the two hidden
// hands in list order, each getting as many as it holds.
void generate_deal(int attempt, const int* unknown, int count, int hidden0, int hidden1, bool refused,
                   const uint8_t (&known)[4][4][14], uint8_t (&sample)[4][4][14], const uint8_t (&gone)[4][4][14],
                   uint8_t (&limits)[4][4][14], const char** text);
// The statistics of the accepted deals: none kept yet.
void count_deal_stats(const uint8_t (&sample)[4][4][14], int player);
struct deal_stats;
const deal_stats* get_deal_stats();
// The accepted deals of the card choice with a singleton honour (king or
// queen) in a slot's suit, in per cent of them; -1 while fewer than 10 were
// accepted. clear_deal_stats empties the statistics.
int single_honour_share(int slot, int suit, int rank);
void clear_deal_stats();

// The plausibility passes of a card choice: no flags, selection mode 0.
struct choice_work;
struct user_play_info;
void first_plausis(bool check_mode, choice_work& work);
int plausis_for_suit(int deals, user_play_info* upi, const choice_work& work);
int plausis_with_suit();
