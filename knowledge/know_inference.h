// The inference core of the hand knowledge: after every change to a base it
// settles the derived values of the four records (expected lengths, points,
// adjusted points, controls, total points, aces and kings) so that they
// agree with the card probabilities and with each other: every suit holds
// 13 cards and 10 points, the deck 40 points.
#pragma once

#include <cstdint>

#include "knowledge/hand_know.h"

// First settling. Mode 1 (a best base) and 2 (a mirror base) settle the
// whole base; mode 4 with a player settles that record alone, with 255 only
// the pass across the four hands.
void settle_know_base(know_base& base, int mode, int player);
// Re-settling after the opening lead, with the leader as the player: up to
// five repetitions of the hand check and the pass across the hands.
void resettle_know_base(know_base& base, int mode, int player);

// The change count of the last run: the sum of its corrections.
int get_know_changes();
// The repetitions of the last re-settling.
int get_know_repetitions();

// Four ranges that must hold the total between them: each bound is narrowed
// by what the other three leave; a changed bound takes the current source.
// Null sources are not stamped.
void settle_ranges(int total, int16_t* low[4], int16_t* high[4], int16_t* low_src[4], int16_t* high_src[4]);

// Balancing kinds: lengths within a hand, lengths across the hands, suit
// points across the hands, hand points across the hands.
enum balance_kind { BAL_HAND_LENGTHS = 1, BAL_SUIT_LENGTHS = 2, BAL_SUIT_POINTS = 3, BAL_HAND_POINTS = 4 };
// Moves the four values toward the total by their grades (exact values never
// move); marked values (kind 4) may be held. Returns the absolute deficit.
int balance_values(int total, int kind, int16_t* values[4], const uint8_t grades[4], const bool marked[4]);
int balance_values_wide(int total, int kind, int16_t* values[4], const uint8_t grades[4], const bool marked[4]);

// Total points of a strain for the hand in hundredths of a point, added to its
// adjusted points.
int eval_strain_total(const know_base& base, int strain, int hand, int partner, int rho, int lho);
