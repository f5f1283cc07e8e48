// Lesson play conditions and prepared plays: conditions on the cards played
// so far, patterns of the cards in playing order, and the prepared cards
// that the computer seats play in a lesson step.
#pragma once

#include <cstddef>
#include <cstdint>

// The end of a group of codes in a play condition.
inline constexpr int16_t PLAY_COND_GROUP_END = 999;

// A condition on the play, built by the lesson reader.
//
// Each list is a null-ended array of groups; a group is an array of codes
// ended by PLAY_COND_GROUP_END. A list holds when every group holds; a
// group holds when one of its codes holds. A null list always holds.
// Codes: 0-51 a card; 52 and above a count item
// 52 * (seat + 1) + 4 * n + suit (seat 0-3, n 0-12, suit 0-3).
struct play_cond {
  const int16_t* const* played;  // cards in completed tricks; count items: cards of the suit played before this trick
  const int16_t* const* table;   // cards in the current trick; count items: the seat's card is (n 1) or is not (n 0) of the suit
  const int16_t* const* hand;    // cards still in a hand; count items: cards of the suit held
  int move;                      // 0 any card, 1-4 the position of the card in its trick
};

// One card of a pattern: a card of the suit (4: any suit) with a rank from
// low_rank to high_rank.
struct card_pattern_entry {
  int16_t suit;
  uint8_t low_rank;
  uint8_t high_rank;
};

// A pattern of the cards played, in playing order.
struct card_pattern {
  const card_pattern_entry* entries;
  int count;
};

// One way to choose a prepared card: it applies when cards_played cards
// have been played and the pattern matches them (cards_played below 1:
// at once, without looking at the play).
struct prepared_alt {
  card_pattern pattern;
  int cards_played;
  int card;
  const prepared_alt* next;
};

// A prepared play of a lesson step with its alternatives, tried in order.
// next links the list of add_prepared_play and is set by it.
struct prepared_play {
  const prepared_alt* alternatives;
  prepared_play* next;
};

// Whether the condition holds now; with trace the reason for a failure
// goes to the Play.Check channel. A null condition holds.
bool check_play_cond(const play_cond* cond, bool trace);

// Matches the cards played so far against the pattern. With count_check
// the pattern must have one entry per card played before the current one.
// With stop the cards must follow the pattern from the first card on (a
// prefix of the play, or the play a prefix of the pattern); without it the
// pattern may be found anywhere in the play.
bool match_play_pattern(const card_pattern* pattern, bool count_check, bool stop);

// Appends the prepared play unless it is listed already; null empties the list.
void add_prepared_play(prepared_play* play);

// The card text of the first alternative that applies now, written into
// out (size bytes); false and out unchanged when none applies.
bool get_prepared_play(char* out, size_t size);

void reset_playcond_for_test();
