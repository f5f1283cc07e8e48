// What each card of a defender's holding would show if played now: a
// card-meaning code per card and a weight for how typical that card is in
// the situation, under the partnership's lead and signal agreements; with
// the texts of the codes in five languages.
#pragma once

#include <cstdint>

#include "knowledge/card_signals.h"

// holding: 13 held flags by rank, then the count. codes and weights: 13
// each, by rank; limits may be null.
void mark_suit_conv(int seat, int suit, int trick, int position, const uint8_t* holding, int16_t* codes,
                    int16_t* weights, signal_limits* limits);

// The text of a code in the user-interface language ("-" for 0, "?m?" for
// a code outside the list); Polish shows the English texts.
const char* card_meaning_text(int code);
// "-", correct or wrong (0, 1, 2); "?mo?" for any other value.
const char* correct_wrong_text(int value);

bool is_attitude_meaning(int code);
bool is_count_meaning(int code);
bool is_suit_pref_meaning(int code);
