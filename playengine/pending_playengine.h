// Pending: services of the card-play engine that are not built yet.
#pragma once

#include <cstdint>

// The programmed plays of the current lesson step: a play is added to the
// engine's list; null empties the list.
struct prog_play;
void add_prog_play(prog_play* play);

// The plausibility passes of a card choice: no flags, selection mode 0.
struct choice_work;
struct user_play_info;
void first_plausis(bool check_mode, choice_work& work);
int plausis_for_suit(int deals, user_play_info* upi, const choice_work& work);
int plausis_with_suit();
