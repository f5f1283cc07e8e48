// Encodings shared by every module of the engine.
#pragma once

#include <cstdint>

// Seats: 0 North, 1 East, 2 South, 3 West; 255 none.
inline constexpr int NORTH = 0, EAST = 1, SOUTH = 2, WEST = 3;
inline constexpr int NO_SEAT = 255;
inline constexpr int next_seat(int s) { return (s + 1) & 3; }
inline constexpr int partner_of(int s) { return (s + 2) & 3; }
inline constexpr int prev_seat(int s) { return (s + 3) & 3; }
inline constexpr int side_of(int s) { return s & 1; }
inline constexpr bool is_seat(int s) { return s >= 0 && s <= 3; }

// Cards: rank * 4 + suit; rank 0 (two) to 12 (ace); suit 0 clubs to 3 spades.
inline constexpr int CLUBS = 0, DIAMONDS = 1, HEARTS = 2, SPADES = 3, NOTRUMP = 4;
inline constexpr int NO_CARD = 255;
inline constexpr int card_rank(int c) { return c >> 2; }
inline constexpr int card_suit(int c) { return c & 3; }
inline constexpr int make_card(int rank, int suit) { return rank * 4 + suit; }
inline constexpr bool is_card(int c) { return c >= 0 && c < 52; }
inline constexpr int RANK_TWO = 0, RANK_TEN = 8, RANK_JACK = 9, RANK_QUEEN = 10, RANK_KING = 11,
                     RANK_ACE = 12;

// Calls: level * 16 + strain for a bid; 5 double, 6 redouble, 7 pass; 255 none.
inline constexpr int CALL_DOUBLE = 5, CALL_REDOUBLE = 6, CALL_PASS = 7, NO_CALL = 255;

// Game states (gstat).
inline constexpr int GS_NOTHING = 1, GS_DEALT = 2, GS_BIDDING = 3, GS_AUCTION_OVER = 4,
                     GS_OPENING_LEAD = 5, GS_PLAY = 6, GS_LAST_CARD = 7, GS_DEAL_OVER = 8;

// Game forms (gmode).
inline constexpr int GM_PLAY = 0, GM_TOURNAMENT = 1, GM_MINI = 2;

// Seat kinds.
inline constexpr int SK_HUMAN = 0, SK_EXTERN = 1, SK_COMPUTER = 2;

// A hand block: per seat and suit 13 held flags by rank (0 two to 12 ace),
// then the number of cards held in the suit.
using hand_block = uint8_t[4][4][14];

// Seat letters in the fixed order North, East, South, West.
inline constexpr char seat_letter_en(int s) { return is_seat(s) ? "NESW"[s] : '?'; }
