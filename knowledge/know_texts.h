// Small helpers and trace texts of the hand knowledge: certainty grades and
// knowledge sources, the two probability ramps of the deal checks, the short
// marks of weights, sum conditions and strict flags, and the memory of texts
// already reported to a player.
#pragma once

#include <cstdint>
#include <string>

// ---- certainty grades ----------------------------------------------------
// A know_grade is one byte: a level of 40 (0 N, 40 C, 80 O, 120 P, 160 S,
// exact) and an offset by which the inference core raises it in small steps.
inline constexpr int GRADE_STEP = 40, GRADE_EXACT = 160;

// The grade plus 3, rounded down to its level (at most 160).
int round_grade(int grade);
// The level letter and the signed offset (grade + 3) mod 40 - 3: "S0", "C1", "C-3".
std::string grade_mark_text(int grade);

// ---- knowledge sources ---------------------------------------------------
// A know_source tells where a value came from: 0 the own hand, 1 to n + 1 the
// call of index source - 1 (n the index of the last call), n + 2 the opening
// lead, n + 3 dummy.
inline constexpr int SOURCE_OWN_HAND = 0;
int source_of_lead();
int source_of_dummy();

// "H", the call ("1C", or for pass, double and redouble the call letter, the
// seat letter and the round: "-E1"), "L", "D"; any other source "M?".
std::string source_text(int source);
// Whether the source names a call of the auction made by the seat.
bool is_call_of_seat(int seat, int source);

// ---- probability ramps ---------------------------------------------------
// The chance in per cent that a value x is not above (not below) what the
// knowledge expects (e), rising (falling) linearly over e - s .. e + s.
int prob_not_above(int x, int expected, int spread);
int prob_not_below(int x, int expected, int spread);

// ---- short trace texts -----------------------------------------------------
// Stopper and certainty codes: " ", "-", "--", "+", "++", "?x?", "x7r" ...; "???".
std::string grade_text(int code);
// "1. ", "2. ", "-- " or three blanks by the weight of a card mark.
std::string weight_mark_text(int weight);
// The letters of the strict bounds: L (2), l (8), U (4), u (16); "-" for none.
std::string strict_flags_text(int flags);

// A condition on the number of aces or kings of a hand: the count n, an
// alternative count a, up to two suits that add one and one suit that takes
// one away (4 = none).
struct sum_condition {
  uint16_t count;
  uint16_t alt_count;
  uint8_t plus[2];
  uint8_t minus;
};
inline constexpr int NO_SUIT = 4;
// "n=%d a=%d +SK -HA " (rank 12 for aces, 11 for kings).
std::string len_cond_text(const sum_condition& condition, int rank);

// ---- texts already reported ----------------------------------------------
// Whether the text is new for the player (1) or was reported already (0).
// A player remembers at most 10 texts; an eleventh new one forgets the ten.
// A null text forgets the texts of all four players and gives 0; a player
// outside 0-3 stores nothing and gives 0.
int remember_text(int player, const char* text);

void reset_know_texts_for_test();
