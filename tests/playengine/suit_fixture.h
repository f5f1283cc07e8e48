// Suit positions from holdings written as rank letters, for the tests of
// the suit-position table and its evaluations.
#pragma once

#include <cstring>
#include <string>

#include "core/memory.h"
#include "core/types.h"
#include "playengine/engine.h"

// Four holdings of one suit, North to West, each as rank letters ("AKQ",
// "T98", "" for a void).
struct suit_holdings {
  uint8_t h[4][14] = {};
  const uint8_t* rows[4] = {h[0], h[1], h[2], h[3]};

  suit_holdings(const char* north, const char* east, const char* south, const char* west) {
    const char* texts[4] = {north, east, south, west};
    for (int seat = 0; seat < 4; ++seat)
      for (const char* c = texts[seat]; *c; ++c) {
        int rank = static_cast<int>(std::strchr("23456789TJQKA", *c) - "23456789TJQKA");
        h[seat][rank] = 1;
        ++h[seat][13];
      }
  }
  suit_holdings(const suit_holdings&) = delete;
};

// Sets up the suit-position table of a deal at a memory model, with the
// fixed pool that holds its trick-count cache.
inline void start_psuit_table(int model) {
  if (pool_fix2_used() == 0) alloc_pool_fix();
  memory_model(model, 'U');
  init_psuit_tab();
}

// A summarised position built directly (no table entry).
inline suit_position position_of(int suit, const suit_holdings& s, const trick_record* trick = nullptr,
                                 bool with_trick = false) {
  suit_position p;
  make_sequence(p, suit, s.rows, trick, with_trick, false);
  summarise_position(p, false);
  return p;
}

// The listed tricks of a quick-estimate half as "card:winner ..." with the
// second seat after a slash when there is one.
inline std::string listed(const lohi_half& h) {
  std::string text;
  for (int t = 0; t < LOHI_SLOTS && h.card[t] != NO_ORDER; ++t) {
    if (!text.empty()) text += ' ';
    text += std::to_string(h.card[t]) + ":" + seat_letter_en(h.winner[t]);
    if (h.second[t] != NO_SEAT) text += std::string("/") + seat_letter_en(h.second[t]);
  }
  return text;
}
