// A deal whose whole play is recorded (the play window's deal under review),
// and what the hand windows and the table centre draw of it for one trick.
#pragma once

#include <cstdint>

#include "core/tricks.h"
#include "core/types.h"

inline constexpr int RECORDED_PLAYS_MAX = 52;  // 13 tricks of four cards
inline constexpr int WHOLE_PLAY = 255;         // the trick argument for the whole play

// Leader-order flag of the play list.
inline constexpr uint8_t PLAYS_FROM_OPENING_LEADER = 0;  // fixed seat columns, opening leader first
inline constexpr uint8_t PLAYS_FROM_TRICK_LEADER = 1;    // each row begins with its trick's leader

struct recorded_deal {
  hand_block holdings;  // per seat and suit, 1 for each rank held (ranks 0-12)
  int32_t trump;        // strain in the low four bits (4 no trump)
  int32_t declarer;     // seat; 255 none
  uint8_t leader_order;
  int32_t play_count;   // entries in the play list; only the first 52 are read
  uint16_t plays[RECORDED_PLAYS_MAX];  // four per trick; 255 no card
};

// Card states of a displayed card.
inline constexpr uint16_t DSP_IN_HAND = 0, DSP_WON_TRICK = 1, DSP_ON_TABLE = 2;

struct displayed_card {
  uint16_t card;  // 255 after a row's last card
  uint16_t state;
};

struct displayed_deal {
  displayed_card rows[4][4][13];  // seat, suit (clubs first), cards from the ace down
  trick_record shown;             // the trick shown; leader 255 when none (position unset)
};

// Fills the displayed deal (when given) for trick t (0-12), or with t = 255
// marks every trick's winning card; returns the number of tricks of the
// whole record that the declaring side won, whatever t is.
int full_deal_to_dsp_deal(const recorded_deal* deal, displayed_deal* shown, int t);
