// Suit relations and probability terms: rules about a hand that every sampled
// deal must respect (the led suit is at least as long as hearts; when the
// hand holds three cards of a suit, ...), kept as a counted list per hand,
// with their texts for the traces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Operators of a term.
inline constexpr int REL_EQ = 5, REL_GT = 6, REL_LT = 7, REL_GE = 8, REL_LE = 9;
inline constexpr int REL_OWN_LENGTH = 32;      // ' ': length of suit 1 >= value + length of the target suit
inline constexpr int REL_PARTNER_LENGTH = 33;  // '!': the same for the partner's lengths
inline constexpr int REL_LONGER = 34;          // '"': suit 1 at least as long as the target suit

// Quantity codes (lengths, points, shape, honours of the hand or of its
// partner); an absent second or third term has REL_ABSENT.
inline constexpr int Q_HP = 8, Q_LP = 9, Q_TP = 16, Q_PB = 20, Q_PARTNER_LENGTH = 24,
                     Q_LONGEST = 32, Q_PARTNER_LONGEST = 36, Q_TP_LONGEST = 40, Q_ACES = 41,
                     Q_LONGER_MAJOR = 48, Q_SHORTER_MAJOR = 49, Q_LONGER_MINOR = 50,
                     Q_SHORTER_MINOR = 51, Q_HP_OUTSIDE = 54, Q_STOPPER = 58, Q_DIFFERENCE = 64,
                     Q_PARTNER_DIFFERENCE = 80, Q_ACE = 96, Q_AK = 100, Q_AKQ = 104, Q_AKQJ = 112,
                     Q_ACE_TO_TEN = 116, Q_ACE_TO_NINE = 120;
inline constexpr int REL_ABSENT = 255;
// Value of a longer-suit term that no longer holds (its suit was invalidated).
inline constexpr int REL_INVALID_VALUE = 999;
inline constexpr int REL_REF_LENGTH_MAX = 120;

// One term: a quantity, an operator and a value in tenths.
struct rel_term {
  int quantity;
  int op;
  int value;
};
inline constexpr rel_term NO_TERM = {REL_ABSENT, 0, 0};

// Terms 0 to 2 and the target (3). The reference lengths are the partner's
// min and expected lengths per suit (tenths) that the total-points
// quantities were made with.
struct rel_item {
  uint16_t quantity[4];
  uint8_t op[4];
  int16_t value[4];
  uint8_t ref_min[4];
  uint8_t ref_expected[4];
};
inline constexpr int REL_TARGET = 3;

// The relations of one hand in the order they were added. A list owns its
// items: copying a list copies them.
struct rel_list {
  std::vector<rel_item> items;
  uint32_t count() const { return static_cast<uint32_t>(items.size()); }
  bool empty() const { return items.empty(); }
};

// Builds the item and appends it; an item with a quantity outside the table
// (in term 1, a present term 2 or 3, or the target) is refused with a Syserr
// line and the list stays as it was. Either set of reference lengths may be
// null (zeros); lengths above 120 count as 120.
bool add_rel_item(rel_list& list, const rel_term& term1, const rel_term& term2,
                  const rel_term& term3, const rel_term& target, const uint8_t* ref_min = nullptr,
                  const uint8_t* ref_expected = nullptr);
// The target becomes a copy of the source. Lists own their items, so the
// target's old items go in either case; free_first is kept for the callers
// that tell whether the target held items of its own.
void copy_rel_list(const rel_list& source, rel_list& target, bool free_first);
void free_rel_list(rel_list& list);
// The longer-suit terms (term 1 or term 2) from the suit no longer hold.
void invalidate_rel_items(rel_list& list, int suit);

// Texts.
void print_rel_list(int channel, const rel_list& list);
// The text of an item; *valid tells whether every quantity of a present term
// has a text of its own.
std::string prob_term_text(const rel_item& item, bool* valid = nullptr);
// " HP >= 12 ", a term of a condition; term 3 is the target.
std::string term_text(const rel_item& item, int term);
// " HP - 12 ", a term of a probability base.
std::string pb_term_text(const rel_item& item, int term);
std::string quantity_text(const rel_item& item, int term);
// A value in tenths: "3", "3.5", "-0.5".
std::string tenths_text(int value);
