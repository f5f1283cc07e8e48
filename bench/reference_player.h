// The bench's reference player: for the seat on turn it samples layouts of
// the cards it cannot see, consistent with the cards shown (each hidden
// hand's count and the suits it has shown out of), solves each layout with
// the double-dummy library and plays the card with the best mean. It plays
// dummy's cards from declarer's view and makes the opening lead seeing its
// own hand only. Needs the double-dummy library (VELMORA_WITH_DDS).
#pragma once

#include <random>
#include <vector>

// The card for the seat on turn. owner: the deal as dealt; play: the cards
// played so far, trick by trick from each leader; strain 0 clubs to 3
// spades, 4 notrump. NO_CARD when no layout was solved.
int reference_card(const int owner[52], const std::vector<int>& play, int on_turn, int declarer, int strain,
                   int samples, std::mt19937& rng);
