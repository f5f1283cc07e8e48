// Playing strength per side: the strength (15 to 100) and the derived search
// values that the card choice reads, with a short text form used by the
// configuration files, the game log and the playing-strength dialog.
#pragma once

#include <cstddef>
#include <cstdint>

// Six int32 in this order; other modules read the record field by field.
struct strength_rec {
  int32_t strength;    // 15-100: the planned number of sample deals
  int32_t c;           // search depth, 1 to the band of the strength (14, 16, 18)
  int32_t q;           // 0-12, kept and written, not read by the card choice
  int32_t r;           // kept and written, not read by the card choice
  int32_t t;           // 1: the search depth may be reduced on the way
  int32_t is_default;  // c, q and r are their derived defaults and t is 1
};

inline constexpr int STRENGTH_MIN = 15, STRENGTH_MAX = 100, STRENGTH_START = 36;
// In a values record: c, q or r -1 asks for the derived default, -2 keeps
// the current value; a strength of 0 or less keeps the current strength; t
// other than 0 or 1 keeps the current t.
inline constexpr int STRENGTH_DEFAULT = -1, STRENGTH_KEEP = -2;
inline constexpr int STRENGTH_TEXT_MAX = 64;  // buffer size that every text form fits

// side: 0 North-South, 1 East-West; a seat number 2 or 3 counts for its
// side (seat & 1), any other side is refused with a Syserr line.
// mode 'I' sets the initial record as well as the current one; 'P' the
// current one without raising the strength-changed flag; any other the
// current one and raises the flag. Every call invalidates the stored
// analysis of the user's play.
void set_strength(int side, const strength_rec& values, char mode);

// Reads the text form "36,c14,q0,r0,t1" (letters optional and
// case-insensitive, values taken in the order c, q, r, t; ',' or '.' as
// separator) and sets it with set_strength. default_t is the t when the text
// gives none (9 keeps the current t).
void parse_strength(int side, const char* text, int default_t, char mode);

// Writes the text form into the buffer (STRENGTH_TEXT_MAX bytes or more) and
// returns it: the strength always; c, q and r when form is 2 or the record
// is not is_default, and then t as well unless form is 0.
char* strength_text(char* buffer, size_t size, const strength_rec& record, int form,
                    char separator);

// The side's initial record for mode 'I', else its current one.
const strength_rec* get_strength(int side, char mode);

// The number of sample deals a side may use (three times its strength), and
// the largest of the two sides.
int get_max_deals(int side);
int get_max_deals_combined();

// Stores the strength-changed flag and returns its previous value.
bool set_strength_changed(bool value);

void reset_strength_for_test();
