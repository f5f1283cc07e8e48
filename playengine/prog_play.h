// Programmed plays of a lesson: cards that the computer prefers (or
// avoids) under a condition, with a weight in hundredths of a trick per
// sampled deal. The lesson reader builds them; the engine links and reads
// them.
#pragma once

#include <cstdint>

#include "core/playcond.h"

inline constexpr uint16_t PROG_PLAY_CARDS_END = 255;

struct prog_play {
  const uint16_t* cards;  // ended by PROG_PLAY_CARDS_END
  int32_t weight;         // the +n or -n of the line, never 0
  int16_t kind;           // 1 at the lead, 2 following suit, 3 not following suit, other always
  int16_t position;       // kinds 2 and 3: the position in the trick (2-4); 0 or below any
  play_cond condition;
  const prog_play* alternative;  // the next line of the same item
  prog_play* next;               // the engine's list
};

// Appends the play to the engine's list, once; null empties the list.
void add_prog_play(prog_play* play);
