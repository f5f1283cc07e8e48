// What the defenders' cards showed: the signal kinds, their short texts and
// the per-suit record of signals that each defender's play knowledge keeps.
#pragma once

#include <cstddef>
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

// ---- what a played card shows ----------------------------------------------

struct trick_record;
struct play_know;

// The play of one suit up to a card: who led it and followed, which cards
// are seen, which spot cards count as low and high, and with a holding its
// equal cards.
struct suit_analysis {
  int seat;
  int declarer, strain, level;
  int suit, trick, position;
  int trick_card[4];  // the analysed trick's card of each seat
  int trick_leader;
  play_know* know;    // the active viewer's record
  int led_by[4];
  int times_led;
  int followed[4];
  int played_off[4];
  int played[13];     // played in an earlier trick
  int seen[13];       // played, in the trick before the card, or in dummy
  int tricks_led[4];
  int suit_led[4];
  int lead_card, winning_card;
  int high_suit, middle_suit, low_suit;  // suit-preference targets, 255 none
  int low_limit, high_limit;  // a rank up to low_limit is low, from high_limit high
  int sequence[13];   // the next higher card still in play is held too
  int highest_held, lowest_held;  // 15 none
};

struct signal_limits {
  int high_suit, middle_suit, low_suit, low_limit, high_limit;
};

// situation: 1 partner led the suit, 2 another seat; kind: 1 attitude,
// 2 count, 3 suit preference; flag: the convention's yes/no option;
// method: ma or mc (1, 2 or 3).
struct signal_situation {
  int situation, kind, flag, method;
};
inline constexpr int SIGNAL_ATTITUDE = 1, SIGNAL_COUNT = 2, SIGNAL_SUIT_PREF = 3;

// holding: 13 held flags by rank and the count (a hand_block row), or null.
void analyse_suit_play(suit_analysis& a, int seat, int suit, int trick, int position, const uint8_t* holding);
// The low and high limits of the spot cards, from the cards not yet seen:
// the side with more unseen cards lends its edge card to the other.
void set_spot_limits(suit_analysis& a);
// Whether the player's card, following suit, is a signal and of which kind.
bool can_lead_ace_without_king(const suit_analysis& a, int player, int card, signal_situation& situation);
// What the card the player put at the position of the trick shows to the
// viewer; a signal to the viewer's partner is kept in the viewer's record.
int eval_suit_conv(int viewer, int player, int trick, int position, int card, signal_limits* limits);
// "s7: count even (now odd)" in the user-interface language.
const char* signal_kind_text(char* buffer, size_t size, int player, int kind, int card);
