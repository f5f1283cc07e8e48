// What the defenders' cards showed: the signal kinds, their short texts and
// the per-suit record of signals that each defender's play knowledge keeps.
#pragma once

#include <cstdint>

// Signal kinds: attitude, count, suit preference and honour position.
enum signal_kind : uint8_t {
  SIG_NONE = 0,
  SIG_HIGH_ENCOURAGES = 1,
  SIG_LOW_ENCOURAGES = 2,
  SIG_ODD_ENCOURAGES = 3,
  SIG_HIGH_DISCOURAGES = 17,
  SIG_LOW_DISCOURAGES = 18,
  SIG_EVEN_DISCOURAGES = 19,
  SIG_HIGH_EVEN = 32,
  SIG_HIGH_ODD = 33,
  SIG_LOW_EVEN = 34,
  SIG_LOW_ODD = 35,
  SIG_PREF_HIGH = 65,
  SIG_PREF_MIDDLE = 66,
  SIG_PREF_LOW = 67,
  SIG_PREF_LOW_NEUTRAL = 68,
  SIG_HONOUR_NO_HIGHER = 96,
  SIG_HONOUR_NO_LOWER = 97,
};

// Per suit three signals in the order they were seen; an empty entry is
// kind 0 with card 255.
struct signal_entry {
  uint8_t kind;
  uint8_t card;
};
inline constexpr int SIGNALS_PER_SUIT = 3;
struct signal_record {
  signal_entry suits[4][SIGNALS_PER_SUIT];
};

void clear_signal_record(signal_record& record);
// " S s1 hi+ s7 s2 :: s3 :: " per suit from spades down, then a line end.
void trace_signal_record(int channel, const signal_record& record);
// "hi+", or "hi+ s7" with a card (255 none). The text lives in a small ring:
// the two latest results are valid together.
const char* signal_kind_abbrev(int kind, int card);
